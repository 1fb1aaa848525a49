// The reader's records: what starting and ending a part, measure, note,
// direction and tuplet does, the passes over the finished model and the run.
#include <QCoreApplication>
#include <QProgressDialog>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "fileformat/readerlimits.h"
#include "fileformat/xmlshapescan.h"
#include "interchange/mxmlmessages.h"
#include "interchange/mxmlto3d_class.h"
#include "kit/messagereporter.h"
#include "kit/progresspace.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// Parses trimmed text as a whole decimal int and returns whether that worked. Empty text, "4.0"
// and numbers beyond an int all fail. The target is written on failure too, with the 0 that toInt
// gives, so callers must look at the result before they use the value.
bool readerIsInteger(const QString &text, int *value = nullptr)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (value)
        *value = v;
    return ok;
}

// Folds failure into 0, so a caller can't tell a written 0 from unreadable text.
int readerIntOrZero(const QString &text)
{
    int v = 0;
    return readerIsInteger(text, &v) ? v : 0;
}

// Tells a bar line that was read from a freshly reset record, in which all four of these fields
// are empty.
bool holdsBarline(const MxmlBarlineRecord &bar)
{
    return !bar.location.isEmpty() || !bar.barStyle.value.isEmpty() || !bar.repeatDirection.isEmpty() ||
           !bar.endingNumber.isEmpty();
}

} // namespace

// Appends to the end of the message list. commitMeasure relies on that to find the entry again by
// its index.
void mxmlTo3D_class::addError(const QString &text, const MxmlValue &value, bool lossy)
{
    m_model.messages.append({QStringLiteral("mxmlTo3D"), QStringLiteral("Error"), locationKey(), text,
                             value.line, value.column, lossy});
}

void mxmlTo3D_class::addWarning(const QString &text, const MxmlValue &value, bool lossy)
{
    m_model.messages.append({QStringLiteral("mxmlTo3D"), QStringLiteral("Warning"), locationKey(), text,
                             value.line, value.column, lossy});
}

// The zero-based part, measure and element counters as they stand now. A message raised while the
// third note of the first measure is being committed gets "0, 0, 2", because commitNote raises the
// counter only when it stores the note.
QString mxmlTo3D_class::locationKey() const
{
    return QStringLiteral("%1, %2, %3").arg(m_partIndex).arg(m_measureIndex).arg(m_elementIndex);
}

// Clears what must not leak from one part into the next, including the empty measures and closing
// bar line that commitPart has already dealt with.
void mxmlTo3D_class::startPart()
{
    m_part = MxmlPartRecord();
    m_measureIndex = 0;
    m_emptyMeasureMessages.clear();
    m_closingBarline = MxmlBarlineRecord();
    startMeasure();
    // The attributes are reset here and not in startMeasure, so divisions, key and time signature
    // stay in force from one measure to the next within a part.
    m_attributes = MxmlAttributesRecord();
}

// Starts an empty measure and drops anything still pending. m_lastElementIndex keeps its old
// value, which does no harm: it is only looked up among the new measure's own elements.
void mxmlTo3D_class::startMeasure()
{
    m_measure = MxmlMeasureRecord();
    m_elementIndex = 0;
    // No element has the key -1, so a backup before the first note finds no owner and leaves the
    // directions pending.
    m_lastChordStart = -1;
    startElement();
    m_pendingDirections.clear();
    m_pendingCounter = 0;
    m_pendingBarline = MxmlBarlineRecord();
}

// Empties the records and counters that collect one note's children. commitNote doesn't do this
// itself, so the next note must pass through here first.
void mxmlTo3D_class::startElement()
{
    m_element = ExportElementRecord();
    m_lyric = MxmlLyricRecord();
    m_slur = MxmlSlurRecord();
    m_tuplet = MxmlTupletRecord();
    m_timeModification = MxmlTimeModificationRecord();
    m_graceSlash = MxmlValue();
    m_ornament = MxmlOrnamentRecord();
    m_lyricCounter = 0;
    m_beamCounter = 0;
    m_slurCounter = 0;
    m_tupletCounter = 0;
}

