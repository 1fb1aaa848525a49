// Arbitrary bytes as the XML of a native score, read for the archive's index
// both ways: the skim of the writer's shape, where it takes the text, must
// give what the XML reader gives reading the whole text.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "archive/scoremetadatareader.h"
#include "common/recordfields.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    ArchiveScoreRecord skimmed;
    if (!ScoreMetadataReader::readSkimmedXml(xml, &skimmed))
        return 0; // left to the XML reader
    const QStringList skim = RecordFields::of(skimmed);
    const QStringList whole = RecordFields::of(ScoreMetadataReader::readWholeXml(xml));
    if (skim != whole) {
        std::fprintf(stderr, "The skim reads a score otherwise than the XML reader:\nskim:  %s\nwhole: %s\n",
                     qPrintable(skim.join(QLatin1Char('~'))), qPrintable(whole.join(QLatin1Char('~'))));
        std::abort();
    }
    return 0;
}
