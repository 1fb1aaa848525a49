#include "fileformat/fileformatreaders.h"

#include "score/npaper.h"
#include "score/scorereaders.h"

using NObjects::NPaper;

namespace {
int readScoreXml(NPaper &paper, const QString &text, int fileType)
{
    paper.readXml(text, fileType);
    return -1;
}

int readStxt(NPaper &paper, const QString &text, int)
{
    paper.importStxt(text);
    return -1;
}

int readKuvoAlfa(NPaper &paper, const QString &text, int)
{
    return paper.importKuvoAlfa(text);
}

QVector<TuningRecord> readTuningLibrary(NPaper &paper, const QString &path)
{
    const QString text = NObjects::readLibraryFile(path);
    if (text.isEmpty())
        return {}; // a library that cannot be read contributes nothing
    bool error = false;
    QString errorText;
    return paper.readTuningDocument(text, &error, &errorText);
}
} // namespace

void FileFormatReaders::install()
{
    ScoreReaders::setTextReader(NPaper::InputScoreXml, &readScoreXml);
    ScoreReaders::setTextReader(NPaper::InputPreviewXml, &readScoreXml);
    ScoreReaders::setTextReader(NPaper::InputStxt, &readStxt);
    ScoreReaders::setTextReader(NPaper::InputKuvoAlfa, &readKuvoAlfa);
    ScoreReaders::setTuningLibraryReader(&readTuningLibrary);
}
