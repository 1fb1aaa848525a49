// Data exports: MusicXML, SymbTr and the tuning document for Pirulan. Each
// writes through a save file, so a failed export never truncates a file it
// would replace.
#include "mainwindow/sorvanelmain.h"

#include <QFileInfo>
#include <QSaveFile>

#include "interchange/mxmlmessages.h"
#include "kit/messagereporter.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace {

// Writes the bytes whole or not at all; the error text on failure.
bool saveWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. A short write counts as one: 300 bytes
    // taken out of 500 leave the target as it was. Only commit() puts the new file in place of the
    // old.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // The text is fetched before the writing is cancelled; callers that do not show it pass
        // null.
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

void SorvanelMain::on_actionExportXML_triggered()
{
    // An empty name means that no file was chosen, and nothing is written.
    const QString chosen = askExportName(FileWriter::Format::MusicXml);
    if (!chosen.isEmpty())
        exportXml(chosen, NObjects::NPaper::InputMusicXml);
}

void SorvanelMain::on_actionExportSymbTr_triggered()
{
    const QString chosen = askExportName(FileWriter::Format::SymbTr);
    if (chosen.isEmpty())
        return;
    exportSymbTr(chosen);
    // The folder is kept even when the export failed, since exportSymbTr() reports the failure
    // itself and returns nothing.
    storeWorkingFolder(chosen);
}

void SorvanelMain::on_actionExportPirulanTuning_triggered()
{
    const QString chosen = askExportName(FileWriter::Format::PirulanTuning);
    if (chosen.isEmpty())
        return;
    exportPirulanTuning(chosen);
    storeWorkingFolder(chosen);
}

void SorvanelMain::exportXml(const QString &path, NObjects::NPaper::InputKind kind)
{
    if (!document->exportMusicXml(path, kind))
        showExportFailure(tr("The XML file could not be saved."), SharedConstants::productName);
    showConversionMessages(QFileInfo(path).fileName());
}

void SorvanelMain::showConversionMessages(const QString &fileName)
{
    // The list opens only when the messages in the document's snapshot report a loss.
    if (!document || !mxmlReportsLoss(document->snapshot.messages))
        return;
    mxmlMessages list(this, fileName);
    list.setMessages(document->snapshot.messages);
    MessageReporter::current()->runDialog(&list);
}

void SorvanelMain::exportSymbTr(const QString &path)
{
    bool incompatible = false;
    // The document sets the flag while it builds the rows. Two rows "a" and "b" become "a", CR LF,
    // "b".
    const QStringList rows = document->exportSymbTr(&incompatible);
    // Rows end in CR LF between them and nothing after the last; no byte-order mark.
    if (!saveWhole(path, rows.join(QStringLiteral("\r\n")).toUtf8(), nullptr)) {
        showExportFailure(tr("The SymbTr file could not be saved."), SharedConstants::productName);
        return;
    }
    // Reached only once the file is saved, so the user sees either the failure or this warning,
    // never both.
    if (!incompatible)
        return;
    MessageReporter::Message message;
    message.icon = QMessageBox::Warning;
    message.title = SharedConstants::productName;
    message.text = tr("This score is not fully compatible with the SymbTr format.");
    message.informativeText =
        tr("The exported score may be missing notes, accidentals or other information.");
    MessageReporter::current()->ask(this, message);
}

void SorvanelMain::exportPirulanTuning(const QString &path)
{
    QString error;
    // Here the save file's own error text is passed on to the message, unlike in exportSymbTr(),
    // which shows the general failure text.
    if (!saveWhole(path, document->accidentalsAndTuningsXml().toUtf8(), &error))
        showMessage(tr("The tuning information could not be exported for Pirulan."), QString(), error, true);
}
