// The reader keys: each key of the document's events with the store that
// puts the event into the working records, as one table.
#include "interchange/mxmlto3d_class.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <type_traits>

#include "fileformat/readerlimits.h"
#include "score/textlimit.h"

namespace NObjects {

namespace {

// The event's own value. An empty element gives an empty value; the keys
// that stand for an element by its name take the name themselves.
MxmlValue valueOf(const XmlFlatEvent &event)
{
    // The position travels with the value, so that a message about it can still name its place in
    // the file after the event is gone.
    return MxmlValue(event.value, event.line, event.column);
}

MxmlValue nameOf(const XmlFlatEvent &event)
{
    return MxmlValue(event.name, event.line, event.column);
}

// A value the reader supplies itself.
MxmlValue byDefault(const QString &text)
{
    // Line and column -1 mark a value that has no place in the file, the same convention as in
    // MxmlMessage.
    return MxmlValue(text, -1, -1);
}

// Whether the credit's words are held to a text's length. Author, comments
// and keywords travel as credits that the score keeps without laying them
// out: no length of theirs is held.
bool held(const MxmlCreditRecord &credit)
{
    static const QStringList storedOnly{QStringLiteral("author"), QStringLiteral("description"),
                                        QStringLiteral("keywords")};
    // This goes by the type read so far: a credit without a type, or one whose type follows its
    // words, has its length held.
    return !storedOnly.contains(credit.creditType.text);
}

} // namespace

// What the reader does with the events of one key.
struct mxmlTo3D_class::KeyStore
{
    using Store = void (*)(mxmlTo3D_class &reader, const XmlFlatEvent &event);

    // A plain function pointer: static functions and lambdas without captures fit, and what a
    // store changes it reaches through the reader passed to it. That is why one table can serve
    // every reader.
    Store store = nullptr;
    // A start event that stands for its element alone: it acts before the
    // element's text is read, so that what follows it need not wait.
    bool actsBeforeText = false;
    // What the key's events add to, for the readers' limits.
    Tally tally = Tally::Nothing;
};

// The stores behind the keys. Most put the event's value (or name) into a
// field of a working record, or clear one; the others are named here.
struct mxmlTo3D_class::Stores
{
    using R = mxmlTo3D_class;
    using E = XmlFlatEvent;

    // The field the member pointers lead to from the reader, one step each.
    // clang-format off
    template <auto... Path> static auto &field(R &reader) { return (reader .* ... .* Path); }
    // clang-format on
    template <auto... Path> static void value(R &reader, const E &event)
    {
        // The path is resolved at compile time: value<&R::m_attributes, &A::key, &K::fifths>
        // writes reader.m_attributes.key.fifths. The whole value is replaced, so of a repeated
        // element the last one stays.
        field<Path...>(reader) = valueOf(event);
    }
    // Pieces of one text read as one: a text the score could not lay out
    // refuses the file, as one piece of that length does.
    static void join(R &reader, MxmlValue &text, QChar separator, const E &event, bool emptyPieces = false,
                     bool held = true)
    {
        // The first piece brings its position along, and later ones add only their text. With a
        // space as separator, "Allegro" and "con brio" become "Allegro con brio". An empty later
        // piece is skipped, separator and all, unless emptyPieces is set.
        if (text.isEmpty())
            text = valueOf(event);
        else if (emptyPieces || !event.value.isEmpty())
            text.text += separator + event.value;
        // countWithinLimits() measures one event at a time, so pieces that are each short enough
        // can pass there and still add up to too much; the sum is checked here. A text of exactly
        // maxLength is accepted. An earlier refusal is kept, as the first reason is the one to
        // report.
        if (held && text.text.size() > TextLimit::maxLength && reader.m_limitRefusal.isEmpty())
            reader.m_limitRefusal = ReaderLimits::textTooLong(text.text.size());
    }
    template <auto... Path> static void name(R &reader, const E &event)
    {
        // For an element that says everything by being there, the name serves as a value that is
        // not empty.
        field<Path...>(reader) = nameOf(event);
    }
    template <auto... Path> static void clear(R &reader, const E &)
    {
        auto &record = field<Path...>(reader);
        // decltype gives a reference here, and decay_t strips it so that a fresh record can be
        // made. Without this reset, a field the next element leaves out would keep the value of
        // the one before.
        record = std::decay_t<decltype(record)>();
    }
    // A note's tie types add up in document order; the place is the last
    // one's.
    template <auto... Path> static void addTie(R &reader, const E &event)
    {
        MxmlValue &tie = field<Path...>(reader);
        // The types are run together without a separator: a note that ends one tie and begins the
        // next gives "stopstart". Whoever reads the field has to look for a word in it rather than
        // compare the whole.
        tie.text += event.value;
        tie.line = event.line;
        tie.column = event.column;
    }
    // The alteration or accidental of the key's last step.
    template <auto Field> static void lastKeyStep(R &reader, const E &event)
    {
        // Steps are numbered upwards from 0, so the last entry of the map is the step read most
        // recently. An alteration that comes before any step has nothing to belong to and is
        // dropped.
        QMap<int, MxmlKeyStepRecord> &steps = reader.m_attributes.key.steps;
        if (!steps.isEmpty())
            (steps.last().*Field) = valueOf(event);
    }
    // A key with this store still has a code, and take() still counts its event against the
    // limits; just no record changes.
    static void nothing(R &, const E &) {}

