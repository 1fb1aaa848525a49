// The score as SymbTr text, the table of the makam research corpus: one
// row per note or rest of the top staff's first voice, in playing order.
#include <QMap>
#include <cmath>
#include <numeric>

#include "interchange/symbtrnames.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/ntimesig.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// Six significant digits at most and no trailing zeros, so 1500.0 is written as 1500.
QString symbTrNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// Commas of 53 to the octave, counted from 8.17 Hz.
QString commaCount(float frequency)
{
    // An octave is 53 commas, so the count is 53 times the base-2 logarithm of the ratio, rounded:
    // 440 Hz is 53.86 times the base, 5.751 octaves or 304.8 commas, and gives 305.
    const double commas = Pitch::centsOfRatio(double(frequency) / 8.17) / Pitch::centsPerComma;
    return QString::number(std::lround(commas));
}

// The exact length of a chord in whole notes: dots and tuplets counted.
QPair<qint64, qint64> wholeNoteLength(const NBarSlot *slot)
{
    // The bounds keep the shifts below well inside 64 bits and the denominator above zero,
    // whatever the slot holds.
    const int dots = qBound(0, slot->dotCount, 6);
    // Each dot adds half of the value before it, which sums to (2^(dots+1) - 1) / 2^dots: a dotted
    // quarter is 3 over 4 * 2, so 3/8.
    qint64 num = (qint64(2) << dots) - 1;
    qint64 den = qint64(qBound(1, slot->slotValue, 1024)) << dots;
    // Nested tuplets multiply. An eighth in a tuplet with dividend 3 and divisor 2 becomes 2/24,
    // reduced to 1/12; a tuplet with a zero or negative side is passed over.
    for (const NTuplet *tuplet : slot->tuplets)
        if (tuplet->dividend > 0 && tuplet->divisor > 0) {
            num *= tuplet->divisor;
            den *= tuplet->dividend;
        }
    const qint64 g = std::gcd(num, den);
    return {num / g, den / g};
}

bool hasStaccato(const NBarSlot *slot)
{
    for (const QList<NSymbol *> &list : slot->articulations)
        for (const NSymbol *symbol : list)
            if (symbol->symbolType == SymbolStaccato || symbol->symbolType == SymbolStaccatissimo)
                return true;
    return false;
}

} // namespace

