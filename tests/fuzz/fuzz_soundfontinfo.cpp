// Arbitrary bytes as a SoundFont bank, whose header is read from a file.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzsupport.h"
#include "playback/soundfontinfo.h"

// Writes each input over one bank file in a temporary folder, has SoundFontInfo read it by path,
// and traps if the sample data position lies past the input's end.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bank.sf2"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    // Closing flushes buffered bytes, so the reader sees them.
    file.close();
    SoundFontInfo info(path);
    // With 100 bytes, position 100 passes and 101 traps.
    if (info.sampleDataPosition > qint64(size))
        __builtin_trap();
    return 0;
}
