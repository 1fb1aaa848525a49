#include "interchange/mxmlto3d_class.h"

#include <QHash>

#include "fileformat/readerlimits.h"

namespace NObjects {

// Every key the reader understands, one action each. A key is the event
// key without the root element's name in front.
enum mxmlTo3D_class::Action : int {
    RootStart,
    RootEnd,
    MovementTitle,
    WorkTitle,
    CreatorStart,
    PageHeight,
    PageWidth,
    PageMarginsType,
    LeftMargin,
    RightMargin,
    TopMargin,
    BottomMargin,
    CreditStart,
    CreditPage,
    CreditType,
    CreditWords,
    CreditEnd,
    PartListStart,
    ScorePartStart,
    ScorePartId,
    PartName,
    PartAbbreviation,
    InstrumentName,
    InstrumentSound,
    ScorePartEnd,
    PartStart,
    PartId,
    PartEnd,
    MeasureStart,
    MeasureNumber,
    MeasureEnd,
    TopSystemDistance,
    Divisions,
    KeyStart,
    Fifths,
    Mode,
    KeyComment,
    KeyStep,
    KeyAlter,
    KeyAccidental,
    KeyEnd,
    Beats,
    BeatType,
    MeasureRepeat,
    MeasureRepeatType,
    Staves,
    ClefStart,
    ClefNumber,
    ClefSign,
    ClefLine,
    ClefEnd,
    StaffDetailsStart,
    StaffDetailsNumber,
    StaffLines,
    StaffDetailsEnd,
    DirectionStart,
    DirectionPlacement,
    DirectionTypeStart,
    CodaStart,
    CodaEnd,
    SegnoStart,
    SegnoEnd,
    WordsStart,
    WordsDefaultX,
    WordsDefaultY,
    WordsValign,
    WordsEnd,
    WedgeStart,
    WedgeType,
    WedgeNumber,
    WedgeEnd,
    DynamicsMarkStart,
    DynamicsMarkEnd,
    MetronomeStart,
    BeatUnit,
    BeatUnitDot,
    PerMinute,
    MetronomeEnd,
    DashesStart,
    DashesType,
    DashesNumber,
    DashesEnd,
    DirectionTypeEnd,
    SoundTempo,
    DirectionStaff,
    DirectionEnd,
    BarlineStart,
    BarlineLocation,
    BarStyle,
    RepeatDirection,
    EndingNumber,
    EndingType,
    NoteStart,
    NotePrintObject,
    ChordStart,
    ChordEnd,
    GraceStart,
    GraceSlash,
    GraceEnd,
    PitchStart,
    Step,
    Alter,
    Octave,
    PitchEnd,
    RestStart,
    RestMeasure,
    Duration,
    TieType,
    Voice,
    Type,
    DotEnd,
    AccidentalValue,
    Staff,
    TimeModificationStart,
    ActualNotes,
    NormalNotes,
    TimeModificationEnd,
    LyricStart,
    LyricNumber,
    LyricText,
    LyricEnd,
    BeamStart,
    BeamNumber,
    BeamEnd,
    NoteEnd,
    NotationsStart,
    Tied,
    SlurStart,
    SlurType,
    SlurNumber,
    SlurPlacement,
    SlurEnd,
    TupletStart,
    TupletType,
    TupletNumber,
    TupletActualType,
    TupletActualNumber,
    TupletNormalType,
    TupletNormalNumber,
    TupletEnd,
    OrnamentsStart,
    OrnamentStart,
    OrnamentType,
    OrnamentPlacement,
    OrnamentEnd,
    TremoloStart,
    OrnamentsEnd,
    ArticulationsStart,
    ArticulationStart,
    ArticulationType,
    ArticulationPlacement,
    ArticulationEnd,
    ArticulationsEnd,
    FermataStart,
    FermataType,
    ArpeggiateStart,
    ArpeggiateDirection,
    NotationsEnd,
    NoAction
};

namespace {

using Action = mxmlTo3D_class::Action;

const QHash<QString, int> &readerKeys()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k;
        auto add = [&k](const char *key, int action) {
            k.insert(QStringLiteral("score-partwise") + QString::fromLatin1(key), action);
        };
        add("(:start:)", mxmlTo3D_class::RootStart);
        add("(:end:)", mxmlTo3D_class::RootEnd);
        add(";movement-title(:start:)", mxmlTo3D_class::MovementTitle);
        add(";work;work-title(:start:)", mxmlTo3D_class::WorkTitle);
        add(";identification;creator(:start:)", mxmlTo3D_class::CreatorStart);
        add(";defaults;page-layout;page-height(:start:)", mxmlTo3D_class::PageHeight);
        add(";defaults;page-layout;page-width(:start:)", mxmlTo3D_class::PageWidth);
        add(";defaults;page-layout;page-margins(:attr:type)", mxmlTo3D_class::PageMarginsType);
        add(";defaults;page-layout;page-margins;left-margin(:start:)", mxmlTo3D_class::LeftMargin);
        add(";defaults;page-layout;page-margins;right-margin(:start:)", mxmlTo3D_class::RightMargin);
        add(";defaults;page-layout;page-margins;top-margin(:start:)", mxmlTo3D_class::TopMargin);
        add(";defaults;page-layout;page-margins;bottom-margin(:start:)", mxmlTo3D_class::BottomMargin);
        add(";credit(:start:)", mxmlTo3D_class::CreditStart);
        add(";credit(:attr:page)", mxmlTo3D_class::CreditPage);
        add(";credit;credit-type(:start:)", mxmlTo3D_class::CreditType);
        add(";credit;credit-words(:start:)", mxmlTo3D_class::CreditWords);
        add(";credit(:end:)", mxmlTo3D_class::CreditEnd);
        add(";part-list(:start:)", mxmlTo3D_class::PartListStart);
        add(";part-list;score-part(:start:)", mxmlTo3D_class::ScorePartStart);
        add(";part-list;score-part(:attr:id)", mxmlTo3D_class::ScorePartId);
        add(";part-list;score-part;part-name(:start:)", mxmlTo3D_class::PartName);
        add(";part-list;score-part;part-abbreviation(:start:)", mxmlTo3D_class::PartAbbreviation);
        add(";part-list;score-part;score-instrument;instrument-name(:start:)",
            mxmlTo3D_class::InstrumentName);
        add(";part-list;score-part;score-instrument;instrument-sound(:start:)",
            mxmlTo3D_class::InstrumentSound);
        add(";part-list;score-part(:end:)", mxmlTo3D_class::ScorePartEnd);
        add(";part(:start:)", mxmlTo3D_class::PartStart);
        add(";part(:attr:id)", mxmlTo3D_class::PartId);
        add(";part(:end:)", mxmlTo3D_class::PartEnd);
        add(";part;measure(:start:)", mxmlTo3D_class::MeasureStart);
        add(";part;measure(:attr:number)", mxmlTo3D_class::MeasureNumber);
        add(";part;measure(:end:)", mxmlTo3D_class::MeasureEnd);
        add(";part;measure;print;system-layout;top-system-distance(:start:)",
            mxmlTo3D_class::TopSystemDistance);
        add(";part;measure;attributes;divisions(:start:)", mxmlTo3D_class::Divisions);
        add(";part;measure;attributes;key(:start:)", mxmlTo3D_class::KeyStart);
        add(";part;measure;attributes;key;fifths(:start:)", mxmlTo3D_class::Fifths);
        add(";part;measure;attributes;key;mode(:start:)", mxmlTo3D_class::Mode);
        add(";part;measure;attributes;key(:Comment:)", mxmlTo3D_class::KeyComment);
        add(";part;measure;attributes;key;key-step(:start:)", mxmlTo3D_class::KeyStep);
        add(";part;measure;attributes;key;key-alter(:start:)", mxmlTo3D_class::KeyAlter);
        add(";part;measure;attributes;key;key-accidental(:start:)", mxmlTo3D_class::KeyAccidental);
        add(";part;measure;attributes;key(:end:)", mxmlTo3D_class::KeyEnd);
        add(";part;measure;attributes;time;beats(:start:)", mxmlTo3D_class::Beats);
        add(";part;measure;attributes;time;beat-type(:start:)", mxmlTo3D_class::BeatType);
        add(";part;measure;attributes;measure-style;measure-repeat(:start:)", mxmlTo3D_class::MeasureRepeat);
        add(";part;measure;attributes;measure-style;measure-repeat(:attr:type)",
            mxmlTo3D_class::MeasureRepeatType);
        add(";part;measure;attributes;staves(:start:)", mxmlTo3D_class::Staves);
        add(";part;measure;attributes;clef(:start:)", mxmlTo3D_class::ClefStart);
        add(";part;measure;attributes;clef(:attr:number)", mxmlTo3D_class::ClefNumber);
        add(";part;measure;attributes;clef;sign(:start:)", mxmlTo3D_class::ClefSign);
        add(";part;measure;attributes;clef;line(:start:)", mxmlTo3D_class::ClefLine);
        add(";part;measure;attributes;clef(:end:)", mxmlTo3D_class::ClefEnd);
        add(";part;measure;attributes;staff-details(:start:)", mxmlTo3D_class::StaffDetailsStart);
        add(";part;measure;attributes;staff-details(:attr:number)", mxmlTo3D_class::StaffDetailsNumber);
        add(";part;measure;attributes;staff-details;staff-lines(:start:)", mxmlTo3D_class::StaffLines);
        add(";part;measure;attributes;staff-details(:end:)", mxmlTo3D_class::StaffDetailsEnd);

