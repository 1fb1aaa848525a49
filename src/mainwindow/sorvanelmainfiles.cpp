// The window's file commands: New, the open and import dialogs, the sample
// scores, the usul hand-over, Save and Save As.
#include "mainwindow/sorvanelmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>

#include "archive/archive.h"
#include "archive/usuldialog.h"
#include "fileformat/filetypes.h"
#include "fileformat/readerlimits.h"
#include "fileformat/savedscorecheck.h"
#include "fileformat/scorecontainer.h"
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"
#include "services/globalservices.h"
#include "services/workingfolder.h"

using namespace SharedConstants;
using NObjects::NPaper;

namespace {

const QString sampleScoreFolder = QStringLiteral(":/Library/score");

// Runs `command` with the wait cursor on the window's score view.
template <typename Command> void withWaitCursor(QGraphicsView *view, Command command)
{
    view->setCursor(Qt::WaitCursor);
    command();
    view->setCursor(Qt::ArrowCursor);
}

} // namespace

QString SorvanelMain::fullTitle(const QString &name)
{
    return name + QStringLiteral(" - ") + productName + QStringLiteral(" - ") + version;
}

QString SorvanelMain::titleName() const
{
    QString name = windowTitle();
    const QString tail = fullTitle(QString());
    if (name.endsWith(tail))
        name.chop(tail.size());
    return name.remove(QStringLiteral("[*]"));
}

QString SorvanelMain::workingFolder()
{
    return WorkingFolder::path();
}

void SorvanelMain::storeWorkingFolder(const QString &chosenFile)
{
    WorkingFolder::remember(chosenFile);
}

QString SorvanelMain::rootFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') +
           productName;
}

// ---- opening -----------------------------------------------------------------

void SorvanelMain::on_actionNew_triggered()
{
    openWindow(QString());
}

void SorvanelMain::closeIfPristine(QWidget *caller)
{
    auto *window = qobject_cast<SorvanelMain *>(caller);
    if (window && window->pristine)
        window->close();
}

void SorvanelMain::runOpenDialog(QWidget *caller, const QString &caption, const QString &filter)
{
    // The dialog runs an event loop in which the caller may go.
    QPointer<QWidget> calling = caller;
    const QString chosen = MessageReporter::current()->openFileName(caller, caption, workingFolder(), filter);
    if (chosen.isEmpty())
        return;
    SorvanelMain *opened = openWindow(chosen);
    storeWorkingFolder(chosen);
    // A file that could not be read leaves the user where they were: the
    // untouched window they opened from stays.
    const bool failed = opened && !opened->document;
    if (calling && !failed)
        closeIfPristine(calling);
}

void SorvanelMain::openScoreDialog(QWidget *caller)
{
    runOpenDialog(caller, tr("Open Score"), FileTypes::openFilter());
}

// The import dialog of the file type read as the document input `kind`.
void SorvanelMain::runImportDialog(QWidget *caller, NPaper::InputKind kind)
{
    for (const FileType &type : FileTypes::all()) {
        if (type.inputKind == kind && type.importCaption) {
            runOpenDialog(caller, FileTypes::translate(type.importCaption), FileTypes::importFilter(type));
            return;
        }
    }
}

void SorvanelMain::importXmlDialog(QWidget *caller)
{
    runImportDialog(caller, NPaper::InputMusicXml);
}

void SorvanelMain::importKuvoAlphaDialog(QWidget *caller)
{
    runImportDialog(caller, NPaper::InputKuvoAlfa);
}

void SorvanelMain::on_actionOpen_triggered()
{
    withWaitCursor(form->graphicsView, [this] { openScoreDialog(this); });
}

