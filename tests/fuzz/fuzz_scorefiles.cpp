// Arbitrary bytes as a score file: the container, the score reader with
// the layout of what it read, the tuning and accidental readers, and the
// writer. Whatever a reading accepts, the writer must write in a form that
// reads back whole; and the archive's index, reading the same text, marks
// it damaged exactly when the reading refused it.
#include <QCoreApplication>
#include <QGraphicsScene>
#include <cstdio>
#include <cstdlib>

#include "archive/scoremetadatareader.h"
#include "fileformat/scorecontainer.h"
#include "fuzz/fuzzsupport.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace {

NPaper *readDocument(const QString &text)
{
    return new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                      NPaper::InputScoreXml, 0, QString(), QString(), QStringLiteral("fuzz"),
                      QStringLiteral("kuvo"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const QString text = ScoreContainer::unpack(bytes);
    if (text.isEmpty())
        return 0;

    // The stand-alone readers keep nothing in the document they are asked
    // through, so one serves every input.
    static NPaper *probe = new NPaper(nullptr, 96, false, false, false, false, false, false, false, QString(),
                                      NObjects::NPaper::InputScoreXml, 0, QString(), QString(),
                                      QStringLiteral("fuzz"), QStringLiteral("kuvo"));
    bool ok = false;
    QString error;
    probe->readTuningDocument(text, &ok, &error);
    probe->importAccidentalSymbols(text, &ok, &error);

    QGraphicsScene scene;
    NPaper *paper = readDocument(text);
    scene.addItem(paper);
    QCoreApplication::processEvents();
    if (ScoreMetadataReader::readWholeXml(text.toUtf8()).damaged != paper->loadFailed) {
        std::fprintf(stderr, "The archive's index judges a score otherwise than the window, which %s it\n",
                     paper->loadFailed ? "refuses" : "opens");
        std::abort();
    }
    // The reading back is not laid out: what is checked there is the
    // writer and the reader, and a second layout would double each run.
    if (!paper->loadFailed)
        FuzzSupport::checkReadsBack(paper->toXml(nullptr), "A score that was read");
    return 0;
}
