// Arbitrary bytes as an accidental file (".sac"): read, merged into a
// score's accidentals with every twin replaced, the pictures drawn as the
// editor draws them, and the score written and read back.
#include <QScopedPointer>
#include <QSet>

#include "fileformat/accidentalfile.h"
#include "fileformat/scorecontainer.h"
#include "fuzz/fuzzsupport.h"
#include "score/npaper.h"
#include "tuning/accidentalmerge.h"
#include "tuning/symbolsdialog.h"

namespace {

void readOne(const QByteArray &bytes)
{
    QScopedPointer<NObjects::NPaper> paper(FuzzSupport::emptyDocument());
    const AccidentalFile::Result read = AccidentalFile::readBytes(bytes, paper.data());
    if (read.status != AccidentalFile::Status::Read)
        return;
    // Twice: the second import meets every identifier of the first.
    QVector<AccidentalSymbol> list;
    for (int round = 0; round < 2; ++round)
        list = AccidentalMerge::merge(
            list, read.symbols,
            [](const AccidentalSymbol &, const AccidentalSymbol &) { return AccidentalMerge::ImportAll; });
    QSet<QUuid> ids;
    for (const AccidentalSymbol &symbol : qAsConst(list)) {
        if (ids.contains(symbol.id))
            std::abort();
        ids.insert(symbol.id);
        SymbolsDialog::pictureIcon(symbol.svg, 20);
    }
    paper->setAccidentalList(list);
    FuzzSupport::checkReadsBack(paper->toXml(nullptr), "an imported accidental file");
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
    readOne(bytes);
    // Plain XML seeds reach the reader through the container as well.
    if (ScoreContainer::isPlainXml(bytes))
        readOne(ScoreContainer::pack(QString::fromUtf8(bytes)));
    return 0;
}
