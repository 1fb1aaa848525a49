// Arbitrary bytes as a score file of the archive: the native metadata
// reader (container and XML) and the older edition's line reader.
#include "archive/scoremetadatareader.h"
#include "fileformat/scorecontainer.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const ArchiveFileRecord file;
    ScoreMetadataReader::readLegacyScoreBytes(file, bytes);
    ScoreMetadataReader::readKuvoScoreBytes(file, bytes);
    // Plain XML seeds reach the XML reader through the container as well.
    if (ScoreContainer::isPlainXml(bytes))
        ScoreMetadataReader::readKuvoScoreBytes(file, ScoreContainer::pack(QString::fromUtf8(bytes)));
    return 0;
}