        const QString d = QStringLiteral(";part;measure;direction");
        auto addD = [&](const char *key, int action) {
            add((d + QString::fromLatin1(key)).toLatin1().constData(), action);
        };
        addD("(:start:)", mxmlTo3D_class::DirectionStart);
        addD("(:attr:placement)", mxmlTo3D_class::DirectionPlacement);
        addD(";direction-type(:start:)", mxmlTo3D_class::DirectionTypeStart);
        addD(";direction-type;coda(:start:)", mxmlTo3D_class::CodaStart);
        addD(";direction-type;coda(:end:)", mxmlTo3D_class::CodaEnd);
        addD(";direction-type;segno(:start:)", mxmlTo3D_class::SegnoStart);
        addD(";direction-type;segno(:end:)", mxmlTo3D_class::SegnoEnd);
        addD(";direction-type;words(:start:)", mxmlTo3D_class::WordsStart);
        addD(";direction-type;words(:attr:default-x)", mxmlTo3D_class::WordsDefaultX);
        addD(";direction-type;words(:attr:default-y)", mxmlTo3D_class::WordsDefaultY);
        addD(";direction-type;words(:attr:valign)", mxmlTo3D_class::WordsValign);
        addD(";direction-type;words(:end:)", mxmlTo3D_class::WordsEnd);
        addD(";direction-type;wedge(:start:)", mxmlTo3D_class::WedgeStart);
        addD(";direction-type;wedge(:attr:type)", mxmlTo3D_class::WedgeType);
        addD(";direction-type;wedge(:attr:number)", mxmlTo3D_class::WedgeNumber);
        addD(";direction-type;wedge(:end:)", mxmlTo3D_class::WedgeEnd);
        for (const char *mark : {"p", "pp", "ppp", "f", "ff", "fff", "mp", "mf", "sfp", "sfz"}) {
            const QString base = QStringLiteral(";direction-type;dynamics;") + QString::fromLatin1(mark);
            addD((base + QStringLiteral("(:start:)")).toLatin1().constData(),
                 mxmlTo3D_class::DynamicsMarkStart);
            addD((base + QStringLiteral("(:end:)")).toLatin1().constData(), mxmlTo3D_class::DynamicsMarkEnd);
        }
        addD(";direction-type;metronome(:start:)", mxmlTo3D_class::MetronomeStart);
        addD(";direction-type;metronome;beat-unit(:start:)", mxmlTo3D_class::BeatUnit);
        addD(";direction-type;metronome;beat-unit-dot(:end:)", mxmlTo3D_class::BeatUnitDot);
        addD(";direction-type;metronome;per-minute(:start:)", mxmlTo3D_class::PerMinute);
        addD(";direction-type;metronome(:end:)", mxmlTo3D_class::MetronomeEnd);
        addD(";direction-type;dashes(:start:)", mxmlTo3D_class::DashesStart);
        addD(";direction-type;dashes(:attr:type)", mxmlTo3D_class::DashesType);
        addD(";direction-type;dashes(:attr:number)", mxmlTo3D_class::DashesNumber);
        addD(";direction-type;dashes(:end:)", mxmlTo3D_class::DashesEnd);
        addD(";direction-type(:end:)", mxmlTo3D_class::DirectionTypeEnd);
        addD(";sound(:attr:tempo)", mxmlTo3D_class::SoundTempo);
        addD(";staff(:start:)", mxmlTo3D_class::DirectionStaff);
        addD("(:end:)", mxmlTo3D_class::DirectionEnd);

