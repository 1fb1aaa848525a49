// The document's own edits that go through the undo stack.
#include "score/commands/ncmdaddlineslot.h"
#include "score/commands/ncmdchangebarlines.h"
#include "score/commands/ncmdchangemetadata.h"
#include "score/commands/ncmdchangepagelayout.h"
#include "score/commands/ncmdchangescoreflowtype.h"
#include "score/commands/ncmdswaptuningwell.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

namespace NObjects {

void NPaper::setTuningWell(const QVector<TuningRecord> &list)
{
    undoStack.push(new NCmdSwapTuningWell(this, list));
}

void NPaper::changePageLayout(const PageLayout &layout)
{
    undoStack.push(new NCmdChangePageLayout(this, layout));
}

void NPaper::changeMetaData(const QString &newAuthor, const QString &newDescription,
                            const QString &newKeywords)
{
    undoStack.push(new NCmdChangeMetaData(this, newAuthor, newDescription, newKeywords));
}

void NPaper::setScoreFlow(int newFlow)
{
    undoStack.push(new NCmdChangeScoreFlowType(this, newFlow));
}

// A column added at the end of the score takes over the final bar line.
void NPaper::addLineSlot(int lineindex, int slotindex)
{
    undoStack.beginMacro(tr("Add Bar"));
    auto *command = new NCmdAddLineSlot(this, lineindex, slotindex);
    undoStack.push(command);
    NLineSlot *column = command->column;
    NLine *line = column->line();
    if (line && line == lines.last() && line->lineSlots.last() == column) {
        undoStack.push(new NCmdChangeBarLines(this, column, BarLineNone, BarLineDoubleThick));
        NLineSlot *previous = previousLineSlot(column);
        if (previous && previous->closingBarLine == BarLineDoubleThick)
            undoStack.push(new NCmdChangeBarLines(this, previous, previous->openingBarLine, BarLineSingle));
    }
    undoStack.endMacro();
}

// Beaming changes which beam a chord is in, never the lists walked here;
// the copies only keep the walk safe should a layout move columns.
void NPaper::autobeamAllSlots()
{
    holdBeamRebuilds();
    const QList<NLine *> lineList = lines;
    for (NLine *line : lineList) {
        const QList<NLineSlot *> columns = line->lineSlots;
        for (NLineSlot *column : columns) {
            const QList<NBar *> bars = column->bars;
            for (NBar *bar : bars) {
                const QVector<QList<NBarSlot *>> voiceLists = bar->voices;
                for (const QList<NBarSlot *> &voice : voiceLists) {
                    // Where each chord begins, summed as the walk goes.
                    float pos = 0;
                    for (int i = 0; i < voice.size(); ++i) {
                        voice.at(i)->autobeamAt(voice, i, pos);
                        if (!voice.at(i)->grace)
                            pos += voice.at(i)->length();
                    }
                }
            }
        }
    }
    releaseBeamRebuilds();
}

} // namespace NObjects
