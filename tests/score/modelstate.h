/*
 * Walks a score from its staves through lines, columns, bars and voices down to the chord slots,
 * and writes one line of text for each staff, column, bar and slot. Values and positions go into
 * the text, never addresses, so objects rebuilt by an undo compare equal when they carry the same
 * content. Indentation marks the depth: bars stand two spaces in, slots four.
 */
#pragma once

#include <QStringList>

#include "score/commands/commandfixture.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"

// The musical state of a whole score as text, to compare before an edit,
// after its undo and after its redo.
namespace ModelState {

// The paper must not be null. Lines of the score leave no text of their own, so a column that only
// moves to a neighbouring line keeps the same dump.
inline QString dump(const NObjects::NPaper *paper)
{
    using namespace NObjects;
    QStringList out;
    for (const StaffGroupRecord &group : paper->staffGroups)
        for (const StaffRecord &staff : group.staves)
            out << QStringLiteral("staff %1..%2 lines %3").arg(staff.min).arg(staff.max).arg(staff.lines);
    // Runs on across lines instead of starting again at each one, so a column's number is its
    // place in the whole score.
    int columnNumber = 0;
    for (const NLine *line : paper->lines) {
        for (const NLineSlot *column : line->lineSlots) {
            // The tempo goes in last, so a percent sign in its free text cannot be taken for a
            // placeholder. Note value 4 with 1 dot and the text 120 gives "4.1=120"; a column
            // without a mark gives "-".
            out << QStringLiteral("column %1 time %2/%3 bars %4|%5 ending %6 break %7 loop %8 tempo %9")
                       .arg(columnNumber++)
                       .arg(column->beatNumber, column->beatValue)
                       .arg(column->openingBarLine)
                       .arg(column->closingBarLine)
                       .arg(column->endingNumber)
                       .arg(column->lineBreak)
                       .arg(column->optionalLoopFlag)
                       .arg(column->tempoMark ? QStringLiteral("%1.%2=%3")
                                                    .arg(column->tempoMark->noteValue)
                                                    .arg(column->tempoMark->dots)
                                                    .arg(column->tempoMark->numberText->toPlainText())
                                              : QStringLiteral("-"));
            for (const NBar *bar : column->bars) {
                // Left and right symbols share one list, so the L or R prefix is what tells a
                // symbol that changed sides. List order is kept, and swapping two symbols changes
                // the text.
                QStringList symbols;
                for (const NSymbol *symbol : bar->leftSymbols)
                    symbols << QStringLiteral("L%1").arg(symbol->symbolType);
                for (const NSymbol *symbol : bar->rightSymbols)
                    symbols << QStringLiteral("R%1").arg(symbol->symbolType);
                out << QStringLiteral("  bar clef %1@%2 key %3 repeats %4 symbols %5")
                           .arg(bar->clefType)
                           .arg(bar->clefLine)
                           .arg(bar->tuningId.toString())
                           .arg(bar->repeats)
                           .arg(symbols.join(QLatin1Char(',')));
                for (int v = 0; v < bar->voices.size(); ++v) {
                    for (const NBarSlot *slot : bar->voices.at(v)) {
                        // Each mark carries the index of its location, so the same symbol moved
                        // from location 0 to 1 reads as a change.
                        QStringList marks;
                        for (int location = 0; location < 4; ++location)
                            for (const NSymbol *symbol : slot->articulations[location])
                                marks << QStringLiteral("%1:%2").arg(location).arg(symbol->symbolType);
                        // A beam shows up as the slot's index in it, or -1 without one. The
                        // const_cast only satisfies indexOf's parameter type.
                        out << QStringLiteral("    v%1 %2 beam %3 dir %4 break %5 marks %6")
                                   .arg(v)
                                   .arg(CommandFixture::slotState(slot))
                                   .arg(slot->beam ? slot->beam->indexOf(const_cast<NBarSlot *>(slot)) : -1)
                                   .arg(int(slot->beamDir))
                                   .arg(slot->breaksBeam)
                                   .arg(marks.join(QLatin1Char(',')));
                    }
                }
            }
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace ModelState