        add(";part;measure;barline(:start:)", mxmlTo3D_class::BarlineStart);
        add(";part;measure;barline(:attr:location)", mxmlTo3D_class::BarlineLocation);
        add(";part;measure;barline;bar-style(:start:)", mxmlTo3D_class::BarStyle);
        add(";part;measure;barline;repeat(:attr:direction)", mxmlTo3D_class::RepeatDirection);
        add(";part;measure;barline;ending(:attr:number)", mxmlTo3D_class::EndingNumber);
        add(";part;measure;barline;ending(:attr:type)", mxmlTo3D_class::EndingType);

        const QString n = QStringLiteral(";part;measure;note");
        auto addN = [&](const char *key, int action) {
            add((n + QString::fromLatin1(key)).toLatin1().constData(), action);
        };
        addN("(:start:)", mxmlTo3D_class::NoteStart);
        addN("(:attr:print-object)", mxmlTo3D_class::NotePrintObject);
        addN(";chord(:start:)", mxmlTo3D_class::ChordStart);
        addN(";chord(:end:)", mxmlTo3D_class::ChordEnd);
        addN(";grace(:start:)", mxmlTo3D_class::GraceStart);
        addN(";grace(:attr:slash)", mxmlTo3D_class::GraceSlash);
        addN(";grace(:end:)", mxmlTo3D_class::GraceEnd);
        addN(";pitch(:start:)", mxmlTo3D_class::PitchStart);
        addN(";pitch;step(:start:)", mxmlTo3D_class::Step);
        addN(";pitch;alter(:start:)", mxmlTo3D_class::Alter);
        addN(";pitch;octave(:start:)", mxmlTo3D_class::Octave);
        addN(";pitch(:end:)", mxmlTo3D_class::PitchEnd);
        addN(";rest(:start:)", mxmlTo3D_class::RestStart);
        addN(";rest(:attr:measure)", mxmlTo3D_class::RestMeasure);
        addN(";duration(:start:)", mxmlTo3D_class::Duration);
        addN(";tie(:attr:type)", mxmlTo3D_class::TieType);
        addN(";voice(:start:)", mxmlTo3D_class::Voice);
        addN(";type(:start:)", mxmlTo3D_class::Type);
        addN(";dot(:end:)", mxmlTo3D_class::DotEnd);
        addN(";accidental(:start:)", mxmlTo3D_class::AccidentalValue);
        addN(";staff(:start:)", mxmlTo3D_class::Staff);
        addN(";time-modification(:start:)", mxmlTo3D_class::TimeModificationStart);
        addN(";time-modification;actual-notes(:start:)", mxmlTo3D_class::ActualNotes);
        addN(";time-modification;normal-notes(:start:)", mxmlTo3D_class::NormalNotes);
        addN(";time-modification(:end:)", mxmlTo3D_class::TimeModificationEnd);
        addN(";lyric(:start:)", mxmlTo3D_class::LyricStart);
        addN(";lyric(:attr:number)", mxmlTo3D_class::LyricNumber);
        addN(";lyric;text(:start:)", mxmlTo3D_class::LyricText);
        addN(";lyric(:end:)", mxmlTo3D_class::LyricEnd);
        addN(";beam(:start:)", mxmlTo3D_class::BeamStart);
        addN(";beam(:attr:number)", mxmlTo3D_class::BeamNumber);
        addN(";beam(:end:)", mxmlTo3D_class::BeamEnd);
        addN("(:end:)", mxmlTo3D_class::NoteEnd);

