#include "fileformat/savedscorecheck.h"

#include <QXmlStreamReader>

#include "fileformat/nscorexmlattributes.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/scorexmlstructure.h"
#include "score/sharedconstants.h"

namespace SC = SharedConstants;

SavedScoreCheck::SavedScoreCheck(const QString &text)
{
    refusal = NObjects::NScoreXmlReader(nullptr).refusalOf(text);
    forSize = !refusal.isEmpty();
    if (!forSize)
        refusal = firstFault(text);
}

QString SavedScoreCheck::firstFault(const QString &text)
{
    using Element = ScoreXmlStructure::Element;
    QXmlStreamReader xml(text);
    ScoreXmlStructure structure;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            const QString fault =
                structure.end(ScoreXmlStructure::elementNamed(xml.name().toString().toLower()));
            if (!fault.isEmpty())
                return fault;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString().toLower();
        NObjects::NScoreXmlAttributes attributes(xml, nullptr);
        if (name == SC::xmlScore) {
            structure.setGeneration(attributes.integer(SC::xmlGeneration));
            continue;
        }
        const Element element = ScoreXmlStructure::elementNamed(name);
        structure.start(element, attributes);
        if (!attributes.passed())
            break;
        // A beam member's text names its chord; the writer writes the
        // other texts without elements inside.
        if (element == Element::BeamMember) {
            const QString fault = structure.beamMember(xml.readElementText());
            if (!fault.isEmpty())
                return fault;
        }
    }
    return xml.hasError() ? xml.errorString() : QString();
}