// A note written without its type: the value and dots whose length is the
// note's duration (a tuplet's notes look longer by its ratio).
void mxmlTo3D_class::deriveTypeFromDuration()
{
    // A written type wins. Measure rests and grace notes are left out because their duration, if
    // they have one, doesn't tell their written value.
    if (!m_element.type.isEmpty() || m_element.measureRest || m_element.grace)
        return;
    bool ok = false;
    const double duration = m_element.duration.text.trimmed().toDouble(&ok);
    bool divisionsOk = false;
    const double divisions = m_attributes.divisions.text.trimmed().toDouble(&divisionsOk);
    // Both numbers must be above zero and their ratio finite, or the type stays empty.
    if (!ok || !divisionsOk || !(duration > 0) || !(divisions > 0) || !std::isfinite(duration / divisions))
        return;
    // From here on lengths are in quarters. With divisions 2, a duration of 3 gives 1.5, which the
    // loops below match as a quarter with one dot.
    double quarters = duration / divisions;
    int actual = 0, normal = 0;
    // Undoes the tuplet's shortening. For a triplet eighth with divisions 6 the duration is 2, so
    // 0.333 quarters; times 3 / 2 that is 0.5, a plain eighth. Without this step no value would
    // match.
    if (readerIsInteger(m_element.timeModification.actualNotes.text, &actual) &&
        readerIsInteger(m_element.timeModification.normalNotes.text, &normal) && actual > 0 && normal > 0)
        quarters = quarters * actual / normal;
    static const char *const words[] = {"whole", "half", "quarter", "eighth",
                                        "16th",  "32nd", "64th",    "128th"};
    for (int i = 0; i < 8; ++i) {
        // Halves with each step: 4 quarters for a whole, down to 1/32 of a quarter for a 128th.
        const double plain = 4.0 / double(1 << i);
        for (int dots = 0; dots <= 3; ++dots) {
            // The factor for 0, 1, 2 and 3 dots is 1, 1.5, 1.75 and 1.875.
            const double length = plain * (2.0 - 1.0 / double(1 << dots));
            // Tuplet ratios such as 2/3 aren't exact in a double, so the match allows a small
            // error. It is far smaller than the gap between any two lengths tried here.
            if (std::fabs(length - quarters) < 1e-6) {
                m_element.type = MxmlValue(QString::fromLatin1(words[i]));
                m_element.dots = dots;
                return;
            }
        }
    }
    // No value with dots fits: the longest plain value that fits in it.
    for (int i = 0; i < 8; ++i)
        if (4.0 / double(1 << i) <= quarters + 1e-9) {
            // For 2.5 quarters this gives "half", since 4 is too long and 2 fits. The dots stay as
            // they were. A note shorter than a 128th gets no type at all.
            m_element.type = MxmlValue(QString::fromLatin1(words[i]));
            return;
        }
}

