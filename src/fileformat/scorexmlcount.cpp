#include "fileformat/scorexmlcount.h"

#include <QStringRef>
#include <QUuid>
#include <QVector>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "score/sharedconstants.h"
#include "score/textlimit.h"

namespace SC = SharedConstants;

namespace {
// The names of the format: an attribute of another name changes nothing
// and claims nothing of the budget.
const QVector<QString> &formatNames()
{
    // Sorted, so that a name is found without a copy of the attribute's.
    static const QVector<QString> names = [] {
        QVector<QString> sorted{SC::xmlAccidental,
                                SC::xmlAccidentalValue,
                                SC::xmlAffectsBothStaves,
                                SC::xmlAt,
                                SC::xmlAuthor,
                                SC::xmlBar,
                                SC::xmlBarNumbers,
                                SC::xmlBarRepeats,
                                SC::xmlBargroup,
                                SC::xmlBarref,
                                SC::xmlBars,
                                SC::xmlBeam,
                                SC::xmlBeamDir,
                                SC::xmlBeams,
                                SC::xmlBeamslotref,
                                SC::xmlBeat,
                                SC::xmlBeatnumber,
                                SC::xmlBeatvalue,
                                SC::xmlBlack,
                                SC::xmlBottom,
                                SC::xmlBreaksBeam,
                                SC::xmlCents,
                                SC::xmlChord,
                                SC::xmlClefLevel,
                                SC::xmlClefType,
                                SC::xmlComposer,
                                SC::xmlCreator,
                                SC::xmlDescription,
                                SC::xmlDividend,
                                SC::xmlDivisor,
                                SC::xmlDot,
                                SC::xmlDynamic,
                                SC::xmlDynamicHeight,
                                SC::xmlDynamics,
                                SC::xmlEndLine,
                                SC::xmlEnding,
                                SC::xmlEndref,
                                SC::xmlExtendsToEnd,
                                SC::xmlExtendsToStart,
                                SC::xmlExtraPages,
                                SC::xmlFloat,
                                SC::xmlFlow,
                                SC::xmlFont,
                                SC::xmlForeign,
                                SC::xmlFormat,
                                SC::xmlFraction,
                                SC::xmlFsymbol,
                                SC::xmlGeneration,
                                SC::xmlGlobalXOffset,
                                SC::xmlGrace,
                                SC::xmlGraceBefore,
                                SC::xmlGraceSlash,
                                SC::xmlGroupLine,
                                SC::xmlId,
                                SC::xmlInUse,
                                SC::xmlKeymap,
                                SC::xmlKeysignature,
                                SC::xmlKeywords,
                                SC::xmlLayout,
                                SC::xmlLeft,
                                SC::xmlLevel,
                                SC::xmlLine,
                                SC::xmlLineBreak,
                                SC::xmlLines,
                                SC::xmlLinkedTo,
                                SC::xmlLocalXOffset,
                                SC::xmlLocation,
                                SC::xmlLongName,
                                SC::xmlLyricist,
                                SC::xmlLyrics,
                                SC::xmlMaqam,
                                SC::xmlMax,
                                SC::xmlMidikey,
                                SC::xmlMin,
                                SC::xmlName,
                                SC::xmlNote,
                                SC::xmlOctave,
                                SC::xmlOptionalloopflag,
                                SC::xmlPageHeight,
                                SC::xmlPageNumbers,
                                SC::xmlPageWidth,
                                SC::xmlPreview,
                                SC::xmlQuiet,
                                SC::xmlRef,
                                SC::xmlRight,
                                SC::xmlScale,
                                SC::xmlScore,
                                SC::xmlShortName,
                                SC::xmlSlur,
                                SC::xmlSlurs,
                                SC::xmlStaff,
                                SC::xmlStaffPos,
                                SC::xmlStaffScale,
                                SC::xmlStaffgroup,
                                SC::xmlStartLine,
                                SC::xmlStartref,
                                SC::xmlStaves,
                                SC::xmlStem,
                                SC::xmlSubtitle,
                                SC::xmlSymbol,
                                SC::xmlSymbolFor,
                                SC::xmlTempo,
                                SC::xmlText,
                                SC::xmlTied,
                                SC::xmlTimbre,
                                SC::xmlTitle,
                                SC::xmlTitleHeight,
                                SC::xmlTop,
                                SC::xmlTremolo,
                                SC::xmlTuning,
                                SC::xmlTuninglist,
                                SC::xmlTuplet,
                                SC::xmlTuplets,
                                SC::xmlType,
                                SC::xmlUsul,
                                SC::xmlValue,
                                SC::xmlVersion,
                                SC::xmlVisible,
                                SC::xmlVoice,
                                SC::xmlX,
                                SC::xmlXOffset,
                                SC::xmlY,
                                SC::xmlYOffset};
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return names;
}

bool isFormatName(const QStringRef &name)
{
    const QVector<QString> &names = formatNames();
    const auto found =
        std::lower_bound(names.begin(), names.end(), name, [](const QString &known, const QStringRef &asked) {
            return QStringRef(&known) < asked;
        });
    return found != names.end() && *found == name;
}
} // namespace

void ScoreXmlCount::claimTag(const QXmlStreamReader &reader)
{
    // <name> and, for each attribute, name="value" with the blank before it.
    claimedTags += reader.name().size() + 2;
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        if (isFormatName(attribute.name()))
            claimedTags += attribute.name().size() + attribute.value().size() + 4;
}

ScoreXmlCount::Element ScoreXmlCount::elementNamed(const QStringRef &name)
{
    // The names of the elements that count, from the structure's table, in
    // the order of their elements: chords and notes, the most, come first.
    static const QVector<std::pair<QString, Element>> words = [] {
        QVector<std::pair<QString, Element>> counted;
        const QHash<QString, ScoreXmlStructure::Element> &names = ScoreXmlStructure::elementNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            if (countedAs(it.value()) != Element::Other)
                counted.append({it.key(), countedAs(it.value())});
        std::sort(counted.begin(), counted.end(),
                  [](const std::pair<QString, Element> &a, const std::pair<QString, Element> &b) {
                      return a.second != b.second ? a.second < b.second : a.first < b.first;
                  });
        return counted;
    }();
    for (const auto &word : words)
        if (name.compare(word.first, Qt::CaseInsensitive) == 0)
            return word.second;
    return Element::Other;
}

ScoreXmlCount::Element ScoreXmlCount::countedAs(ScoreXmlStructure::Element element)
{
    using Structure = ScoreXmlStructure::Element;
    switch (element) {
    case Structure::Chord:
        return Element::Chord;
    case Structure::Note:
        return Element::Note;
    case Structure::Symbol:
    case Structure::Beam:
        return Element::Mark;
    case Structure::Slur:
    case Structure::Dynamic:
        return Element::Spanner;
    case Structure::Tuplet:
        return Element::Tuplet;
    case Structure::Voice:
        return Element::Voice;
    case Structure::Tempo:
        return Element::Tempo;
    case Structure::Bar:
        return Element::Bar;
    case Structure::BarGroup:
        return Element::BarGroup;
    case Structure::Lyrics:
        return Element::Lyrics;
    case Structure::FloatingText:
        return Element::FloatingText;
    case Structure::TitleText:
        return Element::TitleText;
    case Structure::Staff:
        return Element::Staff;
    case Structure::StaffGroup:
        return Element::StaffGroup;
    case Structure::Tuning:
        return Element::Tuning;
    case Structure::KeySignature:
        return Element::KeySignature;
    case Structure::ForeignSymbol:
        return Element::ForeignSymbol;
    case Structure::None:
    case Structure::Layout:
    case Structure::Level:
    case Structure::KeyMap:
    case Structure::DeprecatedAccidental:
    case Structure::BeamMember:
        break;
    }
    return Element::Other;
}

bool ScoreXmlCount::laidOut(const QString &text)
{
    counts.addText(text);
    longestText = std::max<qint64>(longestText, text.size());
    if (text.size() <= TextLimit::maxLength)
        return true;
    refusal = ReaderLimits::textTooLong(longestText);
    return false;
}

// Names are drawn beside the staves and listed in the dialogs.
bool ScoreXmlCount::namesLaidOut(const NObjects::NScoreXmlAttributes &attributes)
{
    for (const QString &attribute : {SC::xmlName, SC::xmlLongName, SC::xmlShortName})
        if (!laidOut(attributes.text(attribute)))
            return false;
    return true;
}

bool ScoreXmlCount::start(Element element, const NObjects::NScoreXmlAttributes &attributes,
                          const QString &text)
{
    switch (element) {
    case Element::Other:
        return true;
    case Element::Chord: {
        endChord();
        // The bar's staff within its group, then the voice: one stream.
        const qint64 stream = (qint64(staffInGroup) << 32) | quint32(voice);
        bool numbered = false;
        const quint64 ref = attributes.text(SC::xmlRef).toULongLong(&numbered);
        if (numbered)
            chordPlaces.insert(ref, {stream, streamChords.value(stream), counts.chords,
                                     streamRests.value(stream), scoreRests, false});
        lastChord = {true, numbered, ref, stream, false};
        restRuns.addVoice(staffInGroup, voice);
        ++streamChords[stream];
        ++counts.chords;
        return true;
    }
    case Element::Voice:
        voice = attributes.text(SC::xmlId).toInt();
        return true;
    case Element::Tuplet:
        ++counts.tuplets;
        [[fallthrough]];
    case Element::Spanner: {
        ++counts.marks;
        endChord();
        const Run run = runOf(attributes);
        counts.spannedChords += run.chords;
        if (run.rests > 0)
            restRuns.addRun(run.stream >> 32, run.chords);
        return true;
    }
    case Element::Note:
        lastChord.notes = true;
        ++counts.notes;
        // The writer writes a note without one as the null id.
        if (!QUuid(attributes.text(SC::xmlAccidental)).isNull())
            ++counts.noteAccidentals;
        return true;
    case Element::Mark:
        ++counts.marks;
        return true;
    case Element::Tempo:
        // The tempo's words are laid out beside its note.
        ++counts.marks;
        return laidOut(attributes.text(SC::xmlValue));
    case Element::Bar: {
        const QString tuning = attributes.text(SC::xmlTuning);
        if (staffTunings.size() <= staffInGroup)
            staffTunings.resize(staffInGroup + 1);
        // Its key signature at every line start (any bar may start one),
        // and a mark where its tuning changes.
        counts.keySignatureAccidentals += keySignatures.value(tuning);
        if (staffTunings.at(staffInGroup) != tuning)
            ++counts.marks;
        staffTunings[staffInGroup++] = tuning;
        return true;
    }
    case Element::BarGroup:
        ++counts.barGroups;
        staffInGroup = 0;
        return true;
    case Element::Lyrics:
        // Each line of a lyric is a verse of its own.
        counts.marks += 1 + text.count(QLatin1Char('\n'));
        return laidOut(text);
    case Element::FloatingText:
        ++counts.floatingTexts;
        if (!attributes.text(SC::xmlLinkedTo).isEmpty())
            ++counts.linkedTexts;
        return laidOut(text);
    case Element::TitleText:
        return laidOut(text);
    case Element::Staff:
        ++counts.staves;
        return namesLaidOut(attributes);
    case Element::StaffGroup:
        return namesLaidOut(attributes);
    case Element::Tuning:
        ++counts.tunings;
        tuningId = attributes.text(SC::xmlId);
        keySignature = 0;
        return namesLaidOut(attributes);
    case Element::KeySignature:
        if (++keySignature < ReaderLimits::keySignatureLimit)
            return true;
        refusal = ReaderLimits::keySignatureTooLong();
        return false;
    case Element::ForeignSymbol:
        ++counts.accidentals;
        return namesLaidOut(attributes);
    }
    return true;
}

void ScoreXmlCount::endChord()
{
    if (!lastChord.open || lastChord.notes) {
        lastChord.open = false;
        return;
    }
    lastChord.open = false;
    ++streamRests[lastChord.stream];
    ++scoreRests;
    if (!lastChord.numbered)
        return;
    const auto place = chordPlaces.find(lastChord.ref);
    if (place != chordPlaces.end())
        place->rest = true;
}

ScoreXmlCount::Run ScoreXmlCount::runOf(const NObjects::NScoreXmlAttributes &attributes) const
{
    bool numbered = false;
    const auto first = chordPlaces.find(attributes.text(SC::xmlStartref).toULongLong(&numbered));
    if (!numbered || first == chordPlaces.end())
        return {};
    const auto last = chordPlaces.find(attributes.text(SC::xmlEndref).toULongLong(&numbered));
    if (!numbered || last == chordPlaces.end())
        return {};
    const bool oneStream = first->stream == last->stream;
    const bool inOrder = oneStream ? first->inStream <= last->inStream : first->inScore <= last->inScore;
    const Place &from = inOrder ? *first : *last;
    const Place &to = inOrder ? *last : *first;
    if (oneStream)
        return {to.inStream - from.inStream + 1, to.restsInStream + to.rest - from.restsInStream,
                from.stream};
    return {to.inScore - from.inScore + 1, to.restsInScore + to.rest - from.restsInScore, from.stream};
}

void ScoreXmlCount::endTuning()
{
    keySignatures.insert(tuningId, keySignature);
}

QString ScoreXmlCount::refusalOf(qint64 documentCharacters) const
{
    return ReaderLimits::checkScore(total(), documentCharacters);
}

ReaderLimits::ScoreCounts ScoreXmlCount::total() const
{
    ReaderLimits::ScoreCounts all = counts;
    restRuns.chargeTo(&all);
    return all;
}
