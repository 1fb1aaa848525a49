#include "score/commands/ncmderaselineslot.h"

#include <QCoreApplication>

#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

namespace NObjects {

NCmdEraseLineSlot::NCmdEraseLineSlot(NPaper *paper, NLineSlot *column) : paper(paper), column(column)
{
    setText(QCoreApplication::translate("NLineSlot", "Erase Bars"));
    NLine *own = column->line();
    for (NLine *line : qAsConst(paper->lines)) {
        if (line == own)
            break;
        ordinal += line->lineSlots.size();
    }
    ordinal += (own ? own->lineSlots.indexOf(column) : 0) + 1;
}

NCmdEraseLineSlot::~NCmdEraseLineSlot() = default;

void NCmdEraseLineSlot::redo()
{
    if (NLine *line = column->line())
        line->giveUpSlot(column);
    column->setParentItem(&paper->removedItemsHolder);
}

void NCmdEraseLineSlot::undo()
{
    const QList<NLine *> &lines = paper->lines;
    if (lines.isEmpty()) {
        paper->placeLineSlot(0, column, 0);
        return;
    }
    int before = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int count = lines.at(i)->lineSlots.size();
        if (before + count >= ordinal) {
            paper->placeLineSlot(i, column, ordinal - before - 1);
            return;
        }
        before += count;
    }
    paper->placeLineSlot(lines.size() - 1, column, lines.last()->lineSlots.size());
}

} // namespace NObjects
