/*
 * Makes the column once, settles where it goes and copies settings from its predecessor, all in
 * the constructor. Redo and undo then only place and park that same column.
 */
#include "score/commands/ncmdaddlineslot.h"

#include <QCoreApplication>

#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

namespace NObjects {

NCmdAddLineSlot::NCmdAddLineSlot(NPaper *paper, int lineIndex, int slotIndex)
    : paper(paper), lineIndex(lineIndex), slotIndex(slotIndex)
{
    setText(QCoreApplication::translate("NPaper", "Add Bar"));
    column = new NLineSlot(paper, nullptr);
    column->optionalLoopFlag = -1;
    emit column->slotChanged();
    column->postUpdateEvent();
    // An empty paper has no column to follow, so the new one keeps its initial settings.
    if (paper->lines.isEmpty()) {
        this->lineIndex = 0;
        return;
    }
    // Any negative line index counts as the last line, as placeLineSlot reads it.
    if (this->lineIndex < 0)
        this->lineIndex = paper->lines.size() - 1;
    if (NLineSlot *source = sourceColumn())
        copySettings(source);
}

NCmdAddLineSlot::~NCmdAddLineSlot() = default;

// The column that the new one follows, so that it continues its settings.
NLineSlot *NCmdAddLineSlot::sourceColumn()
{
    const QList<NLine *> &lines = paper->lines;
    auto lastOfLine = [&lines](int index) -> NLineSlot * {
        if (index < 0 || index >= lines.size() || lines.at(index)->lineSlots.isEmpty())
            return nullptr;
        return lines.at(index)->lineSlots.last();
    };
    if (lineIndex < lines.size()) {
        const QList<NLineSlot *> &columns = lines.at(lineIndex)->lineSlots;
        if (slotIndex == -1)
            slotIndex = columns.size();
        if (slotIndex >= 1 && slotIndex <= columns.size())
            return columns.at(slotIndex - 1);
        // At the start of a line the predecessor ends the line above; the first line has none and
        // gives null.
        return lastOfLine(lineIndex - 1);
    }
    // An index one past the last line continues from the last column of the score.
    if (lineIndex == lines.size())
        return lastOfLine(lines.size() - 1);
    return nullptr;
}

void NCmdAddLineSlot::copySettings(NLineSlot *source)
{
    column->setBaseTimeSig(source->beatNumber, source->beatValue);
    // The two columns may differ in their number of bars; only pairs present in both are copied.
    const int count = qMin(column->bars.size(), source->bars.size());
    for (int i = 0; i < count; ++i) {
        NBar *bar = column->bars.at(i);
        const NBar *from = source->bars.at(i);
        bar->setClefType(from->clefType, true);
        // False takes the source's own line instead of the clef's default.
        bar->setClefLine(from->clefLine, false, true);
        bar->setKeySignature(from->tuningId, true);
    }
}

void NCmdAddLineSlot::redo()
{
    paper->restoreLineSlot(lineIndex, column, slotIndex);
}

void NCmdAddLineSlot::undo()
{
    paper->parkLineSlot(column);
}

} // namespace NObjects
