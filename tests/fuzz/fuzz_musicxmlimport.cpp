// Arbitrary bytes as a MusicXML file (plain or ".mxl") imported into a score
// document as the score window imports it, then written as a score file
// that must read back the same. No layout: the import and the score file
// are what is fuzzed here, and layout would cost most of each run.
#include <QByteArray>
#include <QScopedPointer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzzsupport.h"
#include "interchange/musicxmlfile.h"
#include "score/npaper.h"

using NObjects::NPaper;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    if (MusicXmlFile::isArchive(bytes)) {
        QByteArray document;
        QString error;
        if (!MusicXmlFile::unpack(bytes, &document, &error))
            return 0;
        bytes = document;
    }
    QScopedPointer<NPaper> paper(FuzzSupport::emptyDocument());
    paper->importMusicXml(MusicXmlFile::decode(bytes), NPaper::InputMusicXml);
    if (paper->undoStack.count() != 0) {
        std::fprintf(stderr, "An import left %d steps on the undo stack.\n", paper->undoStack.count());
        std::abort();
    }
    if (paper->loadFailed)
        return 0;
    FuzzSupport::checkReadsBack(paper->toXml(nullptr), "An imported score");
    return 0;
}