// Stores the finished note in the measure. It takes over all pending directions and the pending
// bar line, so these belong to the first note committed after them.
void mxmlTo3D_class::commitNote(const XmlFlatEvent &)
{
    deriveTypeFromDuration();
    // Only the measure's first element carries attributes, and postProcess and applyStaffLines
    // read them there. A change later in the measure stays in m_attributes and shows up on the
    // next measure's first element.
    if (m_elementIndex == 0) {
        // The clean-up below works on a copy. m_attributes keeps the text as read, so each measure
        // checks it afresh.
        MxmlAttributesRecord attributes = m_attributes;
        int fifths = 0;
        // Remembers whether the key was a number at all, since the text below becomes "0" either
        // way when it was not.
        attributes.key.fifthsNumber = readerIsInteger(attributes.key.fifths.text, &fifths);
        attributes.key.fifths.text =
            attributes.key.fifthsNumber ? QString::number(fifths) : QStringLiteral("0");
        int beats = 0, beatType = 0;
        // Beats may be written as groups ("2+2+2+3"); each must count.
        QStringList groups;
        qint64 total = 0;
        // "2+2+3" gives three groups and a total of 7. Empty text splits into one empty group,
        // which fails the test below and leads to the default 4/4.
        for (const QString &group : attributes.beats.text.split(QLatin1Char('+'))) {
            int count = 0;
            // The sum is taken only for a valid, positive count and is checked at once. It is held
            // in 64 bits, so a huge count can't overflow it before the loop stops.
            if (!readerIsInteger(group, &count) || count <= 0 ||
                (total += count) > ReaderLimits::maxMeasureBeats) {
                groups.clear();
                break;
            }
            groups << QString::number(count);
        }
        beats = groups.isEmpty() ? 0 : int(total);
        // A zero or negative count would divide by zero wherever bars are
        // measured; beyond the limits no bar is measured or drawn (nor written back).
        if (!groups.isEmpty() && readerIsInteger(attributes.beatType.text, &beatType) && beats > 0 &&
            beatType > 0 && beatType <= ReaderLimits::maxBeatType) {
            // Written back in plain form: " 3 + 2 " becomes "3+2".
            attributes.beats.text = groups.join(QLatin1Char('+'));
            attributes.beatType.text = QString::number(beatType);
        } else {
            attributes.beats.text = QStringLiteral("4");
            attributes.beatType.text = QStringLiteral("4");
            MxmlValue where = m_attributes.beatType;
            if (where.line < 0)
                where.line = where.column = 0;
            addWarning(QCoreApplication::translate(
                           "QObject", "time.beat_type or time.beats node is empty. Set to default 4"),
                       where);
        }
        m_element.attributes = attributes;
    }
    // commitMeasure uses this key to find the last element and to tell whether the measure had
    // notes.
    m_lastElementIndex = m_elementIndex;
    // Members of a chord don't move this, so directions written after a chord go to the note that
    // opens it.
    if (!m_element.isChord)
        m_lastChordStart = m_elementIndex;
    // This note takes whatever was pending, so neither a backup nor the measure's end has to
    // attach it again.
    m_directionsAttached = true;
    m_barlineAttached = true;
    m_element.directions = m_pendingDirections;
    // Key 1 holds the bar line before an element, key 2 the one after it, which commitMeasure and
    // commitPart set.
    if (holdsBarline(m_pendingBarline))
        m_element.barlines.insert(1, m_pendingBarline);
    // Keys run from 0 without gaps, so key 0 is the measure's first element wherever the passes
    // ask for it.
    m_measure.elements.insert(m_elementIndex++, m_element);
    m_pendingDirections.clear();
    m_pendingCounter = 0;
    m_pendingBarline = MxmlBarlineRecord();
}

// Ends a measure in one of two ways. With notes, leftovers go to its last chord or element.
// Without notes, a message is logged whose weight may still change, depending on what follows in
// the part.
void mxmlTo3D_class::commitMeasure(const XmlFlatEvent &event)
{
    auto last = m_measure.elements.find(m_lastElementIndex);
    if (last != m_measure.elements.end()) {
        if (!m_directionsAttached) {
            auto owner = m_measure.elements.find(m_lastChordStart);
            // Falls back to the last element when the measure has chord members but no note that
            // opens a chord.
            attachDirectionsAfter(owner == m_measure.elements.end() ? *last : *owner);
        }
        // Unlike directions, a bar line goes to the very last element, even when that is a chord
        // member.
        if (!m_barlineAttached && holdsBarline(m_pendingBarline))
            last->barlines.insert(2, m_pendingBarline);
        m_barlineAttached = true;
        // This measure has notes, so the empty ones before it in the part were not its ending.
        markEmptyMeasuresLost();
    } else {
        // A measure without notes has no bar in the score: it loses nothing
        // at the end of the part (most files end with one), unless it held
        // directions or a bar line of its own.
        const bool own = m_pendingBarline.location.text.isEmpty() ||
                         m_pendingBarline.location.text == QLatin1String("right");
        // An empty measure with only a right bar line is not lossy yet, since that line may still
        // close the part. One with a left bar line, or with any direction, is lossy at once.
        const bool dropped = !m_pendingDirections.isEmpty() || (holdsBarline(m_pendingBarline) && !own);
        addError(QCoreApplication::translate("QObject", "Last note not found!"),
                 MxmlValue(event.value.isEmpty() ? event.name : event.value, event.line, event.column),
                 dropped);
        // The index of the message just added, so that markEmptyMeasuresLost can raise it later.
        // Messages must not be removed or reordered in between.
        m_emptyMeasureMessages.append(m_model.messages.size() - 1);
        if (holdsBarline(m_pendingBarline) && own)
            m_closingBarline = m_pendingBarline;
    }
    // Empty measures are stored too, which keeps measure numbers in step across the parts. Later
    // passes must therefore cope with a measure that has no elements.
    m_part.measures.insert(m_measureIndex++, m_measure);
    m_measure = MxmlMeasureRecord();
}