        const QString t = n + QStringLiteral(";notations");
        auto addT = [&](const QString &key, int action) { add((t + key).toLatin1().constData(), action); };
        addT(QStringLiteral("(:start:)"), mxmlTo3D_class::NotationsStart);
        addT(QStringLiteral(";tied(:attr:type)"), mxmlTo3D_class::Tied);
        addT(QStringLiteral(";slur(:start:)"), mxmlTo3D_class::SlurStart);
        addT(QStringLiteral(";slur(:attr:type)"), mxmlTo3D_class::SlurType);
        addT(QStringLiteral(";slur(:attr:number)"), mxmlTo3D_class::SlurNumber);
        addT(QStringLiteral(";slur(:attr:placement)"), mxmlTo3D_class::SlurPlacement);
        addT(QStringLiteral(";slur(:end:)"), mxmlTo3D_class::SlurEnd);
        addT(QStringLiteral(";tuplet(:start:)"), mxmlTo3D_class::TupletStart);
        addT(QStringLiteral(";tuplet(:attr:type)"), mxmlTo3D_class::TupletType);
        addT(QStringLiteral(";tuplet(:attr:number)"), mxmlTo3D_class::TupletNumber);
        addT(QStringLiteral(";tuplet;tuplet-actual;tuplet-type(:start:)"), mxmlTo3D_class::TupletActualType);
        addT(QStringLiteral(";tuplet;tuplet-actual;tuplet-number(:start:)"),
             mxmlTo3D_class::TupletActualNumber);
        addT(QStringLiteral(";tuplet;tuplet-normal;tuplet-type(:start:)"), mxmlTo3D_class::TupletNormalType);
        addT(QStringLiteral(";tuplet;tuplet-normal;tuplet-number(:start:)"),
             mxmlTo3D_class::TupletNormalNumber);
        addT(QStringLiteral(";tuplet(:end:)"), mxmlTo3D_class::TupletEnd);
        addT(QStringLiteral(";ornaments(:start:)"), mxmlTo3D_class::OrnamentsStart);
        for (const char *ornament : {"mordent", "inverted-mordent", "trill-mark", "turn", "inverted-turn"}) {
            const QString base = QStringLiteral(";ornaments;") + QString::fromLatin1(ornament);
            addT(base + QStringLiteral("(:start:)"), mxmlTo3D_class::OrnamentStart);
            addT(base + QStringLiteral("(:attr:type)"), mxmlTo3D_class::OrnamentType);
            addT(base + QStringLiteral("(:attr:placement)"), mxmlTo3D_class::OrnamentPlacement);
            addT(base + QStringLiteral("(:end:)"), mxmlTo3D_class::OrnamentEnd);
        }
        addT(QStringLiteral(";ornaments;tremolo(:start:)"), mxmlTo3D_class::TremoloStart);
        addT(QStringLiteral(";ornaments;tremolo(:attr:type)"), mxmlTo3D_class::OrnamentType);
        addT(QStringLiteral(";ornaments;tremolo(:end:)"), mxmlTo3D_class::OrnamentEnd);
        addT(QStringLiteral(";ornaments(:end:)"), mxmlTo3D_class::OrnamentsEnd);
        addT(QStringLiteral(";articulations(:start:)"), mxmlTo3D_class::ArticulationsStart);
        for (const char *articulation :
             {"accent", "staccato", "tenuto", "strong-accent", "staccatissimo", "breath-mark"}) {
            const QString base = QStringLiteral(";articulations;") + QString::fromLatin1(articulation);
            addT(base + QStringLiteral("(:start:)"), mxmlTo3D_class::ArticulationStart);
            addT(base + QStringLiteral("(:attr:type)"), mxmlTo3D_class::ArticulationType);
            addT(base + QStringLiteral("(:attr:placement)"), mxmlTo3D_class::ArticulationPlacement);
            addT(base + QStringLiteral("(:end:)"), mxmlTo3D_class::ArticulationEnd);
        }
        addT(QStringLiteral(";articulations(:end:)"), mxmlTo3D_class::ArticulationsEnd);
        addT(QStringLiteral(";fermata(:start:)"), mxmlTo3D_class::FermataStart);
        addT(QStringLiteral(";fermata(:attr:type)"), mxmlTo3D_class::FermataType);
        addT(QStringLiteral(";arpeggiate(:start:)"), mxmlTo3D_class::ArpeggiateStart);
        addT(QStringLiteral(";arpeggiate(:attr:direction)"), mxmlTo3D_class::ArpeggiateDirection);
        addT(QStringLiteral("(:end:)"), mxmlTo3D_class::NotationsEnd);
        return k;
    }();
    return keys;
}

