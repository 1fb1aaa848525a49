/*
 * Parks a bar column and remembers its place as a count from 1 over all lines of the paper,
 * because the lines may hold other numbers of columns by the time of undo.
 */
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
    // With lines of 4 and 3 columns, the second column of the second line gets 4 + 1 + 1 = 6.
    ordinal += (own ? own->lineSlots.indexOf(column) : 0) + 1;
}

NCmdEraseLineSlot::~NCmdEraseLineSlot() = default;

void NCmdEraseLineSlot::redo()
{
    paper->parkLineSlot(column);
}

void NCmdEraseLineSlot::undo()
{
    // The line where the columns before it reach the ordinal, else the end
    // of the last line.
    const QList<NLine *> &lines = paper->lines;
    int before = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int count = lines.at(i)->lineSlots.size();
        // For ordinal 6 and lines now of 5 and 1 columns, 0 + 5 falls short and 5 + 1 reaches it,
        // giving index 6 - 5 - 1 = 0 in the second line.
        if (before + count >= ordinal) {
            paper->restoreLineSlot(i, column, ordinal - before - 1);
            return;
        }
        before += count;
    }
    paper->restoreLineSlot(qMax(0, int(lines.size()) - 1), column,
                           lines.isEmpty() ? 0 : lines.last()->lineSlots.size());
}

} // namespace NObjects