// Directions between a note and a backup close the run of notes the backup
// leaves (a hairpin's stop at the end of the upper staff, before the lower
// staff's notes): they stand at the end of that run, not at the next note.
void mxmlTo3D_class::startBackup()
{
    // If no chord has opened in this measure, the directions stay pending and go to the next note.
    auto owner = m_measure.elements.find(m_lastChordStart);
    if (!m_directionsAttached && owner != m_measure.elements.end())
        attachDirectionsAfter(*owner);
}

// Directions after a note join those of the note that opens its chord,
// beside what that note already carries.
void mxmlTo3D_class::attachDirectionsAfter(ExportElementRecord &owner)
{
    QMap<int, MxmlDirectionRecord> &directions = owner.directions;
    // New keys follow the last one in use: an owner with directions 0 and 1 gets the next at 2.
    // Starting from 0 would overwrite what commitNote gave it.
    int key = directions.isEmpty() ? 0 : directions.lastKey() + 1;
    for (MxmlDirectionRecord direction : qAsConst(m_pendingDirections)) {
        // Position 2 marks a direction that stands after its note. Those taken by commitNote keep
        // the position they came with.
        direction.position = 2;
        directions.insert(key++, direction);
    }
    m_pendingDirections.clear();
    m_pendingCounter = 0;
    m_directionsAttached = true;
}

// Turns the messages of the empty measures so far into losses and forgets them. Their closing bar
// line goes as well, or commitPart would later put it at the end of the part.
void mxmlTo3D_class::markEmptyMeasuresLost()
{
    for (int index : qAsConst(m_emptyMeasureMessages))
        m_model.messages[index].lossy = true;
    m_emptyMeasureMessages.clear();
    m_closingBarline = MxmlBarlineRecord();
}

void mxmlTo3D_class::commitPart()
{
    // The bar line of the empty measures that end the part closes the
    // part's last measure with notes, unless that measure closes itself.
    if (holdsBarline(m_closingBarline)) {
        bool carried = false;
        // Walks back from the end to the last measure that has elements. The iterator starts one
        // past the end, so it is stepped back before it is read.
        for (auto measure = m_part.measures.end(); measure != m_part.measures.begin();) {
            --measure;
            if (measure->elements.isEmpty())
                continue;
            ExportElementRecord &last = (--measure->elements.end()).value();
            // A bar line already at key 2 is kept, and the one from the empty measures is then not
            // carried over.
            carried = !last.barlines.contains(2);
            if (carried)
                last.barlines.insert(2, m_closingBarline);
            break;
        }
        // Reached when the last measure with notes closes itself, or when the part has no notes at
        // all: the bar line finds no place, so the empty measures count as lost.
        if (!carried)
            markEmptyMeasuresLost();
    }
    m_partsRead.insert(m_partIndex++, m_part);
    m_part.measures.clear();
}

// The counter keeps directions in document order until a note, a backup or the end of the measure
// takes them.
void mxmlTo3D_class::commitDirection()
{
    m_pendingDirections.insert(m_pendingCounter++, m_direction);
}

// A side of the tuplet without a type takes both type and number from the note. The note's type
// and time modification must have been read by then. An eighth with 3 in the time of 2 gives three
// eighths against two eighths.
void mxmlTo3D_class::commitTuplet()
{
    if (m_tuplet.actualType.isEmpty()) {
        m_tuplet.actualType = MxmlValue(m_element.type.text);
        m_tuplet.actualNumber = MxmlValue(m_timeModification.actualNotes.text);
    }
    if (m_tuplet.normalType.isEmpty()) {
        m_tuplet.normalType = MxmlValue(m_element.type.text);
        m_tuplet.normalNumber = MxmlValue(m_timeModification.normalNotes.text);
    }
    // Numbers may still be empty here, if the note has no time modification. postProcess fills
    // them from the measure's beats.
    m_notations.tuplets.insert(m_tupletCounter++, m_tuplet);
}

void mxmlTo3D_class::readKeyComment(const QString &text)
{
    // Cleared before any check, so a comment without tuning data also removes the tuning of an
    // earlier one.
    m_attributes.key.tuningId.clear();
    m_attributes.key.tuningFullName.clear();
    // A comment is outside bytes too: its own shape is checked.
    if (text.isEmpty() || !XmlShapeScan::check(text).isEmpty())
        return;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Element and attribute names are compared in lower case, so their spelling in the comment
        // may vary in case.
        if (reader.name().toString().toLower() != QLatin1String("kuvo-tuning"))
            continue;
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            const QString name = attribute.name().toString().toLower();
            if (name == QLatin1String("id"))
                m_attributes.key.tuningId = attribute.value().toString();
            else if (name == QLatin1String("full-name"))
                m_attributes.key.tuningFullName = attribute.value().toString();
        }
    }
    // Malformed XML is reported without a position. What was read before the error stays in the
    // key.
    if (reader.hasError())
        addError(QStringLiteral("comment_xml_read_error: [") + reader.errorString() + QLatin1Char(']'),
                 MxmlValue());
}