// The event's own value. An empty element gives an empty value; the keys
// that stand for an element by its name take the name themselves.
MxmlValue valueOf(const XmlFlatEvent &event)
{
    return MxmlValue(event.value, event.line, event.column);
}

MxmlValue nameOf(const XmlFlatEvent &event)
{
    return MxmlValue(event.name, event.line, event.column);
}

// A value the reader supplies itself.
MxmlValue byDefault(const QString &text)
{
    return MxmlValue(text, -1, -1);
}

} // namespace

mxmlTo3D_class::mxmlTo3D_class(const Model3D &model, mxmlCommon_class *common)
    : m_model(model), m_common(common)
{
    startPart();
}

int mxmlTo3D_class::codeOf(const QString &key)
{
    return readerKeys().value(key, -1);
}

// The start events that stand for their element alone: they act before
// the element's text is read, so that what follows them need not wait.
bool mxmlTo3D_class::readsText(int code) const
{
    switch (code) {
    case RootStart:
    case CreditStart:
    case PartListStart:
    case ScorePartStart:
    case PartStart:
    case MeasureStart:
    case KeyStart:
    case ClefStart:
    case StaffDetailsStart:
    case DirectionStart:
    case DirectionTypeStart:
    case CodaStart:
    case SegnoStart:
    case WedgeStart:
    case DynamicsMarkStart:
    case MetronomeStart:
    case DashesStart:
    case BarlineStart:
    case NoteStart:
    case ChordStart:
    case GraceStart:
    case PitchStart:
    case RestStart:
    case TimeModificationStart:
    case LyricStart:
    case NotationsStart:
    case SlurStart:
    case TupletStart:
    case OrnamentsStart:
    case OrnamentStart:
    case ArticulationsStart:
    case ArticulationStart:
    case ArpeggiateStart:
        return false;
    default:
        return true;
    }
}

void mxmlTo3D_class::take(int code, const XmlFlatEvent &event)
{
    if (m_limitRefusal.isEmpty() && countWithinLimits(code, event))
        perform(code, event);
}

bool mxmlTo3D_class::countWithinLimits(int code, const XmlFlatEvent &event)
{
    switch (code) {
    case ScorePartStart:
        ++m_scorePartsSeen;
        break;
    case PartStart:
        ++m_partsSeen;
        break;
    case MeasureStart:
        ++m_measuresSeen;
        break;
    case NoteStart:
        ++m_notesSeen;
        break;
    case LyricStart:
    case DirectionStart:
        ++m_marksSeen;
        break;
    default:
        break;
    }
    m_charactersSeen += event.value.size();
    using Limits = ReaderLimits;
    // A part has a staff at least, and each of its measures a bar.
    const qint64 work = m_measuresSeen * Limits::barCost.microseconds +
                        m_notesSeen * Limits::musicXmlNoteCost.microseconds +
                        m_marksSeen * Limits::markCost.microseconds +
                        m_charactersSeen * Limits::textCharacterCost.microseconds;
    if (m_partsSeen >= Limits::staffLimit || m_scorePartsSeen >= Limits::staffLimit)
        m_limitRefusal = Limits::tooManyStaves();
    else if (m_measuresSeen >= Limits::barLimit)
        m_limitRefusal = Limits::tooManyBars();
    else if (m_notesSeen >= Limits::musicXmlNoteLimit)
        m_limitRefusal = Limits::tooManyMusicXmlNotes();
    else if (m_marksSeen >= Limits::markLimit)
        m_limitRefusal = Limits::tooManyMarks();
    else if (event.value.size() >= Limits::textLengthLimit)
        m_limitRefusal = Limits::textTooLong();
    else if (m_charactersSeen >= Limits::textCharacterLimit)
        m_limitRefusal = Limits::tooManyTextCharacters();
    else if (work >= Limits::workBudgetUs)
        m_limitRefusal = Limits::tooLarge();
    return m_limitRefusal.isEmpty();
}

