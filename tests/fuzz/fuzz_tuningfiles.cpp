// Arbitrary bytes as the files the tuning editor imports: a Scala scale and
// a tuning file (the container, or its text packed into one).
#include <QScopedPointer>

#include "fileformat/scorecontainer.h"
#include "fuzz/fuzzsupport.h"
#include "score/npaper.h"
#include "tuning/scalascale.h"
#include "tuning/tuningfile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    bool errors = false;
    const TuningRecord scale = ScalaScale::read(bytes, QStringLiteral("fuzz.scl"), &errors);
    if (scale.levels.isEmpty() || scale.levels.firstKey() != -2 || scale.levels.lastKey() > 256)
        abort();

    static NObjects::NPaper *paper = FuzzSupport::emptyDocument();
    TuningFile::read(bytes, paper);
    if (ScoreContainer::isPlainXml(bytes))
        TuningFile::read(ScoreContainer::pack(QString::fromUtf8(bytes)), paper);
    // What a Scala scale gives must read back from a tuning file (its
    // frequencies to the file's six digits).
    const TuningFile::Reading back = TuningFile::read(TuningFile::bytes(paper, scale), paper);
    if (back.tunings.size() != 1 || back.tunings.first().levels.keys() != scale.levels.keys())
        abort();
    return 0;
}
