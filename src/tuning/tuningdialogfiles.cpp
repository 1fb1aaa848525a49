// The tuning editor's Export and Import: tuning files, the tunings of score
// files, and Scala scales.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fileformat/filetypes.h"
#include "fileformat/readerlimits.h"
#include "kit/messagereporter.h"
#include "services/workingfolder.h"
#include "tuning/scalascale.h"
#include "tuning/tuningdialog.h"
#include "tuning/tuningfile.h"

namespace {

// Fills a message for MessageReporter. The detail text is optional, and the caller may still add
// to the result before asking.
MessageReporter::Message box(QMessageBox::Icon icon, const QString &text, const QString &detail = QString())
{
    MessageReporter::Message message;
    message.icon = icon;
    message.text = text;
    message.detailedText = detail;
    return message;
}

} // namespace

// Writes the selected record as it stands, with the edits made so far, whether or not the dialog
// is accepted later.
void TuningDialog::on_btnExport_clicked()
{
    const TuningRecord *tuning = current();
    if (!tuning)
        return;
    const QString path = MessageReporter::current()->saveFileName(
        this, FileTypes::saveCaption(FileWriter::Format::Tuning), WorkingFolder::path(),
        FileTypes::saveFilter(FileWriter::Format::Tuning));
    // An empty path means that the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    QString error;
    if (!TuningFile::write(path, paper, *tuning, &error)) {
        MessageReporter::Message message =
            box(QMessageBox::NoIcon, tr("The tuning file could not be exported."), error);
        message.informativeText = FileTypes::saveFailureHint();
        MessageReporter::current()->ask(nullptr, message);
    }
    WorkingFolder::remember(path);
}

void TuningDialog::on_btnImport_clicked()
{
    const FileType &type = FileTypes::tuningFiles();
    const QString path = MessageReporter::current()->openFileName(
        this, FileTypes::translate(type.importCaption), WorkingFolder::path(), FileTypes::importFilter(type));
    if (path.isEmpty())
        return;
    // The folder is remembered before the file is read, so a failed import still opens there next
    // time.
    WorkingFolder::remember(path);
    importTuningFile(path);
}

// Sorts by file suffix, ignoring case: Scala scales go to importScala, and everything else is read
// as a tuning file. Tunings are appended only after every check has passed, so a refused file
// leaves the list as it was.
void TuningDialog::importTuningFile(const QString &path)
{
    if (QFileInfo(path).suffix().compare(FileTypes::scalaSuffix, Qt::CaseInsensitive) == 0) {
        importScala(path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageReporter::current()->ask(
            this, box(QMessageBox::Critical, tr("The tuning file could not be opened."), file.errorString()));
        return;
    }
    const TuningFile::Reading reading = TuningFile::read(file.readAll(), paper);
    // Each failure shows its box and returns. There is no default, so a new kind of failure needs
    // its own case here, or it would run on into the import below.
    switch (reading.failure) {
    case TuningFile::Failure::Decompression:
        MessageReporter::current()->ask(
            this, box(QMessageBox::NoIcon,
                      tr("The tuning file could not be imported because of a decompression error."),
                      reading.detail));
        return;
    case TuningFile::Failure::Empty:
        MessageReporter::current()->ask(this,
                                        box(QMessageBox::NoIcon, tr("The tuning file could not be imported."),
                                            tr("The selected tuning file is empty.")));
        return;
    case TuningFile::Failure::Document:
        MessageReporter::current()->ask(
            this, box(QMessageBox::NoIcon, tr("The tuning file could not be imported."), reading.detail));
        return;
    case TuningFile::Failure::None:
        break;
    }
    // A file may be read without failure and hold no tunings. Leaving here also protects the call
    // of first() at the end.
    if (reading.tunings.isEmpty())
        return;
    // The total has to stay below the limit. Were the limit 100, a list of 90 could take 9 more
    // but not 10. The file's tunings come in together or not at all.
    if (tunings->size() + reading.tunings.size() >= ReaderLimits::tuningLimit) {
        MessageReporter::current()->ask(this,
                                        box(QMessageBox::NoIcon, tr("The tuning file could not be imported."),
                                            ReaderLimits::tooManyTunings()));
        return;
    }
    for (const TuningRecord &tuning : reading.tunings)
        tunings->append(tuning);
    // The rows must exist before one can be selected, so the refresh comes first. Of several
    // imported tunings the first is shown.
    refreshTuningList();
    selectTuning(reading.tunings.first().id);
}

// Reads one scale file into one new tuning, under the same limit on the list as importTuningFile.
void TuningDialog::importScala(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageReporter::current()->ask(
            this, box(QMessageBox::Critical, tr("The scale file could not be opened."), file.errorString()));
        return;
    }
    // A scale is a few lines; a file far beyond any is refused unread.
    const QByteArray bytes = file.read(ReaderLimits::maxScaleFileBytes);
    // The read stops at the maximum, so a byte count that reaches it means a file of that size or
    // larger; a file of exactly the maximum is refused too.
    if (bytes.size() >= ReaderLimits::maxScaleFileBytes || tunings->size() + 1 >= ReaderLimits::tuningLimit) {
        // One box serves both refusals. When both apply, the detail speaks of the file size, and
        // it names the full size of the file rather than the bytes read.
        MessageReporter::current()->ask(
            this, box(QMessageBox::Critical, tr("The scale file could not be opened."),
                      bytes.size() >= ReaderLimits::maxScaleFileBytes
                          ? ReaderLimits::fileTooLarge(file.size(), ReaderLimits::maxScaleFileBytes)
                          : ReaderLimits::tooManyTunings()));
        return;
    }
    bool lineErrors = false;
    const TuningRecord tuning = ScalaScale::read(bytes, path, &lineErrors);
    // The tuning is added even when some lines had errors; the warning below then tells the user
    // to expect gaps between file and result.
    tunings->append(tuning);
    refreshTuningList();
    selectTuning(tuning.id);
    if (lineErrors)
        MessageReporter::current()->ask(
            this,
            box(QMessageBox::Warning, tr("The scale file %1 was imported but there were one or more errors.")
                                          .arg(QFileInfo(path).fileName())));
}
