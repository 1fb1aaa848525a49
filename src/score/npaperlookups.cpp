// Lookups by identifier, slot and column order, lines, tunings and the small
// setters of the score document.
#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <cmath>

#include "score/commondenominator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/scorereaders.h"
#include "score/tuninglibrarytexts.h"

namespace NObjects {

// ---- identifiers ------------------------------------------------------------

const StaffRecord *NPaper::findStaff(const QUuid &id) const
{
    // Groups are searched in order and the first match wins. The result points into staffGroups
    // itself, so it holds only until that list is next changed; callers must not store it.
    for (const StaffGroupRecord &group : staffGroups)
        for (const StaffRecord &staff : group.staves)
            if (staff.id == id)
                return &staff;
    return nullptr;
}

// Returns a pointer into staffGroups, under the same lifetime rule as findStaff, or null for an
// unknown id.
const StaffGroupRecord *NPaper::findStaffGroup(const QUuid &id) const
{
    for (const StaffGroupRecord &group : staffGroups)
        if (group.id == id)
            return &group;
    return nullptr;
}

int NPaper::staffGroupIndex(const QUuid &id) const
{
    for (int i = 0; i < staffGroups.size(); ++i)
        if (staffGroups.at(i).id == id)
            return i;
    return -1;
}

// Only the id may be unknown here. The group must already be a valid index, because at() does not
// accept the -1 that staffGroupIndex gives for a missing group.
int NPaper::staffIndexInGroup(int group, const QUuid &id) const
{
    const QVector<StaffRecord> &staves = staffGroups.at(group).staves;
    for (int i = 0; i < staves.size(); ++i)
        if (staves.at(i).id == id)
            return i;
    return -1;
}

// Needs a staff in some group and a column in some line; either alone is not enough. Three staves
// over one line without columns still give false.
bool NPaper::holdsMusic() const
{
    bool staves = false;
    for (const StaffGroupRecord &group : staffGroups)
        staves = staves || !group.staves.isEmpty();
    bool bars = false;
    for (const NLine *line : lines)
        bars = bars || !line->lineSlots.isEmpty();
    return staves && bars;
}

// Walks from the back, so among entries that share an id the one added last is found.
// noteFrequency and keySignatureLevels resolve their tuning here and treat -1 as "no tuning".
int NPaper::tuningIndex(const QUuid &id) const
{
    for (int i = tunings.size() - 1; i >= 0; --i)
        if (tunings.at(i).id == id)
            return i;
    return -1;
}

// An unknown id gives a null string rather than an error, so the caller cannot tell it from a
// tuning without a name by isEmpty() alone.
QString NPaper::tuningName(const QUuid &id) const
{
    for (const TuningRecord &tuning : tunings)
        if (tuning.id == id)
            return tuning.name;
    return QString();
}

int NPaper::accidentalIndex(const QUuid &id) const
{
    for (int i = 0; i < accidentals.size(); ++i)
        if (accidentals.at(i).id == id)
            return i;
    return -1;
}

// ---- order of slots and columns --------------------------------------------

NBarSlot *NPaper::earlierSlot(NBarSlot *a, NBarSlot *b) const
{
    if (!a)
        return nullptr;
    if (!b)
        return a;
    // The order is decided from coarse to fine: line, then column, then position in the voice. The
    // first level at which the two slots differ settles it, and each step up the chain may be
    // null.
    NBar *barA = a->bar();
    NBar *barB = b->bar();
    NLineSlot *columnA = barA ? barA->lineSlot() : nullptr;
    NLineSlot *columnB = barB ? barB->lineSlot() : nullptr;
    NLine *lineA = columnA ? columnA->line() : nullptr;
    NLine *lineB = columnB ? columnB->line() : nullptr;
    const int lineIndexA = indexOfLine(lineA);
    const int lineIndexB = indexOfLine(lineB);
    if (lineIndexA != lineIndexB)
        return lineIndexA < lineIndexB ? a : b;
    const QList<NLineSlot *> columns = lineA ? lineA->lineSlots : QList<NLineSlot *>();
    const int columnIndexA = columns.indexOf(columnA);
    const int columnIndexB = columns.indexOf(columnB);
    if (columnIndexA != columnIndexB)
        return columnIndexA < columnIndexB ? a : b;
    const QList<NBarSlot *> voice = barA && a->voice >= 0 && a->voice < barA->voices.size()
                                        ? barA->voices.at(a->voice)
                                        : QList<NBarSlot *>();
    const int positionA = voice.indexOf(a);
    const int positionB = voice.indexOf(b);
    if (positionA != positionB)
        return positionA < positionB ? a : b;
    // Nothing told the two apart, as when the same slot is passed twice; the tie goes to a.
    return a;
}

// Steps inside the voice first, then into the bar at the same place of the next column, across
// line ends. The walk ends at a bar whose voice is empty; it does not look further for a later
// slot.
NBarSlot *NPaper::nextSlotInVoice(NBarSlot *slot) const
{
    NBar *bar = slot ? slot->bar() : nullptr;
    if (!bar || slot->voice < 0 || slot->voice >= bar->voices.size())
        return nullptr;
    const QList<NBarSlot *> &voice = bar->voices.at(slot->voice);
    const int index = slot->voiceIndex();
    if (index >= 0 && index + 1 < voice.size())
        return voice.at(index + 1);
    NLineSlot *column = bar->lineSlot();
    NLineSlot *next = nextLineSlot(column);
    if (!column || !next)
        return nullptr;
    // Bars are matched by their place in the column. value() gives null instead of failing when
    // the next column has fewer bars or the bar is not found in its own.
    NBar *nextBar = next->bars.value(column->bars.indexOf(bar));
    if (!nextBar || nextBar->voices.at(slot->voice).isEmpty())
        return nullptr;
    return nextBar->voices.at(slot->voice).first();
}

// The mirror of nextSlotInVoice: from the first slot of a bar it goes to the last slot of the same
// voice in the previous column, or gives null when that voice is empty.
NBarSlot *NPaper::previousSlotInVoice(NBarSlot *slot) const
{
    NBar *bar = slot ? slot->bar() : nullptr;
    if (!bar || slot->voice < 0 || slot->voice >= bar->voices.size())
        return nullptr;
    const QList<NBarSlot *> &voice = bar->voices.at(slot->voice);
    const int index = slot->voiceIndex();
    if (index > 0)
        return voice.at(index - 1);
    NLineSlot *column = bar->lineSlot();
    NLineSlot *previous = previousLineSlot(column);
    if (!column || !previous)
        return nullptr;
    NBar *previousBar = previous->bars.value(column->bars.indexOf(bar));
    if (!previousBar || previousBar->voices.at(slot->voice).isEmpty())
        return nullptr;
    return previousBar->voices.at(slot->voice).last();
}

// Steps back one column at most. A bar with repeats set, in a column whose repeatCount() is 0,
// resolves to its neighbour in the previous column if that one has no repeats; in other cases the
// bar itself comes back, null included.
NBar *NPaper::linkedSlot(NBar *bar) const
{
    if (!bar || bar->repeats <= 0)
        return bar;
    NLineSlot *column = bar->lineSlot();
    if (!column || column->repeatCount() > 0)
        return bar;
    NLineSlot *previous = previousLineSlot(column);
    NBar *previousBar = previous ? previous->bars.value(column->bars.indexOf(bar)) : nullptr;
    if (!previousBar || previousBar->repeats > 0)
        return bar;
    return previousBar;
}

// The end of a line is not the end of the walk: after its last column the search goes on in the
// following lines. Null means there is no later column, or that the column is in no line.
NLineSlot *NPaper::nextLineSlot(NLineSlot *column) const
{
    NLine *line = column ? column->line() : nullptr;
    if (!line)
        return nullptr;
    const int index = line->lineSlots.indexOf(column);
    if (index >= 0 && index + 1 < line->lineSlots.size())
        return line->lineSlots.at(index + 1);
    return firstColumnAfterLine(indexOfLine(line));
}

NLineSlot *NPaper::firstColumnAfterLine(int index) const
{
    // Lines without columns are passed over. For an unlisted line, index -1 makes i start at 0,
    // and the i > 0 test then ends the loop at once; without it the search would wrongly start at
    // the first line.
    for (int i = index + 1; i > 0 && i < lines.size(); ++i)
        if (!lines.at(i)->lineSlots.isEmpty())
            return lines.at(i)->lineSlots.first();
    return nullptr;
}

// The mirror of nextLineSlot. Both index 0 and a column not found in its line lead on to the lines
// before.
NLineSlot *NPaper::previousLineSlot(NLineSlot *column) const
{
    NLine *line = column ? column->line() : nullptr;
    if (!line)
        return nullptr;
    const int index = line->lineSlots.indexOf(column);
    if (index > 0)
        return line->lineSlots.at(index - 1);
    return lastColumnBeforeLine(indexOfLine(line));
}

NLineSlot *NPaper::lastColumnBeforeLine(int index) const
{
    // Index 0 and the -1 of an unlisted line both start below zero, so the loop does not run and
    // the result is null.
    for (int i = index - 1; i >= 0; --i)
        if (!lines.at(i)->lineSlots.isEmpty())
            return lines.at(i)->lineSlots.last();
    return nullptr;
}

// ---- lines -------------------------------------------------------------------

void NPaper::addNewLine()
{
    lines.append(new NLine(this, this));
    // After the append, size() - 2 is the line that was last until now. The very first line has no
    // such predecessor, hence the check.
    if (lines.size() >= 2)
        lines.at(lines.size() - 2)->reposition(UpdateDeferred, false);
    repositionLines(UpdateDeferred);
}

// A negative line index means the last line. On a paper without lines it becomes 0, and the loop
// below then creates that line.
void NPaper::placeLineSlot(int lineindex, NLineSlot *lineslot, int slotindex)
{
    if (lineindex < 0)
        lineindex = lines.isEmpty() ? 0 : lines.size() - 1;
    // Lines are added until the index exists: index 3 on a paper with two lines adds two, leaving
    // the first of them empty.
    while (lineindex >= lines.size())
        addNewLine();
    lines.at(lineindex)->takeOverSlot(lineslot, slotindex);
}

namespace {

// Flattens a column into one list, bar by bar and voice by voice, for the spanner reviews in
// parkLineSlot and restoreLineSlot.
QList<NBarSlot *> chordsOf(const NLineSlot *column)
{
    QList<NBarSlot *> chords;
    for (const NBar *bar : column->bars)
        for (const QList<NBarSlot *> &voice : bar->voices)
            chords += voice;
    return chords;
}

} // namespace

// Takes a column out without deleting it. It has to stay alive because restoreLineSlot can put the
// same object back.
void NPaper::parkLineSlot(NLineSlot *lineslot)
{
    if (NLine *line = lineslot->line())
        line->giveUpSlot(lineslot);
    // The column moves under the holder after its line has given it up and before the spanners are
    // reviewed, so the review meets it already removed.
    lineslot->setParentItem(&removedItemsHolder);
    NSpanner::reviewRunsOf(chordsOf(lineslot));
}

void NPaper::restoreLineSlot(int lineindex, NLineSlot *lineslot, int slotindex)
{
    // Placed first, so the spanners around the column are reviewed with its chords back in a line.
    placeLineSlot(lineindex, lineslot, slotindex);
    NSpanner::reviewRunsAround(this, chordsOf(lineslot));
}

// ---- registries --------------------------------------------------------------

void NPaper::spannerEntry(QObject *item)
{
    // Each spanner enters once, as it is made: a search of every spanner
    // for each new one would cost a score of many their count squared.
    if (item)
        spanners.append(item);
}

void NPaper::registerSyllable(NSyllable *item)
{
    // Only texts of kind 1 enter the list, and each once, however often it is registered.
    if (item && item->kind == 1 && !freeTexts.contains(item))
        freeTexts.append(item);
}

// There is no check of the kind here: removing an item that is in neither container changes
// nothing, so it may be called for a syllable that was never registered.
void NPaper::unregisterSyllable(NSyllable *item)
{
    freeTexts.removeAll(item);
    textsAbove.remove(item);
}

// ---- tunings and accidentals ------------------------------------------------

void NPaper::setTuningList(const QVector<TuningRecord> &list)
{
    // Two lists that share one buffer are equal, so the copy is skipped. The signal and the reflow
    // follow in either case, so passing the current list still refreshes the score.
    if (!tunings.isSharedWith(list))
        tunings = list;
    emit tuningChanged();
    reflowAll(false);
}

void NPaper::setAccidentalList(const QVector<AccidentalSymbol> &list)
{
    if (!accidentals.isSharedWith(list))
        accidentals = list;
    // The accidental held by the tool may not be in the new list, so the choice falls back to the
    // null id.
    toolAccidental = QUuid();
    emit foreignAccidentalSymbolsChanged();
    // Chords are told before the reflow, so the layout runs on chords that already follow the new
    // symbols.
    tellChords(&NBarSlot::followAccidentalSymbols);
    reflowAll(false);
}

// Replacing the records ends the life of pointers given out by findStaff and findStaffGroup; look
// them up again after this call.
void NPaper::setStaffList(const QVector<StaffGroupRecord> &groups)
{
    if (!staffGroups.isSharedWith(groups))
        staffGroups = groups;
    emit stavesChanged();
    reflowAll(false);
}

// The bar supplies both the tuning and the clef offset that turns a staff level into a pitch. A
// result of 0 means there is no bar or its tuning is not in the list, so callers must not take it
// for a real frequency.
float NPaper::noteFrequency(NBar *bar, int level, int instrument) const
{
    if (!bar)
        return 0;
    const int index = tuningIndex(bar->tuningId);
    if (index < 0)
        return 0;
    return TuningRecord::frequency(tunings.at(index), level, bar->clef->pitchOffset(), instrument);
}

float NPaper::levelFrequency(NBar *bar, int level) const
{
    return noteFrequency(bar, level, 0);
}

// Spreads each key signature entry over the octaves of the bar's range. Results are appended and
// the list is not cleared, so the caller decides what it holds beforehand. An unknown tuning or
// staff leaves it untouched.
void NPaper::keySignatureLevels(const QUuid &tuningId, NBar *bar, QList<LevelAccidental> &list)
{
    const int index = tuningIndex(tuningId);
    const StaffRecord *staff = bar ? findStaff(bar->staffId) : nullptr;
    if (index < 0 || !staff)
        return;
    const TuningRecord &tuning = tunings.at(index);
    // The number of levels is the distance from one octave to the next. At 0 the loops at the end
    // would never advance.
    const int n = tuning.levels.size();
    if (n <= 0)
        return; // no octave to step by
    // The range starts as the staff's own and is only ever widened: with a staff of -4 to 4 and a
    // chord reaching 7, hi becomes 7 and lo stays -4. Slots without notes have no levels to count.
    int lo = staff->min;
    int hi = staff->max;
    // Notes written beyond the staff's range carry the key signature too.
    for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
        for (const NBarSlot *slot : voice)
            if (slot->noteCount > 0) {
                lo = qMin(lo, slot->minLevel);
                hi = qMax(hi, slot->maxLevel);
            }
    const int clefOffset = bar->clef->pitchOffset();
    for (const LevelAccidental &entry : tuning.keySignature) {
        const int level = Pitch::staffLevelOfTuningLevel(entry.level, clefOffset);
        // With n = 7, an entry on level 3 and hi = 12, this adds 3 and 10; 17 is past the range.
        for (int p = level; p <= hi; p += n)
            list.append(LevelAccidental(p, entry.accidental));
        // The same entry going down with lo = -5 reaches -4; the next step, -11, is below the
        // range.
        for (int p = level; p >= lo; p -= n)
            list.append(LevelAccidental(p, entry.accidental));
    }
}

void NPaper::setupDefaultTunings(bool scale12, bool scaleMaqam, bool scaleMicro)
{
    TuningRecord tuning(tr("C Major / A Minor"));
    tuning.levels.clear();
    const float hz[] = {261.63f, 293.66f, 329.63f, 349.23f, 392.0f, 440.0f, 493.88f};
    // The map is keyed by level while the array starts at 0, hence the shift by 2: level -2 takes
    // 261.63 and level 4 takes 493.88. Changing the range means changing the array with it.
    for (int level = -2; level <= 4; ++level)
        tuning.levels.insert(level, hz[level + 2]);
    tuning.sortKey = makeCommonDenominator(tuning.name, 1);
    tunings.append(tuning);

    QStringList libraries;
    // The translation of "scales" is part of the path, so the interface language chooses which
    // library is read. A translation must name a file that is in the resources.
    if (scale12)
        libraries << QStringLiteral(":/Library/tuning/") + tr("scales") + QStringLiteral(".kuvo");
    if (scaleMaqam)
        libraries << QStringLiteral(":/Library/tuning/makamlar.kuvo");
    if (scaleMicro)
        libraries << QStringLiteral(":/Library/tuning/microtonal.kuvo");
    // The reader may be unset; the libraries are then skipped and the score starts with the C
    // major tuning alone.
    const ScoreReaders::TuningLibraryReader reader = ScoreReaders::tuningLibraryReader();
    for (const QString &path : qAsConst(libraries)) {
        if (!reader)
            continue;
        // The libraries are written in English; the new score speaks the
        // interface's language.
        QVector<TuningRecord> library = reader(*this, path);
        // This tuning is an entry of the library and hides the outer one, which is already in the
        // list. Translating before the append keeps the tunings already there out of it.
        for (TuningRecord &tuning : library)
            TuningLibraryTexts::translate(tuning);
        tunings += library;
    }
}

// ---- small operations --------------------------------------------------------

QColor NPaper::voiceColor(int voice) const
{
    // With voice colours off, black is returned whatever the voice.
    if (colourVoices == 0)
        return QColor(0, 0, 0);
    switch (voice) {
    case 0:
        return QColor(77, 86, 86);
    case 1:
        return QColor(180, 0, 0);
    case 2:
        return QColor(0, 180, 0);
    case 3:
        return QColor(0, 0, 190);
    // Voices from 4 up share one colour, as does a negative number.
    default:
        return QColor(150, 50, 150);
    }
}

QFont NPaper::fontFromDocument(const QFont &font) const
{
    QFont result(font);
    // Qt reports a point size of -1 for a font sized in pixels; such a font passes unchanged, as
    // does every font while the document's dpi is unset. At 72 dpi, 12 points become 12 * 96 / 72
    // = 16.
    if (font.pointSizeF() > -1 && documentDpi > 0)
        result.setPointSizeF(font.pointSizeF() * 96.0 / double(documentDpi));
    return result;
}

QFont NPaper::fontToDocument(const QFont &font) const
{
    QFont result(font);
    // The exact inverse of fontFromDocument, with the same exceptions: at 72 dpi, 16 points go
    // back to 12. Change the two together, or sizes drift on each round trip.
    if (font.pointSizeF() > -1 && documentDpi > 0)
        result.setPointSizeF(font.pointSizeF() / (96.0 / double(documentDpi)));
    return result;
}

void NPaper::setItemVisibility(bool on)
{
    // Stored before the signal and the chords' update, so both find the new value.
    showInvisible = on;
    emit itemVisibilityChanged();
    tellChords(&NBarSlot::updateRestVisibility);
}

void NPaper::setPreferenceFlag(bool on)
{
    // The flag behind this setter is autobeam. Nothing is announced or laid out again here.
    autobeam = on;
}

// Modes 1 to 4 map to instruments 8 to 11; any other mode, 0 and negative ones included, gives 13.
void NPaper::setPreferenceMode(int mode)
{
    switch (mode) {
    case 1:
        metronomeInstrument = 8;
        break;
    case 2:
        metronomeInstrument = 9;
        break;
    case 3:
        metronomeInstrument = 10;
        break;
    case 4:
        metronomeInstrument = 11;
        break;
    default:
        metronomeInstrument = 13;
        break;
    }
}

void NPaper::triggerRightClickEditPopup(QPoint clickpos)
{
    emit selectionRightClicked(clickpos);
}

void NPaper::stepProgress(int done, int total)
{
    if (total <= 0)
        return; // nothing to measure progress against
    // The cast rounds down to whole steps: 50 of 200 with a maximum of 100 is step 25. Calls that
    // stay on the same step return just below, which keeps this cheap inside a reading loop.
    const int step = int(float(done) / total * progressMaximum);
    if (step == progressStep)
        return;
    progressStep = step;
    if (!progressDialog)
        return;
    if (done >= total) {
        progressDialog->setValue(progressMaximum); // closes the dialog
        return;
    }
    // A repaint at every percent costs more than a short reading's own
    // steps: the bar moves at the pace's paints, and always to the last
    // percent the reading reaches. The dialog's own setValue would run
    // every pending event while it is modal, which rebuilds the chords read
    // so far only for the layout at the end to rebuild them again; its bar
    // alone repaints at once.
    const bool lastOfReading = step >= int(float(total - 1) / total * progressMaximum);
    if (!lastOfReading && !progressPace.due())
        return;
    // The inner bar is looked up by type; should the dialog have none, its own setValue is the
    // fallback.
    if (auto *bar = progressDialog->findChild<QProgressBar *>())
        bar->setValue(step);
    else
        progressDialog->setValue(step);
}

// ---- helpers -----------------------------------------------------------------

void clearTuningList(QVector<TuningRecord> &list)
{
    list.clear();
}

QString textOrEmpty(QGraphicsTextItem *item)
{
    // The cast gives null for a null item as well as for other kinds of text, and both end in an
    // empty string. So does a syllable not marked as edited, which keeps its placeholder from
    // passing as content.
    auto *syllable = qobject_cast<NSyllable *>(item);
    if (syllable && syllable->edited)
        return syllable->toPlainText();
    return QString();
}

float ratioTimes22(float a, float b)
{
    // The test of b prevents a division by zero. Otherwise 3 and 2 give 1.5 * 22 = 33.
    if (a == 0 || b == 0)
        return 0;
    return a / b * 22;
}

// Turns a length of divisor / value into a note value and dots: 3/8 is a dotted 4. The pointers
// must be set, and dots is written only for dotted lengths, so the caller has to initialise it.
int normalizeDuration(int *divisor, int *value, int *dots, bool exact)
{
    // The exact path reduces a whole ratio in place: value 8 with divisor 2 becomes 4 with divisor
    // 1. Other ratios, such as 16 / 7, fall through to the table, which leaves value and divisor
    // as they are.
    if (exact && *divisor != 0) {
        const float ratio = float(*value) / float(*divisor);
        // Far beyond any note value, and beyond what an int holds.
        if (std::fabs(ratio) > 1e6f)
            return 0;
        // Rounded, not truncated: a ratio a hair below a whole number
        // (2.9995) is that number, never the one below it.
        if (std::fabs(ratio - std::round(ratio)) < 0.001f) {
            *value = int(std::round(ratio));
            *divisor = 1;
            return *value;
        }
    }
    // A dotted length is a plain one plus its halves: 3 = 2 + 1, 6 = 4 + 2, 7 = 4 + 2 + 1. So the
    // value is divided by the plain part: 7/16 gives 16 / 4 = 4 with two dots. Divisions are
    // whole-number and drop any remainder.
    switch (*divisor) {
    case 2:
        return *value / 2;
    case 3:
        *dots = 1;
        return *value / 2;
    case 4:
        return *value / 4;
    case 6:
        *dots = 1;
        return *value / 4;
    case 7:
        *dots = 2;
        return *value / 4;
    case 8:
        return *value / 8;
    case 16:
        return *value / 16;
    // Divisors without an entry, 1 and 0 among them, return the value unchanged.
    default:
        return *value;
    }
}

int NPaper::indexOfLine(const NLine *line) const
{
    if (!line)
        return -1;
    // The line remembers where it was last found. The hint is trusted only if that place still
    // holds this line, so adding or removing lines needs no bookkeeping; a stale hint costs one
    // full search.
    const int hint = line->indexHint;
    if (hint >= 0 && hint < lines.size() && lines.at(hint) == line)
        return hint;
    // An unlisted line stores -1, which fails the hint test, so it is searched for again on the
    // next call.
    line->indexHint = lines.indexOf(const_cast<NLine *>(line));
    return line->indexHint;
}

} // namespace NObjects
