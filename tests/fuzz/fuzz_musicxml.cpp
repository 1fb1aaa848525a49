// Fuzz target of the MusicXML import: the bytes of a file (plain or ".mxl")
// go through decoding, the flattener, the reader and the conversion to a
// score snapshot, as a score window's import does.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "interchange/musicxmlfile.h"
#include "interchange/mxmlconverter_class.h"
#include "kit/messagereporter.h"

namespace {
// Answers every box at once: a fuzz run has nobody to click.
class SilentReporter : public MessageReporter
{
public:
    QMessageBox::StandardButton ask(QWidget *, const Message &) override { return QMessageBox::Ok; }
    bool showsProgress() const override { return false; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentReporter reporter;
    if (MessageReporter::current() != &reporter)
        MessageReporter::install(&reporter);
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    if (MusicXmlFile::isArchive(bytes)) {
        QByteArray document;
        QString error;
        if (!MusicXmlFile::unpack(bytes, &document, &error))
            return 0;
        bytes = document;
    }
    NObjects::mxmlConverter_class converter;
    converter.importMusicXml(MusicXmlFile::decode(bytes));
    return 0;
}
