/*
 * Hands the score model a function that imports a MusicXML text into a paper and then applies the
 * budget.
 */
#include "interchange/interchangereaders.h"

#include "fileformat/xmlshapescan.h"
#include "score/npaper.h"
#include "score/scorereaders.h"

using NObjects::NPaper;

namespace {
int readMusicXml(NPaper &paper, const QString &text, NPaper::InputKind fileType)
{
    paper.importMusicXml(text, fileType);
    // Comments and blanks between elements are left out of this count.
    paper.refuseBeyondBudget(XmlShapeScan::buildingCharacters(text));
    return -1;
}
} // namespace

void InterchangeReaders::install()
{
    ScoreReaders::setTextReader(NPaper::InputMusicXml, &readMusicXml);
}
