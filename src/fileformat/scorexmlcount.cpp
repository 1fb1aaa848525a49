#include "fileformat/scorexmlcount.h"

#include <QStringRef>
#include <algorithm>
#include <utility>

#include "score/sharedconstants.h"

namespace SC = SharedConstants;

ScoreXmlCount::Element ScoreXmlCount::elementNamed(const QStringRef &name)
{
    static const std::pair<const QString &, Element> words[] = {{SC::xmlChord, Element::Chord},
                                                                {SC::xmlNote, Element::Note},
                                                                {SC::xmlSymbol, Element::Mark},
                                                                {SC::xmlBeam, Element::Mark},
                                                                {SC::xmlSlur, Element::Mark},
                                                                {SC::xmlDynamic, Element::Mark},
                                                                {SC::xmlTuplet, Element::Mark},
                                                                {SC::xmlTempo, Element::Tempo},
                                                                {SC::xmlBar, Element::Bar},
                                                                {SC::xmlBargroup, Element::BarGroup},
                                                                {SC::xmlLyrics, Element::Lyrics},
                                                                {SC::xmlFloat, Element::FloatingText},
                                                                {SC::xmlTitle, Element::TitleText},
                                                                {SC::xmlSubtitle, Element::TitleText},
                                                                {SC::xmlComposer, Element::TitleText},
                                                                {SC::xmlLyricist, Element::TitleText},
                                                                {SC::xmlMaqam, Element::TitleText},
                                                                {SC::xmlUsul, Element::TitleText},
                                                                {SC::xmlStaff, Element::Staff},
                                                                {SC::xmlStaffgroup, Element::StaffGroup},
                                                                {SC::xmlTuning, Element::Tuning},
                                                                {SC::xmlKeysignature, Element::KeySignature},
                                                                {SC::xmlFsymbol, Element::ForeignSymbol}};
    for (const auto &word : words)
        if (name.compare(word.first, Qt::CaseInsensitive) == 0)
            return word.second;
    return Element::Other;
}

bool ScoreXmlCount::laidOut(qint64 length)
{
    counts.textCharacters += length;
    longestText = std::max(longestText, length);
    if (length < ReaderLimits::textLengthLimit)
        return true;
    refusal = ReaderLimits::textTooLong(longestText);
    return false;
}

// Names are drawn beside the staves and listed in the dialogs.
bool ScoreXmlCount::namesLaidOut(const NObjects::NScoreXmlAttributes &attributes)
{
    for (const QString &attribute : {SC::xmlName, SC::xmlLongName, SC::xmlShortName})
        if (!laidOut(attributes.text(attribute).size()))
            return false;
    return true;
}

bool ScoreXmlCount::start(Element element, const NObjects::NScoreXmlAttributes &attributes, qint64 textLength)
{
    switch (element) {
    case Element::Other:
        return true;
    case Element::Chord:
        ++counts.chords;
        return true;
    case Element::Note:
        ++counts.notes;
        return true;
    case Element::Mark:
        ++counts.marks;
        return true;
    case Element::Tempo:
        // The tempo's words are laid out beside its note.
        ++counts.marks;
        return laidOut(attributes.text(SC::xmlValue).size());
    case Element::Bar: {
        const QString tuning = attributes.text(SC::xmlTuning);
        if (staffTunings.size() <= staffInGroup)
            staffTunings.resize(staffInGroup + 1);
        if (staffTunings.at(staffInGroup) != tuning)
            counts.marks += keySignatures.value(tuning);
        staffTunings[staffInGroup++] = tuning;
        return true;
    }
    case Element::BarGroup:
        ++counts.barGroups;
        staffInGroup = 0;
        return true;
    case Element::Lyrics:
        ++counts.marks;
        return laidOut(textLength);
    case Element::FloatingText:
        ++counts.floatingTexts;
        return laidOut(textLength);
    case Element::TitleText:
        return laidOut(textLength);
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

void ScoreXmlCount::endTuning()
{
    keySignatures.insert(tuningId, keySignature);
}

QString ScoreXmlCount::refusalOf(qint64 documentCharacters) const
{
    return ReaderLimits::checkScore(counts, documentCharacters);
}