// The entries are found through the ids registered so far: a file of many
// parts and staves must not compare each element with every entry.
bool mxmlTo3D_class::registerStaff(const QString &partId, const QString &staff)
{
    // The usual case: the part is known, and only a staff number not met before changes anything.
    auto known = m_partListKeys.constFind(partId);
    if (known != m_partListKeys.cend()) {
        QSet<QString> &staves = m_stavesOfEntry[known.value()];
        if (staves.contains(staff))
            return true;
        // Counted before the staff is added. On false the entry is left as it was, and the caller
        // must stop the pass.
        if (++m_staffTotal >= ReaderLimits::staffLimit)
            return false;
        MxmlScorePartRecord &entry = m_model.partList[known.value()];
        MxmlScoreInstrumentRecord record;
        record.id = MxmlValue(staff);
        // Five lines unless applyStaffLines finds staff details that say otherwise.
        record.lines = 5;
        entry.instruments.insert(entry.instruments.isEmpty() ? 0 : entry.instruments.lastKey() + 1, record);
        staves.insert(staff);
        return true;
    }
    // A part the part list does not name still gets staves of its own.
    MxmlScorePartRecord part;
    part.id = MxmlValue(partId);
    MxmlScoreInstrumentRecord first;
    first.id = MxmlValue(QStringLiteral("1"));
    part.instruments.insert(0, first);
    // A new part always has staff 1. If its first note is on staff 3, it gets the staves "1" and
    // "3", and the total rises by two.
    if (staff != QLatin1String("1")) {
        MxmlScoreInstrumentRecord record;
        record.id = MxmlValue(staff);
        part.instruments.insert(1, record);
    }
    m_staffTotal += part.instruments.size();
    const int key = m_model.partList.isEmpty() ? 0 : m_model.partList.lastKey() + 1;
    m_model.partList.insert(key, part);
    // Both lookups must follow the part list, or the next note of this part would add a second
    // entry.
    m_partListKeys.insert(partId, key);
    for (const MxmlScoreInstrumentRecord &instrument : qAsConst(part.instruments))
        m_stavesOfEntry[key].insert(instrument.id.text);
    return m_staffTotal < ReaderLimits::staffLimit;
}

// Within the readers' limits, or refused: nothing stays to be imported, and
// the reason is kept for the user.
bool mxmlTo3D_class::withinLimits()
{
    // Called again as the staff total grows: before the first pass, after it, and when a staff
    // can't be registered.
    QString refusal;
    qint64 measures = 0;
    // Parts may differ in length; the longest one sets the number of bars.
    for (const MxmlPartRecord &part : qAsConst(m_model.parts))
        measures = qMax<qint64>(measures, part.measures.size());
    // The largest of the three counts, so a part without a part-list entry, or an entry without
    // staves, still counts.
    const qint64 staves =
        std::max({qint64(m_model.parts.size()), qint64(m_model.partList.size()), m_staffTotal});
    // Each staff a part's staff numbers name has a bar in every measure:
    // the budget is charged for them all, as the file may claim.
    ReaderLimits::ScoreCounts counts = m_seen;
    counts.staves = qMax<qint64>(m_staffTotal, 1);
    // Replaces the number of bar groups counted from the events, which m_seen holds, with the
    // length of the longest part.
    counts.barGroups = measures;
    if (staves >= ReaderLimits::staffLimit)
        refusal = ReaderLimits::tooManyStaves(staves);
    else
        refusal = ReaderLimits::checkScore(counts, m_charactersRead);
    if (refusal.isEmpty())
        return true;
    // With parts and part list gone, the later passes have nothing to walk, and run takes the
    // empty parts as the sign of failure.
    m_model.refusal = refusal;
    m_model.refusedForSize = true;
    m_model.parts.clear();
    m_model.partList.clear();
    return false;
}