    static void handOverParts(R &reader, const E &)
    {
        // Handed over, not shared: the passes after the reading change
        // every element, and a map still shared would copy them all first.
        reader.m_model.parts.swap(reader.m_partsRead);
        // After the swap this holds whatever the model had as parts before, which must not mix
        // with parts read later.
        reader.m_partsRead.clear();
        reader.m_part = MxmlPartRecord();
    }
    static void creator(R &reader, const E &event)
    {
        Model3D &model = reader.m_model;
        // A creator is told by its type attribute, so one without it is ignored. This store needs
        // the element's text and its attributes together, which is why it reads them from the
        // start event instead of having a key for the attribute.
        for (const XmlFlatAttribute &attribute : event.attributes) {
            if (attribute.name != QLatin1String("type"))
                continue;
            // A lyricist overwrites a poet read earlier, while a poet never overwrites a lyricist.
            // The order of the two in the file therefore makes no difference.
            if (attribute.value == QLatin1String("composer"))
                model.composer = valueOf(event);
            else if (attribute.value == QLatin1String("lyricist"))
                model.lyricist = valueOf(event);
            // Many files name the writer of the words their poet: one that
            // names no lyricist has its poet for one.
            else if (attribute.value == QLatin1String("poet") && model.lyricist.text.isEmpty())
                model.lyricist = valueOf(event);
        }
    }
    static void creditWords(R &reader, const E &event)
    {
        // Credits written in several pieces keep them all, one per line.
        join(reader, reader.m_credit.creditWords, QLatin1Char('\n'), event, false, held(reader.m_credit));
    }
    static void commitCredit(R &reader, const E &)
    {
        MxmlCreditRecord &credit = reader.m_credit;
        // A credit that names no page counts as standing on the first.
        if (credit.page.isEmpty())
            credit.page.text = QStringLiteral("1");
        // Credits of other pages are left out, and the number goes up only for those kept, so the
        // kept ones are numbered without gaps in document order.
        if (credit.page.text == QLatin1String("1"))
            reader.m_model.credits.insert(reader.m_creditNumber++, credit);
    }
    static void startPartList(R &reader, const E &)
    {
        // List and index are reset together: the entries are keyed by their place, and an index
        // left running would shift the parts of a new list.
        reader.m_model.partList.clear();
        reader.m_partListIndex = 0;
    }
    static void commitScorePart(R &reader, const E &)
    {
        // Every part starts with exactly one staff record, number "1" with five lines. The id is a
        // default, so it carries no position. The instrument's name and sound are separate fields
        // of the score part and are not touched by this.
        MxmlScoreInstrumentRecord staff;
        staff.id = byDefault(QStringLiteral("1"));
        staff.lines = 5;
        reader.m_scorePart.instruments.clear();
        reader.m_scorePart.instruments.insert(0, staff);
        reader.m_model.partList.insert(reader.m_partListIndex++, reader.m_scorePart);
    }
    static void addKeyStep(R &reader, const E &event)
    {
        // The new step goes in at the map's present size, so keys run 0, 1, 2. Its alteration and
        // accidental come as later events and are added by lastKeyStep(): key-step F followed by
        // key-alter 1 leaves step 0 with F and 1.
        MxmlKeyStepRecord step;
        step.step = valueOf(event);
        reader.m_attributes.key.steps.insert(reader.m_attributes.key.steps.size(), step);
    }
    static void startClef(R &reader, const E &)
    {
        // The three values of the record are, in this order, the clef's number, its sign and its
        // line. They arrive as separate events, and commitClef() files them together.
        reader.m_clef = MxmlTripleRecord();
        reader.m_clef.first.line = reader.m_clef.first.column = 0;
    }
    static void commitClef(R &reader, const E &)
    {
        MxmlTripleRecord &clef = reader.m_clef;
        if (clef.first.isEmpty() && !clef.second.isEmpty() && !clef.third.isEmpty())
            clef.first = byDefault(QStringLiteral("1"));
        reader.m_attributes.clefs.insert(clef.first.text.toInt(), clef);
    }
    static void commitStaffDetails(R &reader, const E &)
    {
        // Details without a number are filed under 0, which is what toInt() gives for an empty
        // text; unlike for a clef, no default of 1 is put in.
        reader.m_attributes.staffDetails.insert(reader.m_staffDetails.number.text.toInt(),
                                                reader.m_staffDetails);
    }
    static void startDirection(R &reader, const E &)
    {
        // The record and its two counters start afresh together, as the counters are the keys
        // under which direction types and sounds are put into this record.
        reader.m_direction = MxmlDirectionRecord();
        reader.m_directionTypeCounter = 0;
        reader.m_soundCounter = 0;
        reader.m_directionsAttached = false;
    }
    static void startDirectionType(R &reader, const E &event)
    {
        // A whole new set, so that a wedge or text of the previous direction type is not repeated
        // in this one.
        reader.m_directionType = ExportDirectionSet();
        reader.m_directionType.name = nameOf(event);
    }
    static void words(R &reader, const E &event)
    {
        ExportDirectionSet &type = reader.m_directionType;
        // Position and alignment belong to the latest words element, while the text adds up over
        // all of them. They are cleared here because their attribute events follow this start
        // event; an element without them must not take over those of the element before.
        type.wordsDefaultX = MxmlValue();
        type.wordsDefaultY = MxmlValue();
        type.wordsValign = MxmlValue();
        // Several words elements in one direction type read as one text.
        join(reader, type.wordsText, QLatin1Char(' '), event);
    }
    static void startWedge(R &reader, const E &)
    {
        // Only the wedge fields are cleared; what the same direction type has already collected
        // stays.
        reader.m_directionType.wedgeType.value = MxmlValue();
        reader.m_directionType.wedgeNumber = MxmlValue();
    }
    static void endWedge(R &reader, const E &)
    {
        // The default can only be set at the end, once the attributes had their chance to give a
        // number. Zero keeps the field from being empty.
        if (reader.m_directionType.wedgeNumber.isEmpty())
            reader.m_directionType.wedgeNumber = byDefault(QStringLiteral("0"));
    }
    static void endMetronome(R &reader, const E &)
    {
        // Copied when the element ends, since unit, dots and number come from separate child
        // elements. A dotted quarter at 60 arrives as beat unit "quarter", one dot and per-minute
        // "60".
        reader.m_directionType.beatUnit = reader.m_metronome.beatUnit;
        reader.m_directionType.beatUnitDots = reader.m_metronome.dots;
        reader.m_directionType.perMinute = reader.m_metronome.perMinute;
    }
    static void startDashes(R &reader, const E &event)
    {
        reader.m_directionType.dashes = MxmlDashesRecord();
        // The element's name stands in as the type until the type attribute replaces it, so dashes
        // without that attribute still leave a value.
        reader.m_directionType.dashes.type = nameOf(event);
    }
    static void soundTempo(R &reader, const E &event)
    {
        // A tempo is kept beside the direction types, under a counter of its own, so several
        // sounds in one direction do not overwrite each other.
        MxmlSoundRecord sound;
        sound.name = QStringLiteral("tempo");
        sound.value.value = valueOf(event);
        reader.m_direction.sounds.insert(reader.m_soundCounter++, sound);
    }
    static void startBarline(R &reader, const E &)
    {
        reader.m_pendingBarline = MxmlBarlineRecord();
        reader.m_barlineAttached = false;
    }
    static void chordMember(R &reader, const E &)
    {
        // A chord element marks its note as a further member of a chord. Both links start at -1,
        // which is no valid index.
        reader.m_element.isChord = true;
        reader.m_element.chordBase = -1;
        reader.m_element.chordNext = -1;
    }
    static void endGrace(R &reader, const E &)
    {
        // The slash attribute comes between the start and the end of the grace element, so it is
        // only known here. Its holder is cleared at the start, which keeps the slash of an earlier
        // grace note from carrying over.
        reader.m_element.grace = true;
        reader.m_element.graceSlash = reader.m_graceSlash;
    }
    static void startRest(R &reader, const E &)
    {
        // A rest is taken as an ordinary one until its measure attribute says otherwise. Of rest
        // and measureRest just one is set at a time.
        reader.m_element.rest = true;
        reader.m_element.measureRest = false;
    }
    static void restMeasure(R &reader, const E &event)
    {
        // measure="no" is an ordinary rest.
        if (event.value == QLatin1String("yes")) {
            // Both flags change together, turning the ordinary rest set by startRest() into a rest
            // for the whole measure.
            reader.m_element.rest = false;
            reader.m_element.measureRest = true;
        } else if (event.value == QLatin1String("no")) {
            // An explicit "no" is recorded apart from a missing attribute: both leave an ordinary
            // rest, but only the first sets this flag.
            reader.m_element.restOfItsValue = true;
        }
    }
    static void lyricText(R &reader, const E &event)
    {
        // Syllables split by elision are joined.
        join(reader, reader.m_lyric.text, QLatin1Char(' '), event, true);
    }
    static void startBeam(R &reader, const E &event)
    {
        // The record is made anew and gets its value in the same step, because this start event
        // waits for the element's text. The number attribute is added after it.
        reader.m_beam = MxmlBeamRecord();
        reader.m_beam.value = valueOf(event);
    }
    // A new list of ornaments or articulations.
    template <auto List, auto Counter> static void startList(R &reader, const E &)
    {
        (reader.*List).clear();
        // The counter supplies the keys of the list, so it has to go back to 0 whenever the list
        // is emptied.
        reader.*Counter = 0;
    }
    // A new ornament or articulation, named after its element.
    template <auto Record> static void startNamed(R &reader, const E &event)
    {
        // Clearing comes first: type and placement are optional attributes, and those of the
        // previous ornament or articulation would otherwise stay on the new one.
        clear<Record>(reader, event);
        (reader.*Record).name = nameOf(event);
    }
    static void startTremolo(R &reader, const E &event)
    {
        // Unlike the other ornaments, a tremolo has text of its own, which goes into the value,
        // while the name tells what kind of ornament it is.
        reader.m_ornament = MxmlOrnamentRecord();
        reader.m_ornament.value = valueOf(event);
        reader.m_ornament.name = MxmlValue(QStringLiteral("tremolo"), event.line, event.column);
    }
    static void fermata(R &reader, const E &event)
    {
        // The field is never left empty by a fermata: an empty element stores its name "fermata",
        // and one with the text "angled" stores "angled".
        reader.m_notations.fermata.fermata = event.value.isEmpty() ? nameOf(event) : valueOf(event);
    }