void SorvanelMain::on_actionOpenArchive_triggered()
{
    auto *archive = qobject_cast<Archive *>(GlobalServices::archiveWindow);
    if (!archive)
        return;
    if (!archive->errors().isEmpty()) {
        archive->showErrors(tr("The archive could not be opened because the database is incorrect!"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    archive->show();
    archive->activateWindow();
    QApplication::restoreOverrideCursor();
}

void SorvanelMain::on_actionImportXML_triggered()
{
    withWaitCursor(form->graphicsView, [this] { importXmlDialog(this); });
}

void SorvanelMain::on_actionImportKuvoAlpha_triggered()
{
    withWaitCursor(form->graphicsView, [this] { importKuvoAlphaDialog(this); });
}

void SorvanelMain::buildSampleScoreMenu()
{
    const QStringList files =
        QDir(sampleScoreFolder).entryList({QStringLiteral("*.") + suffixKuvo}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        auto *action = new QAction(QFileInfo(file).baseName(), form->menuSampleScores);
        connect(action, &QAction::triggered, this, &SorvanelMain::openSampleScore);
        form->menuSampleScores->addAction(action);
    }
}

void SorvanelMain::openSampleScore()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // A resource path: the window is untitled, so saving asks for a file.
    openWindow(sampleScoreFolder + QLatin1Char('/') + action->text() + QLatin1Char('.') + suffixKuvo);
}

void SorvanelMain::becomeUntitledCopy()
{
    setWindowFilePath(QString());
    setWindowTitle(fullTitle(tr("Untitled[*]")));
    setWindowModified(true);
    pristine = false;
    emit windowFilePathChanged();
}

// The hand-over file is the sending usul dialog's own scratch file, gone
// once read: the score it brings is a new score, saved under a name of the
// user's choosing.
void SorvanelMain::chooseUsul()
{
    auto *dialog = qobject_cast<UsulDialog *>(sender());
    const QString path =
        dialog ? dialog->handOverPath() : rootFolder() + QStringLiteral("/usul.") + suffixKuvoTemp;
    SorvanelMain *window = openWindow(path);
    if (dialog)
        QFile::remove(path);
    if (!window || !window->document)
        return;
    window->becomeUntitledCopy();
    window->activateWindow();
}

void SorvanelMain::openScoreInNewWindow(const QString &path)
{
    if (!path.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (SorvanelMain *window = openWindow(path))
            window->activateWindow();
        storeWorkingFolder(path);
        QApplication::restoreOverrideCursor();
    }
    if (QWidget *archive = GlobalServices::archiveWindow)
        archive->activateWindow();
}

// ---- saving ------------------------------------------------------------------

bool SorvanelMain::saveScore(const QString &path)
{
    // The plain templates are read-only by design: writing one would
    // silently turn it into a compressed file its readers do not expect.
    if (QFileInfo(path).suffix().toLower() == suffixKvxml) {
        showMessage(
            tr("The score could not be saved."),
            tr("Files with the extension \"%1\" are score templates and are never overwritten. Save the "
               "score under another name.")
                .arg(suffixKvxml),
            QString(), true);
        return false;
    }
    const QString text = document->toXml(&scene);
    const QByteArray bytes = ScoreContainer::pack(text);
    if (!mayWriteUnopenable(text, bytes))
        return false;
    // The old file is replaced only once the new one is complete.
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        showMessage(tr("The score could not be saved."), QString(), file.errorString(), true);
        return false;
    }
    setWindowModified(false);
    setWindowFilePath(path);
    setWindowTitle(fullTitle(QFileInfo(path).baseName() + QStringLiteral("[*]")));
    emit windowFilePathChanged();
    versionMismatch = false;
    return true;
}

// A score the score reader would refuse is saved only when the user says
// so, told what the file would not open for: a limit it goes beyond, or
// what the reader takes for a fault.
bool SorvanelMain::mayWriteUnopenable(const QString &text, const QByteArray &bytes)
{
    SavedScoreCheck check(text);
    if (check.refusal.isEmpty() && ScoreContainer::statedLength(bytes) > ScoreContainer::maximumTextSize) {
        check.refusal = ReaderLimits::unpacksTooLarge(ScoreContainer::statedLength(bytes),
                                                      ScoreContainer::maximumTextSize);
        check.forSize = true;
    }
    if (check.refusal.isEmpty())
        return true;
    MessageReporter::Message question;
    question.icon = QMessageBox::Warning;
    question.text = check.forSize ? tr("The score is too large to be opened again once it is saved.")
                                  : tr("The score could not be opened again once it is saved.");
    question.informativeText = check.refusal + QLatin1Char(' ') + tr("Do you want to save it all the same?");
    question.buttons = QMessageBox::Save | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::Cancel;
    return MessageReporter::current()->ask(this, question) == QMessageBox::Save;
}

void SorvanelMain::saveWithVersionCheck()
{
    activateWindow();
    raise();
    const QString path = windowFilePath();
    if (path.isEmpty()) {
        form->actionSaveAs->trigger();
        return;
    }
    if (!versionMismatch || !warnIncompat) {
        saveScore(path);
        return;
    }
    MessageReporter::Message question;
    question.icon = QMessageBox::Warning;
    question.text =
        tr("This score was created with a newer version of %1. Are you sure you want to save to the "
           "same file?")
            .arg(productName);
    question.informativeText =
        tr("If you save to the same file, information previously saved by a newer version "
           "may be lost.");
    question.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::No;
    question.buttonTexts = {{QMessageBox::Yes, tr("Save to the Same File")},
                            {QMessageBox::No, tr("Save to a Different File")},
                            {QMessageBox::Cancel, tr("Cancel")}};
    switch (MessageReporter::current()->ask(this, question)) {
    case QMessageBox::Yes:
        saveScore(path);
        break;
    case QMessageBox::No:
        form->actionSaveAs->trigger();
        break;
    default:
        break;
    }
}

void SorvanelMain::on_actionSave_triggered()
{
    saveWithVersionCheck();
}

// A failed Save As leaves the window on its old file, under its old title,
// so that the next Save writes where the title says.
void SorvanelMain::on_actionSaveAs_triggered()
{
    QString name = QFileInfo(windowFilePath()).fileName();
    // An imported score becomes a score file of its own name: the suffix
    // keeps the file one that opens again.
    if (name.isEmpty())
        name = importedName.isEmpty() ? tr("Untitled")
                                      : importedName + QLatin1Char('.') +
                                            FileTypes::writer(FileWriter::Format::Score).suffixes.first();
    const QString chosen = MessageReporter::current()->saveFileName(
        this, FileTypes::saveCaption(FileWriter::Format::Score), workingFolder() + QLatin1Char('/') + name,
        FileTypes::saveFilter(FileWriter::Format::Score));
    if (chosen.isEmpty())
        return;
    storeWorkingFolder(chosen);
    saveScore(chosen);
}