// Brings the raw model into the form the rest relies on. Staff and voice numbers are settled
// first, because the later passes compare voices and buildNoteIndex reads both, along with the
// chord bases set here.
void mxmlTo3D_class::postProcess()
{
    // The staves the part list names.
    m_partListKeys.clear();
    m_stavesOfEntry.clear();
    m_staffTotal = 0;
    for (auto entry = m_model.partList.cbegin(); entry != m_model.partList.cend(); ++entry) {
        // If two entries share an id, the first keeps it and gets the staves found in the notes.
        if (!m_partListKeys.contains(entry->id.text))
            m_partListKeys.insert(entry->id.text, entry.key());
        for (const MxmlScoreInstrumentRecord &instrument : entry->instruments)
            m_stavesOfEntry[entry.key()].insert(instrument.id.text);
        m_staffTotal += entry->instruments.size();
    }
    if (!withinLimits())
        return;
    // 1: measure rests, staves and voices, and the staves each part uses.
    for (auto part = m_model.parts.begin(); part != m_model.parts.end(); ++part) {
        m_partIndex = part.key();
        for (auto measure = part->measures.begin(); measure != part->measures.end(); ++measure) {
            // A rest alone in its measure stands for the whole bar, whatever its written value,
            // unless it is marked as a rest of its own value.
            if (measure->elements.size() == 1) {
                ExportElementRecord &only = measure->elements.first();
                if (only.rest && !only.measureRest && !only.restOfItsValue) {
                    only.rest = false;
                    only.measureRest = true;
                }
            }
            for (auto element = measure->elements.begin(); element != measure->elements.end(); ++element) {
                int staff = 0;
                // Missing, unreadable or non-positive staff numbers become 1. Others are rewritten
                // in plain form, so "02" and "2" don't register as two staves.
                if (!readerIsInteger(element->staff.text, &staff) || staff < 1)
                    element->staff = MxmlValue(QStringLiteral("1"));
                else
                    element->staff.text = QString::number(staff);
                // A note without a voice is in the first voice.
                int voice = 0;
                if (!readerIsInteger(element->voice.text, &voice) || voice < 1)
                    element->voice = MxmlValue(QStringLiteral("1"));
                if (!registerStaff(part->id.text, element->staff.text)) {
                    // Called for its effect: the total has reached the limit, so it stores the
                    // refusal and clears the parts. The iterators of this loop are then invalid,
                    // hence the immediate return.
                    withinLimits();
                    return;
                }
            }
        }
    }
    // The first pass may have added staves, so the budget is checked again with the new total.
    if (!withinLimits())
        return;
    for (auto part = m_model.parts.begin(); part != m_model.parts.end(); ++part)
        for (auto measure = part->measures.begin(); measure != part->measures.end(); ++measure) {
            // 2: chord bases.
            int base = -1;
            for (auto element = measure->elements.begin(); element != measure->elements.end(); ++element) {
                // A note that is not a chord member is its own base. Members before any such note
                // keep -1.
                if (!element->isChord)
                    base = element.key();
                element->chordBase = base;
            }
            // 3: chord members without beams take those of the chord.
            QString voice;
            QMap<int, MxmlBeamRecord> beams;
            for (auto element = measure->elements.begin(); element != measure->elements.end(); ++element) {
                // The beams carried along belong to one voice. Without this reset, a chord member
                // could take them from a note of another voice.
                if (element->voice.text != voice) {
                    voice = element->voice.text;
                    beams.clear();
                }
                // A note that opens a chord replaces the beams even when it has none, so nothing
                // passes from one chord to the next.
                if (!element->isChord || !element->beams.isEmpty())
                    beams = element->beams;
                else
                    element->beams = beams;
            }
            // 4: tuplet numbers still missing come from the measure's beats.
            const QString beats =
                measure->elements.isEmpty() ? QString() : measure->elements.first().attributes.beats.text;
            for (auto element = measure->elements.begin(); element != measure->elements.end(); ++element)
                for (auto tuplet = element->notations.tuplets.begin();
                     tuplet != element->notations.tuplets.end(); ++tuplet)
                    if (tuplet->actualNumber.isEmpty() || tuplet->normalNumber.isEmpty()) {
                        // Both numbers are set even if only one was missing. In a measure of 4
                        // beats that gives 4 against 4.
                        tuplet->actualNumber = MxmlValue(beats);
                        tuplet->normalNumber = MxmlValue(beats);
                    }
            // 5: navigation marks, words and tempo from the directions.
            for (auto element = measure->elements.begin(); element != measure->elements.end(); ++element) {
                // Marks on the measure's first element go to its left bar line, those on later
                // elements to the right one.
                const QString side =
                    element.key() == 0 ? SharedConstants::barSideLeft : SharedConstants::barSideRight;
                int marks = 0, words = 0, metronomes = 0;
                auto normalise = [](const QString &text) {
                    // Spaces and full stops are dropped, so "D.S. al Coda" becomes "dsalcoda" and
                    // one spelling per jump is enough below.
                    return text.toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
                };
                for (const MxmlDirectionRecord &direction : qAsConst(element->directions)) {
                    bool metronomeAdded = false;
                    for (const ExportDirectionSet &type : direction.directionTypes) {
                        if (!type.beatUnit.isEmpty() || !type.perMinute.isEmpty()) {
                            element->metronomes.insert(metronomes++,
                                                       {type.beatUnit, type.beatUnitDots, type.perMinute});
                            metronomeAdded = true;
                        }
                        for (const MxmlValue &sign : {type.segno, type.coda}) {
                            const QString text = normalise(sign.text);
                            if (text.contains(QLatin1String("coda")))
                                element->navigationMarks.insert(marks++, {QStringLiteral("coda"), side});
                            else if (text.contains(QLatin1String("segno")))
                                element->navigationMarks.insert(marks++, {QStringLiteral("segno"), side});
                        }
                        const QString text = normalise(type.wordsText.text);
                        // The order matters, since the first match ends the search. "dsalcoda" and
                        // "tocoda" both contain "coda", so the longer names must come before the
                        // short ones.
                        static const char *const jumps[] = {"dcalfine", "dcalcoda", "dsalfine", "dsalcoda",
                                                            "tocoda",   "fine",     "coda",     "segno"};
                        bool found = false;
                        for (const char *jump : jumps)
                            if (text.contains(QLatin1String(jump))) {
                                element->navigationMarks.insert(marks++, {QString::fromLatin1(jump), side});
                                found = true;
                                break;
                            }
                        // Text that names a jump becomes a navigation mark only and is not
                        // repeated among the words.
                        if (!found)
                            element->words.insert(words++, {type.wordsText.text, direction.placement.text});
                    }
                    // A sound's tempo counts only if the direction has no written metronome mark;
                    // otherwise the same tempo would stand twice. MusicXML gives it in quarters
                    // per minute, hence the fixed beat unit.
                    if (!metronomeAdded)
                        for (const MxmlSoundRecord &sound : direction.sounds) {
                            element->metronomes.insert(
                                metronomes++, {MxmlValue(QStringLiteral("quarter")), 0, sound.value.value});
                            metronomeAdded = true;
                        }
                }
            }
        }
}