    // The stores, and each key's code: its store's place among them.
    struct Keys
    {
        // The two containers must grow in step, since a code is nothing but an index into the
        // stores.
        QVector<KeyStore> stores;
        QHash<QString, int> codes;
    };
    static const Keys &keys();
};

// Every key the reader understands, each with its store. A key is the event
// key without the root element's name in front.
const mxmlTo3D_class::Stores::Keys &mxmlTo3D_class::Stores::keys()
{
    // Built once, on the first call, and shared by every reader from then on. The language
    // guarantees that this initialization runs only once even if several threads arrive together.
    static const Keys all = [] {
        Keys k;
        constexpr bool before = true;
        auto add = [&k](const QString &key, KeyStore::Store store, bool actsBeforeText = false,
                        Tally tally = Tally::Nothing) {
            // The size is read before the store is appended, so it is the index that store is
            // about to get: the first key becomes "score-partwise(:start:)" with code 0, the next
            // has code 1. As the root's name is part of every key, a document with another root
            // finds no codes here. A key added twice would answer with its later store.
            k.codes.insert(QStringLiteral("score-partwise") + key, k.stores.size());
            k.stores.append(KeyStore{store, actsBeforeText, tally});
        };
        auto l = [](const char *text) { return QString::fromLatin1(text); };
        using M = Model3D;

        // The root's start changes nothing, yet it has an entry so that it is a known key and acts
        // before any text.
        add(l("(:start:)"), nothing, before);
        add(l("(:end:)"), handOverParts);
        add(l(";movement-title(:start:)"), value<&R::m_model, &M::movementTitle>);
        add(l(";work;work-title(:start:)"), value<&R::m_model, &M::workTitle>);
        add(l(";identification;creator(:start:)"), creator);
        const QString page = l(";defaults;page-layout");
        add(page + l(";page-height(:start:)"), value<&R::m_model, &M::pageHeight>);
        add(page + l(";page-width(:start:)"), value<&R::m_model, &M::pageWidth>);
        // All page-margins elements write to the same fields, so if a file gives separate ones for
        // odd and even pages, the later ones replace the earlier.
        add(page + l(";page-margins(:attr:type)"), value<&R::m_model, &M::pageMarginsType>);
        add(page + l(";page-margins;left-margin(:start:)"), value<&R::m_model, &M::leftMargin>);
        add(page + l(";page-margins;right-margin(:start:)"), value<&R::m_model, &M::rightMargin>);
        add(page + l(";page-margins;top-margin(:start:)"), value<&R::m_model, &M::topMargin>);
        add(page + l(";page-margins;bottom-margin(:start:)"), value<&R::m_model, &M::bottomMargin>);
        add(l(";credit(:start:)"), clear<&R::m_credit>, before);
        add(l(";credit(:attr:page)"), value<&R::m_credit, &MxmlCreditRecord::page>);
        add(l(";credit;credit-type(:start:)"), value<&R::m_credit, &MxmlCreditRecord::creditType>);
        // The words wait for their text, as the store needs it. They have a tally of their own
        // because their length is checked by the credit's type and they are not counted as
        // floating texts.
        add(l(";credit;credit-words(:start:)"), creditWords, false, Tally::Credit);
        add(l(";credit(:end:)"), commitCredit);

        using SP = MxmlScorePartRecord;
        const QString scorePart = l(";part-list;score-part");
        add(l(";part-list(:start:)"), startPartList, before);
        add(scorePart + l("(:start:)"), clear<&R::m_scorePart>, before, Tally::ScorePart);
        add(scorePart + l("(:attr:id)"), value<&R::m_scorePart, &SP::id>);
        add(scorePart + l(";part-name(:start:)"), value<&R::m_scorePart, &SP::partName>);
        add(scorePart + l(";part-abbreviation(:start:)"), value<&R::m_scorePart, &SP::partAbbreviation>);
        // A score part has one field each for the instrument's name and sound, so with several
        // instruments in a part the last one's stay.
        add(scorePart + l(";score-instrument;instrument-name(:start:)"),
            value<&R::m_scorePart, &SP::instrumentName>);
        add(scorePart + l(";score-instrument;instrument-sound(:start:)"),
            value<&R::m_scorePart, &SP::instrumentSound>);
        add(scorePart + l("(:end:)"), commitScorePart);

        // Starting a part takes more than clearing one field, so the entry calls the reader's own
        // method through a lambda. It has no captures and therefore converts to the plain pointer
        // a store is.
        add(
            l(";part(:start:)"), [](R &r, const E &) { r.startPart(); }, before, Tally::Part);
        add(l(";part(:attr:id)"), value<&R::m_part, &MxmlPartRecord::id>);
        add(l(";part(:end:)"), [](R &r, const E &) { r.commitPart(); });
        const QString measure = l(";part;measure");
        add(
            measure + l("(:start:)"), [](R &r, const E &) { r.startMeasure(); }, before, Tally::Measure);
        add(measure + l("(:attr:number)"), value<&R::m_measure, &MxmlMeasureRecord::number>);
        add(measure + l("(:end:)"), [](R &r, const E &e) { r.commitMeasure(e); });
        // Only the element itself is acted on. Its duration has no key in this table, so codeOf()
        // answers -1 for it.
        add(
            measure + l(";backup(:start:)"), [](R &r, const E &) { r.startBackup(); }, before);
        add(measure + l(";print;system-layout;top-system-distance(:start:)"),
            value<&R::m_model, &M::topSystemDistance>);

        using A = MxmlAttributesRecord;
        using K = MxmlKeyRecord;
        const QString attributes = measure + l(";attributes");
        add(attributes + l(";divisions(:start:)"), value<&R::m_attributes, &A::divisions>);
        // The key is emptied before its content arrives, so steps of an earlier key do not mix
        // with a new one; a second key in the same attributes element replaces the first.
        add(attributes + l(";key(:start:)"), clear<&R::m_attributes, &A::key>, before, Tally::Key);
        add(attributes + l(";key;fifths(:start:)"), value<&R::m_attributes, &A::key, &K::fifths>);
        add(attributes + l(";key;mode(:start:)"), value<&R::m_attributes, &A::key, &K::mode>);
        add(attributes + l(";key(:Comment:)"), value<&R::m_attributes, &A::key, &K::keyComment>);
        add(attributes + l(";key;key-step(:start:)"), addKeyStep);
        add(attributes + l(";key;key-alter(:start:)"), lastKeyStep<&MxmlKeyStepRecord::alter>);
        add(attributes + l(";key;key-accidental(:start:)"), lastKeyStep<&MxmlKeyStepRecord::accidental>);
        // The comment is evaluated at the end of the key, when fifths, mode and steps have been
        // stored, wherever in the element it stood.
        add(attributes + l(";key(:end:)"),
            [](R &r, const E &) { r.readKeyComment(r.m_attributes.key.keyComment.text); });
        add(attributes + l(";time;beats(:start:)"), value<&R::m_attributes, &A::beats>);
        add(attributes + l(";time;beat-type(:start:)"), value<&R::m_attributes, &A::beatType>);
        add(attributes + l(";measure-style;measure-repeat(:start:)"),
            value<&R::m_attributes, &A::measureRepeatText>);
        add(attributes + l(";measure-style;measure-repeat(:attr:type)"),
            value<&R::m_attributes, &A::measureRepeatType>);
        add(attributes + l(";staves(:start:)"), value<&R::m_attributes, &A::staves>);
        using T = MxmlTripleRecord;
        add(attributes + l(";clef(:start:)"), startClef, before);
        // From here to the end event the clef lives in m_clef alone; the attributes record sees it
        // only once it is complete.
        add(attributes + l(";clef(:attr:number)"), value<&R::m_clef, &T::first>);
        add(attributes + l(";clef;sign(:start:)"), value<&R::m_clef, &T::second>);
        add(attributes + l(";clef;line(:start:)"), value<&R::m_clef, &T::third>);
        add(attributes + l(";clef(:end:)"), commitClef);
        using SD = MxmlStaffDetailsRecord;
        add(attributes + l(";staff-details(:start:)"), clear<&R::m_staffDetails>, before);
        add(attributes + l(";staff-details(:attr:number)"), value<&R::m_staffDetails, &SD::number>);
        add(attributes + l(";staff-details;staff-lines(:start:)"), value<&R::m_staffDetails, &SD::lines>);
        add(attributes + l(";staff-details(:end:)"), commitStaffDetails);

        using D = ExportDirectionSet;
        using MR = MxmlMetronomeRecord;
        const QString direction = measure + l(";direction");
        const QString type = direction + l(";direction-type");
        // Each direction type makes its own text, wedge, dynamic or tempo,
        // however many a direction holds.
        add(direction + l("(:start:)"), startDirection, before);
        add(direction + l("(:attr:placement)"), value<&R::m_direction, &MxmlDirectionRecord::placement>);
        add(type + l("(:start:)"), startDirectionType, before, Tally::Mark);
        // A sign is held in its own field from start to end and reaches the direction type only at
        // the end event. The segno and the dynamics below work the same way.
        add(type + l(";coda(:start:)"), name<&R::m_coda>, before);
        add(type + l(";coda(:end:)"), [](R &r, const E &) { r.m_directionType.coda = r.m_coda; });
        add(type + l(";segno(:start:)"), name<&R::m_segno>, before);
        add(type + l(";segno(:end:)"), [](R &r, const E &) { r.m_directionType.segno = r.m_segno; });
        add(type + l(";words(:start:)"), words, false, Tally::Text);
        add(type + l(";words(:attr:default-x)"), value<&R::m_directionType, &D::wordsDefaultX>);
        add(type + l(";words(:attr:default-y)"), value<&R::m_directionType, &D::wordsDefaultY>);
        add(type + l(";words(:attr:valign)"), value<&R::m_directionType, &D::wordsValign>);
        add(type + l(";words(:end:)"), nothing);
        add(type + l(";wedge(:start:)"), startWedge, before);
        // The path has three steps because the wedge's type is itself a pair whose value is the
        // part filled here.
        add(type + l(";wedge(:attr:type)"),
            value<&R::m_directionType, &D::wedgeType, &ExportValuePair::value>);
        add(type + l(";wedge(:attr:number)"), value<&R::m_directionType, &D::wedgeNumber>);
        add(type + l(";wedge(:end:)"), endWedge);
        // These ten marks are the dynamics that are read. Another one has no key, so its events
        // have no store and leave the direction type without a dynamic.
        for (const char *mark : {"p", "pp", "ppp", "f", "ff", "fff", "mp", "mf", "sfp", "sfz"}) {
            const QString dynamics = type + l(";dynamics;") + l(mark);
            add(dynamics + l("(:start:)"), name<&R::m_dynamics>, before);
            add(dynamics + l("(:end:)"),
                [](R &r, const E &) { r.m_directionType.dynamics.value = r.m_dynamics; });
        }
        add(type + l(";metronome(:start:)"), clear<&R::m_metronome>, before);
        add(type + l(";metronome;beat-unit(:start:)"), value<&R::m_metronome, &MR::beatUnit>);
        // Each dot is an empty element, so counting its end events gives their number: two of them
        // leave 2.
        add(type + l(";metronome;beat-unit-dot(:end:)"), [](R &r, const E &) { ++r.m_metronome.dots; });
        add(type + l(";metronome;per-minute(:start:)"), value<&R::m_metronome, &MR::perMinute>);
        add(type + l(";metronome(:end:)"), endMetronome);
        add(type + l(";dashes(:start:)"), startDashes, before);
        add(type + l(";dashes(:attr:type)"), value<&R::m_directionType, &D::dashes, &MxmlDashesRecord::type>);
        add(type + l(";dashes(:attr:number)"),
            value<&R::m_directionType, &D::dashes, &MxmlDashesRecord::number>);
        add(type + l(";dashes(:end:)"), nothing);
        // The finished set is copied under the next number, which keeps the order of the file.
        // This has to happen before the next direction type starts, as that one resets the set.
        add(type + l("(:end:)"), [](R &r, const E &) {
            r.m_direction.directionTypes.insert(r.m_directionTypeCounter++, r.m_directionType);
        });
        // Only the tempo attribute of a sound has a key. It counts as a mark towards the limits,
        // just as a direction type does.
        add(direction + l(";sound(:attr:tempo)"), soundTempo, false, Tally::Mark);
        add(direction + l(";staff(:start:)"), value<&R::m_direction, &MxmlDirectionRecord::staff>);
        add(direction + l("(:end:)"), [](R &r, const E &) { r.commitDirection(); });

        using B = MxmlBarlineRecord;
        const QString barline = measure + l(";barline");
        add(barline + l("(:start:)"), startBarline, before);
        add(barline + l("(:attr:location)"), value<&R::m_pendingBarline, &B::location>);
        add(barline + l(";bar-style(:start:)"),
            value<&R::m_pendingBarline, &B::barStyle, &ExportValuePair::value>);
        // Barline has no end key: the record fills up in m_pendingBarline and stays there, with
        // m_barlineAttached cleared at the start, rather than being stored by an event of its own.
        add(barline + l(";repeat(:attr:direction)"), value<&R::m_pendingBarline, &B::repeatDirection>);
        add(barline + l(";ending(:attr:number)"), value<&R::m_pendingBarline, &B::endingNumber>);
        add(barline + l(";ending(:attr:type)"), value<&R::m_pendingBarline, &B::endingType>);

        using N = ExportElementRecord;
        using TM = MxmlTimeModificationRecord;
        using L = MxmlLyricRecord;
        const QString note = measure + l(";note");
        add(
            note + l("(:start:)"), [](R &r, const E &) { r.startElement(); }, before, Tally::Note);
        add(note + l("(:attr:print-object)"), value<&R::m_element, &N::printObject>);
        // Kept as a key without effect; the flag is set by the end event.
        add(note + l(";chord(:start:)"), nothing, before);
        add(note + l(";chord(:end:)"), chordMember);
        add(note + l(";grace(:start:)"), clear<&R::m_graceSlash>, before);
        add(note + l(";grace(:attr:slash)"), value<&R::m_graceSlash>);
        add(note + l(";grace(:end:)"), endGrace);
        add(note + l(";pitch(:start:)"), clear<&R::m_pitch>, before);
        add(note + l(";pitch;step(:start:)"), value<&R::m_pitch, &T::first>);
        add(note + l(";pitch;alter(:start:)"), value<&R::m_pitch, &T::second>);
        add(note + l(";pitch;octave(:start:)"), value<&R::m_pitch, &T::third>);
        // Step, alteration and octave are gathered apart and handed to the note as a whole, so a
        // note without a pitch element is not given the pitch of the one before.
        add(note + l(";pitch(:end:)"), [](R &r, const E &) { r.m_element.pitch = r.m_pitch; });
        add(note + l(";rest(:start:)"), startRest, before);
        add(note + l(";rest(:attr:measure)"), restMeasure);
        add(note + l(";duration(:start:)"), value<&R::m_element, &N::duration>);
        // These types come from the note's own tie elements; those of tied, under notations, are
        // collected in a separate field.
        add(note + l(";tie(:attr:type)"), addTie<&R::m_element, &N::tie>);
        add(note + l(";voice(:start:)"), value<&R::m_element, &N::voice>);
        add(note + l(";type(:start:)"), value<&R::m_element, &N::type>);
        // As with the metronome, dots are counted by their end events, so a double-dotted note has
        // 2.
        add(note + l(";dot(:end:)"), [](R &r, const E &) { ++r.m_element.dots; });
        add(note + l(";accidental(:start:)"), value<&R::m_element, &N::accidental>);
        add(note + l(";staff(:start:)"), value<&R::m_element, &N::staff>);
        add(note + l(";time-modification(:start:)"), clear<&R::m_timeModification>, before);
        add(note + l(";time-modification;actual-notes(:start:)"),
            value<&R::m_timeModification, &TM::actualNotes>);
        add(note + l(";time-modification;normal-notes(:start:)"),
            value<&R::m_timeModification, &TM::normalNotes>);
        // Copied only when complete, so 3 actual notes in the time of 2 normal ones reach the note
        // together.
        add(note + l(";time-modification(:end:)"),
            [](R &r, const E &) { r.m_element.timeModification = r.m_timeModification; });
        add(note + l(";lyric(:start:)"), clear<&R::m_lyric>, before, Tally::Mark);
        add(note + l(";lyric(:attr:number)"), value<&R::m_lyric, &L::number>);
        // Of syllables joined by elision the last tells whether the word
        // goes on after them.
        add(note + l(";lyric;syllabic(:start:)"), value<&R::m_lyric, &L::syllabic>);
        add(note + l(";lyric;text(:start:)"), lyricText);
        // The counter is the key, not the lyric's number: lyrics without a number, or with the
        // same one, are all kept in document order.
        add(note + l(";lyric(:end:)"),
            [](R &r, const E &) { r.m_element.lyrics.insert(r.m_lyricCounter++, r.m_lyric); });
        add(note + l(";beam(:start:)"), startBeam);
        add(note + l(";beam(:attr:number)"), value<&R::m_beam, &MxmlBeamRecord::number>);
        add(note + l(";beam(:end:)"),
            [](R &r, const E &) { r.m_element.beams.insert(r.m_beamCounter++, r.m_beam); });
        // This runs after the end events of everything inside the note, so pitch, lyrics, beams
        // and notations have been copied into m_element by then.
        add(note + l("(:end:)"), [](R &r, const E &e) { r.commitNote(e); });

        using S = MxmlSlurRecord;
        using TU = MxmlTupletRecord;
        using O = MxmlOrnamentRecord;
        using AR = MxmlArticulationRecord;
        const QString notations = note + l(";notations");
        add(notations + l("(:start:)"), clear<&R::m_notations>, before);
        // Both a tied that stops and one that starts on the same note end up in this one field,
        // through the same joining as for tie.
        add(notations + l(";tied(:attr:type)"), addTie<&R::m_notations, &MxmlNotationsRecord::tied>);
        add(notations + l(";slur(:start:)"), clear<&R::m_slur>, before);
        add(notations + l(";slur(:attr:type)"), value<&R::m_slur, &S::type>);
        add(notations + l(";slur(:attr:number)"), value<&R::m_slur, &S::number>);
        add(notations + l(";slur(:attr:placement)"), value<&R::m_slur, &S::placement>);
        // Slurs are keyed by their order, as two on the same note may well carry the same number,
        // one ending and one beginning.
        add(notations + l(";slur(:end:)"),
            [](R &r, const E &) { r.m_notations.slurs.insert(r.m_slurCounter++, r.m_slur); });
        add(notations + l(";tuplet(:start:)"), clear<&R::m_tuplet>, before);
        add(notations + l(";tuplet(:attr:type)"), value<&R::m_tuplet, &TU::type>);
        add(notations + l(";tuplet(:attr:number)"), value<&R::m_tuplet, &TU::number>);
        add(notations + l(";tuplet;tuplet-actual;tuplet-type(:start:)"),
            value<&R::m_tuplet, &TU::actualType>);
        add(notations + l(";tuplet;tuplet-actual;tuplet-number(:start:)"),
            value<&R::m_tuplet, &TU::actualNumber>);
        add(notations + l(";tuplet;tuplet-normal;tuplet-type(:start:)"),
            value<&R::m_tuplet, &TU::normalType>);
        add(notations + l(";tuplet;tuplet-normal;tuplet-number(:start:)"),
            value<&R::m_tuplet, &TU::normalNumber>);
        add(notations + l(";tuplet(:end:)"), [](R &r, const E &) { r.commitTuplet(); });
        add(notations + l(";ornaments(:start:)"), startList<&R::m_ornaments, &R::m_ornamentCounter>, before);
        // One store shared by the five plain ornaments and the tremolo, which all collect in
        // m_ornament and differ only in how they start.
        auto ornamentEnd = [](R &r, const E &) { r.m_ornaments.insert(r.m_ornamentCounter++, r.m_ornament); };
        for (const char *ornament : {"mordent", "inverted-mordent", "trill-mark", "turn", "inverted-turn"}) {
            const QString base = notations + l(";ornaments;") + l(ornament);
            add(base + l("(:start:)"), startNamed<&R::m_ornament>, before);
            add(base + l("(:attr:type)"), value<&R::m_ornament, &O::type>);
            add(base + l("(:attr:placement)"), value<&R::m_ornament, &O::placement>);
            add(base + l("(:end:)"), ornamentEnd);
        }
        // Not marked as acting before its text, in contrast to the ornaments above: the store
        // copies the text, which would still be missing.
        add(notations + l(";ornaments;tremolo(:start:)"), startTremolo);
        add(notations + l(";ornaments;tremolo(:attr:type)"), value<&R::m_ornament, &O::type>);
        add(notations + l(";ornaments;tremolo(:end:)"), ornamentEnd);
        // The list goes over as a whole when the ornaments element closes; until then it exists
        // only in the working list.
        add(notations + l(";ornaments(:end:)"),
            [](R &r, const E &) { r.m_notations.ornaments = r.m_ornaments; });
        add(notations + l(";articulations(:start:)"),
            startList<&R::m_articulations, &R::m_articulationCounter>, before);
        for (const char *articulation :
             {"accent", "staccato", "tenuto", "strong-accent", "staccatissimo", "breath-mark"}) {
            const QString base = notations + l(";articulations;") + l(articulation);
            add(base + l("(:start:)"), startNamed<&R::m_articulation>, before);
            add(base + l("(:attr:type)"), value<&R::m_articulation, &AR::type>);
            add(base + l("(:attr:placement)"), value<&R::m_articulation, &AR::placement>);
            add(base + l("(:end:)"), [](R &r, const E &) {
                r.m_articulations.insert(r.m_articulationCounter++, r.m_articulation);
            });
        }
        add(notations + l(";articulations(:end:)"),
            [](R &r, const E &) { r.m_notations.articulations = r.m_articulations; });
        // Waits for the text, because the store decides by it whether the element is empty.
        add(notations + l(";fermata(:start:)"), fermata);
        add(notations + l(";fermata(:attr:type)"),
            value<&R::m_notations, &MxmlNotationsRecord::fermata, &MxmlFermataRecord::type>);
        // An arpeggiate has no text to wait for. Its name marks that it is there, and the
        // direction attribute, if any, is added beside it.
        add(notations + l(";arpeggiate(:start:)"),
            name<&R::m_notations, &MxmlNotationsRecord::arpeggiate, &MxmlArpeggiateRecord::arpeggiate>,
            before);
        add(notations + l(";arpeggiate(:attr:direction)"),
            value<&R::m_notations, &MxmlNotationsRecord::arpeggiate, &MxmlArpeggiateRecord::direction>);
        // The last step of a chain of copies: ornament into list, list into notations, notations
        // into note. Each has to be finished before the one that contains it ends.
        add(notations + l("(:end:)"), [](R &r, const E &) { r.m_element.notations = r.m_notations; });
        return k;
    }();
    return all;
}

mxmlTo3D_class::mxmlTo3D_class(const Model3D &model, mxmlCommon_class *common)
    : m_model(model), m_common(common)
{
    // The working records are set up for a part before the first event, so that run() also finds
    // them in order when no event was taken at all.
    startPart();
}

int mxmlTo3D_class::codeOf(const QString &key)
{
    // Gives -1 for a key without a store. The caller has to sort that out, as readsText() and
    // take() use the code directly as an index.
    return Stores::keys().codes.value(key, -1);
}

bool mxmlTo3D_class::readsText(int code) const
{
    // True asks the caller to read the element's text before passing the event on; false lets a
    // pure start event act at once.
    return !Stores::keys().stores.at(code).actsBeforeText;
}

void mxmlTo3D_class::take(int code, const XmlFlatEvent &event)
{
    // Counting comes before storing, so the event that breaks a limit is not stored itself. Once a
    // refusal is set, later events are neither counted nor stored, which stops the records from
    // growing and preserves the first reason. The refusal may also come from a store, as join()
    // sets one.
    const KeyStore &store = Stores::keys().stores.at(code);
    if (m_limitRefusal.isEmpty() && countWithinLimits(store.tally, event))
        store.store(*this, event);
}

bool mxmlTo3D_class::countWithinLimits(Tally tally, const XmlFlatEvent &event)
{
    // The tally says what the event adds to the score, not what it is: a lyric, a tempo and a
    // direction type are one mark each, and a key is eight, so 100 keys add 800 marks.
    switch (tally) {
    case Tally::ScorePart:
        ++m_scorePartsSeen;
        break;
    case Tally::Part:
        ++m_partsSeen;
        break;
    case Tally::Measure:
        // Measures are counted over all parts: two parts of 50 measures make 100.
        ++m_seen.barGroups;
        break;
    case Tally::Note:
        ++m_seen.musicXmlNotes;
        break;
    case Tally::Mark:
        ++m_seen.marks;
        break;
    case Tally::Key:
        // Drawn on each staff of its part where it changes: the widest
        // western key, and the change itself.
        m_seen.marks += 8;
        break;
    case Tally::Text:
        ++m_seen.floatingTexts;
        break;
    // Credits add to no count of their own here, but their characters are still added below.
    case Tally::Credit:
    case Tally::Nothing:
        break;
    }
    // This runs for every event taken, attributes and keys without a tally included, so a large
    // amount of text is noticed wherever it stands.
    m_seen.addText(event.value);
    using Limits = ReaderLimits;
    // A part has a staff at least, and each of its measures a bar; each
    // note becomes a chord and a note.
    const Limits::ScoreCounts &counts = m_seen;
    // Parts and listed score parts are counted separately, since a file may hold many of one and
    // few of the other; the larger number goes into the message. Reaching the limit already
    // refuses. Then comes the length of this one text, and last the totals of the whole score
    // against the characters read.
    if (m_partsSeen >= Limits::staffLimit || m_scorePartsSeen >= Limits::staffLimit)
        m_limitRefusal = Limits::tooManyStaves(std::max(m_partsSeen, m_scorePartsSeen));
    else if (event.value.size() > TextLimit::maxLength && (tally != Tally::Credit || held(m_credit)))
        m_limitRefusal = Limits::textTooLong(event.value.size());
    else
        m_limitRefusal = Limits::checkScore(counts, m_charactersRead);
    // The refusal was empty when take() called, so an empty one now means that this event passed
    // all the checks.
    return m_limitRefusal.isEmpty();
}

} // namespace NObjects
