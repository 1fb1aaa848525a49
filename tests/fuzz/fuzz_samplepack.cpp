// Arbitrary bytes as a sample pack file (compressed) and as its document;
// the sound files it names are looked for in a folder that does not exist.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzzsupport.h"
#include "playback/sorvanelsamplepack.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using NSampler::SorvanelSamplePack;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const QString folder = QStringLiteral("/nonexistent-kuvo-fuzz/");
    for (SorvanelSamplePack *pack : {SorvanelSamplePack::load(bytes, folder),
                                     SorvanelSamplePack::fromXml(QString::fromUtf8(bytes), folder)}) {
        if (pack) {
            (void)SorvanelSamplePack::save(pack);
            pack->deleteSamples();
            delete pack;
        }
    }
    return 0;
}