// Builds a flat, sorted list of all elements. It must run after postProcess, which sets the chord
// bases and makes staff and voice readable numbers.
void mxmlTo3D_class::buildNoteIndex()
{
    m_model.positions.clear();
    for (auto part = m_model.parts.cbegin(); part != m_model.parts.cend(); ++part)
        for (auto measure = part->measures.cbegin(); measure != part->measures.cend(); ++measure)
            for (auto element = measure->elements.cbegin(); element != measure->elements.cend(); ++element)
                m_model.positions.append({measure.key(), part.key(), readerIntOrZero(element->staff.text),
                                          readerIntOrZero(element->voice.text), element->chordBase,
                                          element.key()});
    std::sort(m_model.positions.begin(), m_model.positions.end());
}

// Takes the number of staff lines from the first element of each part's first measure; staff
// details that come later in the part are not looked at.
void mxmlTo3D_class::applyStaffLines()
{
    for (auto entry = m_model.partList.begin(); entry != m_model.partList.end(); ++entry) {
        // The part of the same id; failing that, the part at the same place.
        auto part = m_model.parts.cend();
        for (auto p = m_model.parts.cbegin(); p != m_model.parts.cend(); ++p)
            if (p->id.text == entry->id.text) {
                part = p;
                break;
            }
        // The part-list key serves as the place here, so this works for entries whose key equals
        // the part's index.
        if (part == m_model.parts.cend())
            part = m_model.parts.constFind(entry.key());
        if (part == m_model.parts.cend())
            continue;
        const auto measure = part->measures.constFind(0);
        if (measure == part->measures.cend())
            continue;
        const auto element = measure->elements.constFind(0);
        if (element == measure->elements.cend())
            continue;
        int s = 0;
        for (auto staff = entry->instruments.begin(); staff != entry->instruments.end(); ++staff, ++s) {
            // Staff details are keyed from 1 and the instruments are counted from 0: the second
            // instrument reads details 2. A staff without details keeps its lines.
            const auto details = element->attributes.staffDetails.constFind(s + 1);
            if (details != element->attributes.staffDetails.cend())
                staff->lines = readerIntOrZero(details->lines.text);
        }
    }
}