void mxmlTo3D_class::perform(int action, const XmlFlatEvent &event)
{
    const MxmlValue value = valueOf(event);
    switch (action) {
    // ---- header -------------------------------------------------------------
    case RootStart:
        break;
    case RootEnd:
        // Handed over, not shared: the passes after the reading change
        // every element, and a map still shared would copy them all first.
        m_model.parts.swap(m_partsRead);
        m_partsRead.clear();
        m_part = MxmlPartRecord();
        break;
    case MovementTitle:
        m_model.movementTitle = value;
        break;
    case WorkTitle:
        m_model.workTitle = value;
        break;
    case CreatorStart:
        for (const XmlFlatAttribute &attribute : event.attributes) {
            if (attribute.name != QLatin1String("type"))
                continue;
            if (attribute.value == QLatin1String("composer"))
                m_model.composer = value;
            else if (attribute.value == QLatin1String("lyricist"))
                m_model.lyricist = value;
        }
        break;
    case PageHeight:
        m_model.pageHeight = value;
        break;
    case PageWidth:
        m_model.pageWidth = value;
        break;
    case PageMarginsType:
        m_model.pageMarginsType = value;
        break;
    case LeftMargin:
        m_model.leftMargin = value;
        break;
    case RightMargin:
        m_model.rightMargin = value;
        break;
    case TopMargin:
        m_model.topMargin = value;
        break;
    case BottomMargin:
        m_model.bottomMargin = value;
        break;
    case CreditStart:
        m_credit = MxmlCreditRecord();
        break;
    case CreditPage:
        m_credit.page = value;
        break;
    case CreditType:
        m_credit.creditType = value;
        break;
    case CreditWords:
        // Credits written in several pieces keep them all, one per line.
        if (m_credit.creditWords.isEmpty())
            m_credit.creditWords = value;
        else if (!value.isEmpty())
            m_credit.creditWords.text += QLatin1Char('\n') + value.text;
        break;
    case CreditEnd:
        if (m_credit.page.isEmpty())
            m_credit.page.text = QStringLiteral("1");
        if (m_credit.page.text == QLatin1String("1"))
            m_model.credits.insert(m_creditNumber++, m_credit);
        break;
    case PartListStart:
        m_model.partList.clear();
        m_partListIndex = 0;
        break;
    case ScorePartStart:
        m_scorePart = MxmlScorePartRecord();
        break;
    case ScorePartId:
        m_scorePart.id = value;
        break;
    case PartName:
        m_scorePart.partName = value;
        break;
    case PartAbbreviation:
        m_scorePart.partAbbreviation = value;
        break;
    case InstrumentName:
        m_scorePart.instrumentName = value;
        break;
    case InstrumentSound:
        m_scorePart.instrumentSound = value;
        break;
    case ScorePartEnd: {
        MxmlScoreInstrumentRecord staff;
        staff.id = byDefault(QStringLiteral("1"));
        staff.lines = 5;
        m_scorePart.instruments.clear();
        m_scorePart.instruments.insert(0, staff);
        m_model.partList.insert(m_partListIndex++, m_scorePart);
        break;
    }
    // ---- parts and measures ---------------------------------------------------
    case PartStart:
        startPart();
        break;
    case PartId:
        m_part.id = value;
        break;
    case PartEnd:
        commitPart();
        break;
    case MeasureStart:
        startMeasure();
        break;
    case MeasureNumber:
        m_measure.number = value;
        break;
    case MeasureEnd:
        commitMeasure(event);
        break;
    case TopSystemDistance:
        m_model.topSystemDistance = value;
        break;
    // ---- attributes -----------------------------------------------------------
    case Divisions:
        m_attributes.divisions = value;
        break;
    case KeyStart:
        m_attributes.key = MxmlKeyRecord();
        break;
    case Fifths:
        m_attributes.key.fifths = value;
        break;
    case Mode:
        m_attributes.key.mode = value;
        break;
    case KeyComment:
        m_attributes.key.keyComment = value;
        break;
    case KeyStep: {
        MxmlKeyStepRecord step;
        step.step = value;
        m_attributes.key.steps.insert(m_attributes.key.steps.size(), step);
        break;
    }
    case KeyAlter:
        if (!m_attributes.key.steps.isEmpty())
            m_attributes.key.steps.last().alter = value;
        break;
    case KeyAccidental:
        if (!m_attributes.key.steps.isEmpty())
            m_attributes.key.steps.last().accidental = value;
        break;
    case KeyEnd:
        readKeyComment(m_attributes.key.keyComment.text);
        break;
    case Beats:
        m_attributes.beats = value;
        break;
    case BeatType:
        m_attributes.beatType = value;
        break;
    case MeasureRepeat:
        m_attributes.measureRepeatText = value;
        break;
    case MeasureRepeatType:
        m_attributes.measureRepeatType = value;
        break;
    case Staves:
        m_attributes.staves = value;
        break;
    case ClefStart:
        m_clef = MxmlTripleRecord();
        m_clef.first.line = m_clef.first.column = 0;
        break;
    case ClefNumber:
        m_clef.first = value;
        break;
    case ClefSign:
        m_clef.second = value;
        break;
    case ClefLine:
        m_clef.third = value;
        break;
    case ClefEnd:
        if (m_clef.first.isEmpty() && !m_clef.second.isEmpty() && !m_clef.third.isEmpty())
            m_clef.first = byDefault(QStringLiteral("1"));
        m_attributes.clefs.insert(m_clef.first.text.toInt(), m_clef);
        break;
    case StaffDetailsStart:
        m_staffDetails = MxmlStaffDetailsRecord();
        break;
    case StaffDetailsNumber:
        m_staffDetails.number = value;
        break;
    case StaffLines:
        m_staffDetails.lines = value;
        break;
    case StaffDetailsEnd:
        m_attributes.staffDetails.insert(m_staffDetails.number.text.toInt(), m_staffDetails);
        break;
    // ---- directions -----------------------------------------------------------
    case DirectionStart:
        m_direction = MxmlDirectionRecord();
        m_directionTypeCounter = 0;
        m_soundCounter = 0;
        m_directionsAttached = false;
        break;
    case DirectionPlacement:
        m_direction.placement = value;
        break;
    case DirectionTypeStart:
        m_directionType = ExportDirectionSet();
        m_directionType.name = nameOf(event);
        break;
    case CodaStart:
        m_coda = nameOf(event);
        break;
    case CodaEnd:
        m_directionType.coda = m_coda;
        break;
    case SegnoStart:
        m_segno = nameOf(event);
        break;
    case SegnoEnd:
        m_directionType.segno = m_segno;
        break;
    case WordsStart:
        m_directionType.wordsDefaultX = MxmlValue();
        m_directionType.wordsDefaultY = MxmlValue();
        m_directionType.wordsValign = MxmlValue();
        // Several words elements in one direction type read as one text.
        if (m_directionType.wordsText.isEmpty())
            m_directionType.wordsText = value;
        else if (!value.isEmpty())
            m_directionType.wordsText.text += QLatin1Char(' ') + value.text;
        break;
    case WordsDefaultX:
        m_directionType.wordsDefaultX = value;
        break;
    case WordsDefaultY:
        m_directionType.wordsDefaultY = value;
        break;
    case WordsValign:
        m_directionType.wordsValign = value;
        break;
    case WordsEnd:
        break;
    case WedgeStart:
        m_directionType.wedgeType.value = MxmlValue();
        m_directionType.wedgeNumber = MxmlValue();
        break;
    case WedgeType:
        m_directionType.wedgeType.value = value;
        break;
    case WedgeNumber:
        m_directionType.wedgeNumber = value;
        break;
    case WedgeEnd:
        if (m_directionType.wedgeNumber.isEmpty())
            m_directionType.wedgeNumber = byDefault(QStringLiteral("0"));
        break;
    case DynamicsMarkStart:
        m_dynamics = nameOf(event);
        break;
    case DynamicsMarkEnd:
        m_directionType.dynamics.value = m_dynamics;
        break;
    case MetronomeStart:
        m_metronome = MxmlMetronomeRecord();
        break;
    case BeatUnit:
        m_metronome.beatUnit = value;
        break;
    case BeatUnitDot:
        ++m_metronome.dots;
        break;
    case PerMinute:
        m_metronome.perMinute = value;
        break;
    case MetronomeEnd:
        m_directionType.beatUnit = m_metronome.beatUnit;
        m_directionType.beatUnitDots = m_metronome.dots;
        m_directionType.perMinute = m_metronome.perMinute;
        break;
    case DashesStart:
        m_directionType.dashes = MxmlDashesRecord();
        m_directionType.dashes.type = nameOf(event);
        break;
    case DashesType:
        m_directionType.dashes.type = value;
        break;
    case DashesNumber:
        m_directionType.dashes.number = value;
        break;
    case DashesEnd:
        break;
    case DirectionTypeEnd:
        m_direction.directionTypes.insert(m_directionTypeCounter++, m_directionType);
        break;
    case SoundTempo: {
        MxmlSoundRecord sound;
        sound.name = QStringLiteral("tempo");
        sound.value.value = value;
        m_direction.sounds.insert(m_soundCounter++, sound);
        break;
    }
    case DirectionStaff:
        m_direction.staff = value;
        break;
    case DirectionEnd:
        commitDirection();
        break;
    // ---- bar lines ------------------------------------------------------------
    case BarlineStart:
        m_pendingBarline = MxmlBarlineRecord();
        m_barlineAttached = false;
        break;
    case BarlineLocation:
        m_pendingBarline.location = value;
        break;
    case BarStyle:
        m_pendingBarline.barStyle.value = value;
        break;
    case RepeatDirection:
        m_pendingBarline.repeatDirection = value;
        break;
    case EndingNumber:
        m_pendingBarline.endingNumber = value;
        break;
    case EndingType:
        m_pendingBarline.endingType = value;
        break;
    // ---- notes ----------------------------------------------------------------
    case NoteStart:
        startElement();
        break;
    case NotePrintObject:
        m_element.printObject = value;
        break;
    case ChordStart:
        break;
    case ChordEnd:
        m_element.isChord = true;
        m_element.chordBase = -1;
        m_element.chordNext = -1;
        break;
    case GraceStart:
        m_graceSlash = MxmlValue();
        break;
    case GraceSlash:
        m_graceSlash = value;
        break;
    case GraceEnd:
        m_element.grace = true;
        m_element.graceSlash = m_graceSlash;
        break;
    case PitchStart:
        m_pitch = MxmlTripleRecord();
        break;
    case Step:
        m_pitch.first = value;
        break;
    case Alter:
        m_pitch.second = value;
        break;
    case Octave:
        m_pitch.third = value;
        break;
    case PitchEnd:
        m_element.pitch = m_pitch;
        break;
    case RestStart:
        m_element.rest = true;
        m_element.measureRest = false;
        break;
    case RestMeasure:
        // measure="no" is an ordinary rest.
        if (value.text == QLatin1String("yes")) {
            m_element.rest = false;
            m_element.measureRest = true;
        } else if (value.text == QLatin1String("no")) {
            m_element.restOfItsValue = true;
        }
        break;
    case Duration:
        m_element.duration = value;
        break;
    case TieType:
        m_element.tie.text += value.text;
        m_element.tie.line = value.line;
        m_element.tie.column = value.column;
        break;
    case Voice:
        m_element.voice = value;
        break;
    case Type:
        m_element.type = value;
        break;
    case DotEnd:
        ++m_element.dots;
        break;
    case AccidentalValue:
        m_element.accidental = value;
        break;
    case Staff:
        m_element.staff = value;
        break;
    case TimeModificationStart:
        m_timeModification = MxmlTimeModificationRecord();
        break;
    case ActualNotes:
        m_timeModification.actualNotes = value;
        break;
    case NormalNotes:
        m_timeModification.normalNotes = value;
        break;
    case TimeModificationEnd:
        m_element.timeModification = m_timeModification;
        break;
    case LyricStart:
        m_lyric = MxmlLyricRecord();
        break;
    case LyricNumber:
        m_lyric.number = value;
        break;
    case LyricText:
        // Syllables split by elision are joined.
        if (m_lyric.text.isEmpty())
            m_lyric.text = value;
        else
            m_lyric.text.text += QLatin1Char(' ') + value.text;
        break;
    case LyricEnd:
        m_element.lyrics.insert(m_lyricCounter++, m_lyric);
        break;
    case BeamStart:
        m_beam = MxmlBeamRecord();
        m_beam.value = value;
        break;
    case BeamNumber:
        m_beam.number = value;
        break;
    case BeamEnd:
        m_element.beams.insert(m_beamCounter++, m_beam);
        break;
    case NoteEnd:
        commitNote(event);
        break;
    // ---- notations ------------------------------------------------------------
    case NotationsStart:
        m_notations = MxmlNotationsRecord();
        break;
    case Tied:
        m_notations.tied.text += value.text;
        m_notations.tied.line = value.line;
        m_notations.tied.column = value.column;
        break;
    case SlurStart:
        m_slur = MxmlSlurRecord();
        break;
    case SlurType:
        m_slur.type = value;
        break;
    case SlurNumber:
        m_slur.number = value;
        break;
    case SlurPlacement:
        m_slur.placement = value;
        break;
    case SlurEnd:
        m_notations.slurs.insert(m_slurCounter++, m_slur);
        break;
    case TupletStart:
        m_tuplet = MxmlTupletRecord();
        break;
    case TupletType:
        m_tuplet.type = value;
        break;
    case TupletNumber:
        m_tuplet.number = value;
        break;
    case TupletActualType:
        m_tuplet.actualType = value;
        break;
    case TupletActualNumber:
        m_tuplet.actualNumber = value;
        break;
    case TupletNormalType:
        m_tuplet.normalType = value;
        break;
    case TupletNormalNumber:
        m_tuplet.normalNumber = value;
        break;
    case TupletEnd:
        commitTuplet();
        break;
    case OrnamentsStart:
        m_ornaments.clear();
        m_ornamentCounter = 0;
        break;
    case OrnamentStart:
        m_ornament = MxmlOrnamentRecord();
        m_ornament.name = nameOf(event);
        break;
    case TremoloStart:
        m_ornament = MxmlOrnamentRecord();
        m_ornament.value = value;
        m_ornament.name = MxmlValue(QStringLiteral("tremolo"), event.line, event.column);
        break;
    case OrnamentType:
        m_ornament.type = value;
        break;
    case OrnamentPlacement:
        m_ornament.placement = value;
        break;
    case OrnamentEnd:
        m_ornaments.insert(m_ornamentCounter++, m_ornament);
        break;
    case OrnamentsEnd:
        m_notations.ornaments = m_ornaments;
        break;
    case ArticulationsStart:
        m_articulations.clear();
        m_articulationCounter = 0;
        break;
    case ArticulationStart:
        m_articulation = MxmlArticulationRecord();
        m_articulation.name = nameOf(event);
        break;
    case ArticulationType:
        m_articulation.type = value;
        break;
    case ArticulationPlacement:
        m_articulation.placement = value;
        break;
    case ArticulationEnd:
        m_articulations.insert(m_articulationCounter++, m_articulation);
        break;
    case ArticulationsEnd:
        m_notations.articulations = m_articulations;
        break;
    case FermataStart:
        m_notations.fermata.fermata = value.isEmpty() ? nameOf(event) : value;
        break;
    case FermataType:
        m_notations.fermata.type = value;
        break;
    case ArpeggiateStart:
        m_notations.arpeggiate.arpeggiate = nameOf(event);
        break;
    case ArpeggiateDirection:
        m_notations.arpeggiate.direction = value;
        break;
    case NotationsEnd:
        m_element.notations = m_notations;
        break;
    default:
        break;
    }
}

} // namespace NObjects
