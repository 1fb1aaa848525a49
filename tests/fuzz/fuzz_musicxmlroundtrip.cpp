// Arbitrary bytes as a MusicXML file (plain or ".mxl") imported into a score
// document, exported as MusicXML and imported again: the second import must
// give the model of the first. No layout, as in the import's own target.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QScopedPointer>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/modeldump.h"
#include "common/roundtripdump.h"
#include "fuzz/fuzzsupport.h"
#include "interchange/musicxmlfile.h"
#include "interchange/mxmlconverter_class.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace {

NPaper *imported(const QString &text)
{
    NPaper *paper = FuzzSupport::emptyDocument();
    paper->importMusicXml(text, NPaper::InputMusicXml);
    // What the import's items queued for themselves (beams choosing their
    // stems) settles as it would in a window.
    QCoreApplication::sendPostedEvents();
    return paper;
}

} // namespace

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
    QScopedPointer<NPaper> first(imported(MusicXmlFile::decode(bytes)));
    if (first->loadFailed || !first->holdsMusic())
        return 0;
    const QString exported = NObjects::mxmlConverter_class::exportText(first->exportSnapshot());
    QScopedPointer<NPaper> second(imported(exported));
    if (second->loadFailed) {
        std::fprintf(stderr, "The export of an imported score does not import:\n%s\n", qPrintable(exported));
        std::abort();
    }
    const QString difference = ModelDump::compare(RoundTripDump::comparable(ModelDump::dump(first.data())),
                                                  RoundTripDump::comparable(ModelDump::dump(second.data())));
    if (!difference.isEmpty()) {
        // KUVO_FUZZ_VERBOSE=1 keeps the export and the first model for a look.
        if (qEnvironmentVariableIsSet("KUVO_FUZZ_VERBOSE")) {
            QFile file(QStringLiteral("fuzz-exported.xml"));
            if (file.open(QIODevice::WriteOnly))
                file.write(exported.toUtf8());
            QFile dumpFile(QStringLiteral("fuzz-first-dump.txt"));
            if (dumpFile.open(QIODevice::WriteOnly))
                dumpFile.write(ModelDump::dump(first.data()).toUtf8());
        }
        std::fprintf(stderr, "The export of an imported score imports differently:\n%s\n",
                     qPrintable(difference));
        std::abort();
    }
    return 0;
}
