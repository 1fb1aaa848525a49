// The plain-text note import: one note or rest a line, appended to the top
// staff bar after bar.
#include <QVector>

#include "fileformat/accidentalcodes.h"
#include "fileformat/importednotevalue.h"
#include "fileformat/importedtupletruns.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorexmlvalues.h"
#include "kit/messagereporter.h"
#include "score/commands/ncmdaddbarslot.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/scoreenums.h"

namespace NObjects {

namespace {
// A line may repeat its note, but no note list needs more than this many
// repetitions; a larger multiplier would let a few bytes push millions of
// commands.
constexpr int stxtMaxMultiplier = 1000;

// The slots a line's multiplier and value make: three of a value are one
// dotted note of half the value, any other multiplier repeats the note.
struct StxtSlots
{
    int count;
    int value;
    int dots;
};

// False when the line cannot be read for its multiplier or value.
bool stxtSlots(const QStringList &fields, StxtSlots *made)
{
    const int multiplier = fields.value(1).toInt();
    const int value = fields.value(2).toInt();
    if (fields.isEmpty() || value <= 0 || value > ScoreXmlValues::maxNoteValue ||
        multiplier > stxtMaxMultiplier)
        return false;
    const bool dotted = multiplier == 3 && value > 1;
    *made = {dotted ? 1 : qMax(multiplier, 1), dotted ? value / 2 : value, dotted ? 1 : 0};
    return true;
}

// Where the value, the third field, starts in the line, counted from 1;
// several tabs are one separator.
int stxtValueColumn(const QString &line)
{
    int field = 0;
    for (int at = 0; at < line.size(); ++at) {
        if (line.at(at) == QLatin1Char('\t'))
            continue;
        if (field == 2)
            return at + 1;
        ++field;
        while (at + 1 < line.size() && line.at(at + 1) != QLatin1Char('\t'))
            ++at;
    }
    return 1;
}

struct StxtEvent
{
    bool rest = false;
    bool valid = true; // false: the note name could not be read
    int level = 0;
    QUuid accidental;
};

StxtEvent readNoteName(const QString &field)
{
    StxtEvent event;
    if (field == QLatin1String("silence")) {
        event.rest = true;
        return event;
    }
    const int step = field.isEmpty() || field.at(0).isLower() ? -1 : Pitch::stepOfLetter(field.at(0));
    if (step < 0) {
        event.valid = false;
        return event;
    }
    int octave = 0;
    if (field.size() > 1 && field.at(1).unicode() < 128 && field.at(1).isDigit())
        octave = field.at(1).digitValue();
    event.level = Pitch{step, octave}.level(ClefTreble);
    if (field.size() == 4)
        event.accidental = QUuid(accidentalUuidFromCode(field.mid(2, 2), AccidentalCodesAeu));
    return event;
}

NBar *lastColumnFirstBar(NPaper *paper, NLineSlot **column)
{
    *column = paper->lines.last()->lineSlots.last();
    return (*column)->bars.first();
}

// How long a bar of the time signature lasts, in whole notes. An additive
// beat number counts its groups together; common and cut time ("0" as beat
// number) and no time signature at all give bars of one whole note.
double stxtBarLength(const QString &beatNumber, const QString &beatValue)
{
    const int value = beatValue.toInt();
    if (value < 1)
        return 1.0;
    double beats = 0;
    for (const QString &group : beatNumber.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        beats += group.toDouble();
    return beats > 0 ? beats / value : 1.0;
}

// The bars that the events fill as the import below enters them (a bar
// ends where the notes in it reach its length), the lines whose value the
// score cannot hold, each of which leaves a message, and the tuplets their
// chords share.
struct StxtFill
{
    qint64 bars = 1;
    qint64 changedValues = 0;
    qint64 tuplets = 0;
    qint64 tupletChords = 0;
};
StxtFill stxtFill(const QStringList &events, double barLength)
{
    StxtFill fill;
    ImportedTupletRuns runs;
    double running = 0;
    for (const QString &line : events) {
        if (line.startsWith(QLatin1Char(';')))
            continue;
        StxtSlots made{};
        if (!stxtSlots(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts), &made))
            break;
        const ImportedNoteValue entered(made.value);
        if (entered.needsTuplet())
            ++fill.changedValues;
        const double length = entered.length(made.dots);
        for (int i = 0; i < made.count; ++i) {
            runs.add(nullptr, entered.written, made.dots, entered);
            running += length;
            if (ImportedNoteValue::fillsBar(running, barLength)) {
                runs.end();
                ++fill.bars;
                running = 0;
            }
        }
    }
    runs.end();
    fill.tuplets = runs.tuplets();
    fill.tupletChords = runs.chords();
    return fill;
}
} // namespace

void NPaper::importStxt(const QString &text)
{
    // Each event with the number of its line in the file, for the message.
    QStringList events;
    QVector<int> lineNumbers;
    int lineNumber = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++lineNumber;
        // A file written on Windows ends its lines with a carriage return.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty()) {
            events.append(line);
            lineNumbers.append(lineNumber);
        }
    }

    // Each line may repeat its note many times: the notes in all are
    // counted before any is made. Each may fill a bar of its own.
    qint64 notes = 0;
    for (const QString &line : qAsConst(events))
        notes += qBound(1, line.section(QLatin1Char('\t'), 1, 1, QString::SectionSkipEmpty).toInt(),
                        stxtMaxMultiplier);
    ReaderLimits::ScoreCounts counts;
    counts.chords = counts.notes = notes;
    const qint64 claiming = ReaderLimits::plainTextClaim(text.size());
    QString refusal = ReaderLimits::checkScore(counts, claiming);
    if (!refusal.isEmpty()) {
        refuseForSize(refusal);
        return;
    }

    appendBar();
    NLineSlot *column = nullptr;
    NBar *bar = lastColumnFirstBar(this, &column);
    QString beatNumber = QStringLiteral("0");
    QString beatValue = QStringLiteral("0");
    if (!MessageReporter::current()->askTimeSignature(nullptr, &beatNumber, &beatValue)) {
        beatNumber = QStringLiteral("0");
        beatValue = QStringLiteral("0");
    }
    column->setBaseTimeSig(beatNumber, beatValue);
    beatNumber = column->beatNumber;
    beatValue = column->beatValue;
    const double barLength = stxtBarLength(beatNumber, beatValue);
    // The bars the notes fill, now that their length is known.
    const StxtFill fill = stxtFill(events, barLength);
    counts.barGroups = fill.bars;
    counts.messages = fill.changedValues;
    counts.marks = counts.tuplets = fill.tuplets;
    counts.spannedChords = fill.tupletChords;
    refusal = ReaderLimits::checkScore(counts, claiming);
    if (!refusal.isEmpty()) {
        refuseForSize(refusal);
        return;
    }
    ImportedTupletRuns runs(this);
    double running = 0;
    int failedLine = 0; // the first line that could not be read, counted from 1

    for (int index = 0; index < events.size(); ++index) {
        const QString &line = events.at(index);
        if (line.startsWith(QLatin1Char(';')))
            continue;
        auto fail = [&] {
            if (failedLine == 0)
                failedLine = lineNumbers.at(index);
        };
        bar = lastColumnFirstBar(this, &column);
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (fields.isEmpty()) {
            fail();
            break;
        }
        const StxtEvent event = readNoteName(fields.at(0));
        if (!event.valid)
            fail(); // entered all the same, as a note on the bottom line
        StxtSlots made{};
        if (!stxtSlots(fields, &made)) {
            fail();
            break;
        }
        const bool tied = made.count > 1 && !event.rest;
        const ImportedNoteValue entered(made.value);
        for (int i = 0; i < made.count; ++i) {
            auto *command = new NCmdAddBarSlot(bar, this, event.rest, event.level, entered.written, made.dots,
                                               event.accidental, -1, 0, true);
            undoStack.push(command);
            NBarSlot *slot = command->slot;
            runs.add(slot, entered.written, made.dots, entered);
            // The duration as the file writes it: "3/6" where three sixths
            // make one dotted note.
            if (i == 0 && entered.needsTuplet())
                entered.report(this,
                               QStringLiteral("%1/%2").arg(made.dots > 0 ? 3 : 1).arg(fields.at(2).toInt()),
                               {slot}, false, QStringLiteral("importStxt"), lineNumbers.at(index),
                               stxtValueColumn(line));
            if (tied && i + 1 < made.count)
                slot->setNoteTie(event.level, true);
            running += entered.length(made.dots);
            if (ImportedNoteValue::fillsBar(running, barLength)) {
                runs.end();
                appendBar();
                bar = lastColumnFirstBar(this, &column);
                column->setBaseTimeSig(beatNumber, beatValue);
                running = 0;
            }
        }
    }
    runs.end();

    reflowAll(true);
    refreshAllBarSlots();
    undoStack.clear();
    if (failedLine > 0) {
        loadFailed = true;
        MessageReporter::warning(nullptr, tr("The STXT file could not be parsed."),
                                 tr("Line %1 contains invalid data.").arg(failedLine));
    }
}

} // namespace NObjects
