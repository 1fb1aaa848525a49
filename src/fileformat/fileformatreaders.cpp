#include "fileformat/fileformatreaders.h"

#include <QHash>

#include "score/npaper.h"
#include "score/scorereaders.h"

using NObjects::NPaper;

namespace {
int readScoreXml(NPaper &paper, const QString &text, NPaper::InputKind fileType)
{
    paper.readXml(text, fileType);
    return -1;
}

int readStxt(NPaper &paper, const QString &text, NPaper::InputKind)
{
    paper.importStxt(text);
    return -1;
}

int readKuvoAlfa(NPaper &paper, const QString &text, NPaper::InputKind)
{
    // The import holds what it builds to the budget itself, before the
    // layout.
    const int failedLine = paper.importKuvoAlfa(text);
    if (!paper.readRefusal.isEmpty())
        paper.refuseForSize(paper.readRefusal);
    return paper.loadFailed ? -1 : failedLine;
}

// The built-in libraries do not change while the program runs, and what a
// tuning document holds does not depend on the document reading it: each
// library is read once per process.
QVector<TuningRecord> readTuningLibrary(NPaper &paper, const QString &path)
{
    static QHash<QString, QVector<TuningRecord>> read;
    auto found = read.constFind(path);
    if (found != read.cend())
        return *found;
    const QString text = NObjects::readLibraryFile(path);
    bool error = false;
    QString errorText;
    // A library that cannot be read contributes nothing.
    return *read.insert(path, text.isEmpty() ? QVector<TuningRecord>()
                                             : paper.readTuningDocument(text, &error, &errorText));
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