mxmlTo3D_class::~mxmlTo3D_class()
{
    // Needed when reading stops before run, which otherwise deletes the dialog and sets the
    // pointer to null.
    delete m_progress;
}

void mxmlTo3D_class::reached(qint64 done, qint64 total)
{
    // Recorded before any return, because withinLimits needs it even when no progress is shown.
    m_charactersRead = done;
    if (!m_progress) {
        if (!MessageReporter::current()->showsProgress())
            return;
        m_progress = new QProgressDialog(QString(), QString(), 0, 1000);
        m_progress->setWindowTitle(QCoreApplication::translate("QObject", "xml File opening..."));
        m_progress->setWindowModality(Qt::ApplicationModal);
        m_progress->setValue(0);
        m_progress->setAutoClose(true);
        m_progress->setMinimumDuration(0);
        m_progress->setFixedWidth(400);
        m_progress->setWindowFlag(Qt::CoverWindow, true);
    }
    // The dialog closes itself at its maximum of 1000, so the value stops at 999 even when all is
    // read. 50 of 200 characters gives 250. The test on total also prevents a division by zero.
    if (total > 0 && m_progressPace.due())
        m_progress->setValue(int(qBound<qint64>(0, done * 1000 / total, 999)));
}

// To be called once the events are all in. The three passes depend on this order: the index needs
// the values postProcess settles, and the line counts go to the staves it has registered.
Model3D mxmlTo3D_class::run()
{
    // The modal progress dialog goes before a failure box can come up.
    delete m_progress;
    m_progress = nullptr;

    // A limit met by the last events read leaves nothing to import either.
    if (!m_limitRefusal.isEmpty() && m_model.refusal.isEmpty()) {
        // Takes the same form as a refusal by withinLimits. A refusal already in the model is
        // kept.
        m_model.refusal = m_limitRefusal;
        m_model.refusedForSize = true;
        m_model.parts.clear();
        m_model.partList.clear();
    }
    postProcess();
    buildNoteIndex();
    applyStaffLines();

    if (m_model.parts.isEmpty()) {
        // A document of another kind says which: the box has nothing else
        // to tell the user.
        if (m_model.refusal.isEmpty() && !rootElement.isEmpty() &&
            rootElement.compare(QLatin1String("score-partwise"), Qt::CaseInsensitive) != 0)
            m_model.refusal = QCoreApplication::translate(
                                  "QObject", "The file's root element is \"%1\"; a MusicXML score that "
                                             "can be opened has \"score-partwise\".")
                                  .arg(rootElement);
        else if (m_model.refusal.isEmpty() && !rootElement.isEmpty())
            m_model.refusal = QCoreApplication::translate(
                "QObject",
                "The score holds no music: its \"score-partwise\" element has no part with measures.");
        MessageReporter::Message box;
        box.icon = QMessageBox::Warning;
        box.title = SharedConstants::productName;
        // The main text depends on the kind of refusal; the exact reason follows in the
        // informative text.
        box.text = m_model.refusedForSize
                       ? ReaderLimits::scoreTooLarge()
                       : QCoreApplication::translate("QObject",
                                                     "Could not open xml file. The file may not be valid.");
        // Where the box comes up, the user may have opened several files.
        QStringList informative;
        if (!fileName.isEmpty())
            informative << mxmlMessages::fileText(fileName);
        if (!m_model.refusal.isEmpty())
            informative << m_model.refusal;
        box.informativeText = informative.join(QLatin1Char('\n'));
        box.detailedText = mxmlMessages::detailsText(m_model.messages);
        MessageReporter::current()->ask(nullptr, box);
    }
    // Returned after a failure too: the parts are then empty, while the refusal and the messages
    // are kept for the caller.
    return m_model;
}

} // namespace NObjects
