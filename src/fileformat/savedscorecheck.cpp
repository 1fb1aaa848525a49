#include "fileformat/savedscorecheck.h"

#include <QXmlStreamReader>

#include "fileformat/nscorexmlattributes.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/scorexmlvalues.h"
#include "score/sharedconstants.h"

namespace SC = SharedConstants;

SavedScoreCheck::SavedScoreCheck(const QString &text)
{
    refusal = NObjects::NScoreXmlReader(nullptr).refusalOf(text);
    forSize = !refusal.isEmpty();
    if (!forSize)
        refusal = firstFaultyValue(text);
}

QString SavedScoreCheck::firstFaultyValue(const QString &text)
{
    using Element = ScoreXmlValues::Element;
    QXmlStreamReader xml(text);
    int generation = 0;
    bool inChord = false;
    // A trailing grace note may not follow a leading one in its voice.
    bool afterLeadingGrace = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement &&
            xml.name().compare(SC::xmlChord, Qt::CaseInsensitive) == 0)
            inChord = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString().toLower();
        NObjects::NScoreXmlAttributes attributes(xml, nullptr);
        if (name == SC::xmlScore) {
            generation = attributes.integer(SC::xmlGeneration);
            continue;
        }
        const Element element = ScoreXmlValues::elementNamed(name);
        if (element == Element::Voice)
            afterLeadingGrace = false;
        if (element == Element::Chord) {
            const ScoreXmlValues::Chord chord = ScoreXmlValues::chord(attributes, afterLeadingGrace);
            afterLeadingGrace = chord.grace && chord.graceBefore;
            inChord = true;
        } else {
            ScoreXmlValues::hold(element, attributes, generation, inChord);
        }
        if (!attributes.passed())
            break;
    }
    return xml.hasError() ? xml.errorString() : QString();
}