// Returns the header row, then one tab-separated row of the same 13 fields per slot. What the
// table cannot hold does not stop the export: it raises the incompatible flag, which may be null
// and is not cleared on entry, so the caller sets its starting value.
QStringList NPaper::exportSymbTr(bool *incompatible)
{
    bool unused = false;
    bool &flag = incompatible ? *incompatible : unused;
    QStringList rows;
    rows << QStringLiteral(
        "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset");

    // Repeats, endings and jumps unrolled: a column comes once per playing.
    const QList<NLineSlot *> columns = playOrder();

    float tempo = 60;
    quint64 row = 1;
    int barIndex = 0;
    for (NLineSlot *column : qAsConst(columns)) {
        if (column->bars.isEmpty())
            continue;
        if (column->tempoMark && column->tempoMark->numberText) {
            bool ok = false;
            // A mark whose text is not a positive finite number puts the tempo back to 60; it does
            // not keep the one before. Columns without such a mark leave the tempo as it was.
            const float value = column->tempoMark->numberText->toPlainText().trimmed().toFloat(&ok);
            tempo = ok && value > 0 && std::isfinite(value) ? value : 60;
        }
        // Just the first bar's first voice is written, so further staves or filled voices raise
        // the flag.
        if (column->bars.size() > 1)
            flag = true;
        NBar *bar = column->bars.first();
        for (int v = 1; v < bar->voices.size(); ++v)
            if (!bar->voices.at(v).isEmpty())
                flag = true;

        // The accidentals in force by staff level. The map is new for each column played, so an
        // accidental lasts to the end of its bar and holds for its own level, not for other
        // octaves.
        QMap<int, QUuid> memory;
        barLevelRange(bar->tuningId, bar, memory);
        // Where each note ends, in bars from the start of the score.
        const int beats = NTimeSig::beatSum(column->beatNumber);
        const int beatValue = column->beatValue.toInt();
        // The bar's length in whole notes, 0.75 for 3/4. Without a usable time signature it is 1,
        // which also keeps the offset's division below from dividing by zero.
        const double barLength = beats > 0 && beatValue > 0 ? double(beats) / beatValue : 1.0;
        // The end of the last note within the bar, kept as a fraction so that tuplets add up
        // without rounding.
        qint64 endNum = 0;
        qint64 endDen = 1;
        const int clefOffset =
            bar->clef ? bar->clef->pitchOffset() : NClef::pitchOffsetFor(bar->clefType, bar->clefLine);

        const QList<NBarSlot *> voice = bar->voices.isEmpty() ? QList<NBarSlot *>() : bar->voices.first();
        for (NBarSlot *slot : voice) {
            QStringList fields;
            fields << QString::number(row) << (slot->grace ? QStringLiteral("8") : QStringLiteral("9"));
            if (slot->notes.size() > 1)
                flag = true;
            if (slot->notes.isEmpty()) {
                fields << QStringLiteral("Es") << QStringLiteral("Es") << QStringLiteral("-1")
                       << QStringLiteral("-1");
            } else {
                // A row has room for one note, so the last of the chord's list stands for it.
                const NNote *top = slot->notes.last();
                const int level = top->level;
                // The note's own accidental goes in before the lookup, so it counts for this note
                // as well as for later ones on the level.
                if (!top->accidental.isNull())
                    memory.insert(level, top->accidental);
                const QUuid effective = memory.value(level);
                float cents = 0;
                if (!effective.isNull()) {
                    const int index = accidentalIndex(effective);
                    if (index >= 0)
                        cents = accidentals.at(index).value;
                    else
                        flag = true; // an accidental the score does not know
                }
                if (!symbTrCentsKnown(double(cents)))
                    flag = true;
                const Pitch written = Pitch::atStaffLevel(level, clefOffset);
                int step = written.step;
                int octave = written.octave;
                const float frequency = levelFrequency(bar, level);
                auto commas = [&](const QString &code) {
                    float f = frequency;
                    if (!code.isEmpty()) {
                        const QUuid id = symbTrAccidentalForCode(code);
                        const int index = id.isNull() ? -1 : accidentalIndex(id);
                        if (index >= 0)
                            f *= float(Pitch::ratioOfCents(double(accidentals.at(index).value)));
                        else
                            flag = true;
                    }
                    return commaCount(f);
                };
                const QString code53 = symbTrCodeForCents(double(cents));
                QString codeAE = code53;
                // Must be built before the call below, which changes step, octave and codeAE in
                // place: C4 with b8 is Do4b8 here, but B3 in the next field.
                const QString name53 = symbTrSolfegeName(step) + QString::number(octave) + code53;
                symbTrNormalizeAccidental(step, octave, codeAE);
                fields << name53 << symbTrLetterName(step) + QString::number(octave) + codeAE
                       << commas(code53) << commas(codeAE);
            }
            const QPair<qint64, qint64> length = wholeNoteLength(slot);
            // A grace note takes no time: it does not move the end position, so its offset equals
            // that of the note before it in the bar.
            if (slot->grace) {
                fields << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
            } else {
                fields << QString::number(length.first) << QString::number(length.second)
                       << symbTrNumber(double(std::lround(slot->durationMs(tempo))));
                // Adds the two fractions and reduces the sum to keep its terms small: 1/4 + 1/8
                // gives 12/32, then 3/8.
                endNum = endNum * length.second + length.first * endDen;
                endDen *= length.second;
                const qint64 g = std::gcd(endNum, endDen);
                endNum /= g;
                endDen /= g;
            }
            // A slur to the next slot wins over a staccato. When there is no next slot in the bar,
            // the choice is between 50 and 95.
            NBarSlot *next = nextSlotInBar(slot);
            if (next && NBarSlot::sharesSlur(slot, next))
                fields << QStringLiteral("99");
            else if (hasStaccato(slot))
                fields << QStringLiteral("50");
            else
                fields << QStringLiteral("95");
            fields << QStringLiteral("96");
            // Tabs and line breaks inside a syllable would split the row, so they become spaces.
            QString lyric = slot->syllables.isEmpty() ? QString() : slot->syllables.first()->toPlainText();
            lyric.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            fields << lyric;
            // Whole bars played plus the part of this bar done at the note's end: a first quarter
            // in 3/4 with barIndex 2 gives 2 + 0.25 / 0.75 = 2.33333333333.
            fields << QString::number(barIndex + double(endNum) / double(endDen) / barLength, 'g', 12);
            rows << fields.join(QLatin1Char('\t'));
            ++row;
        }
        // Counts playings, so a repeated bar advances it again; columns skipped for having no bars
        // do not.
        ++barIndex;
    }
    return rows;
}

} // namespace NObjects
