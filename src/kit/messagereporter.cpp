/*
 * Puts up message boxes and file dialogs, through Qt or through a replacement object. The static
 * helpers pack their arguments into a Message and hand it to ask() on whatever current() returns,
 * so an installed subclass answers in place of the default. The file dialog methods share
 * runFileDialog() and differ in mode, and in whether they return the first path or the whole list.
 * The installed reporter and the time signature callback are plain globals without a lock, so
 * setting either changes what later calls do.
 */
#include "kit/messagereporter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>

#include "kit/filedialogcolumns.h"
#include "kit/localisedfilemodel.h"

namespace {
MessageReporter defaultReporter;
// Null means defaultReporter stands in. The pointer is borrowed, so a reporter must be replaced
// through install() before it is destroyed, or current() would hand out a dangling one.
MessageReporter *installedReporter = nullptr;
MessageReporter::TimeSignatureQuestion timeSignatureQuestion = nullptr;

// Qt's static file dialogs, but with the sizes and dates of Qt's own
// dialog in the interface's language and its columns as wide as what they
// list; a platform's dialog lists its own.
QStringList runFileDialog(QWidget *parent, const QString &caption, const QString &folder,
                          const QString &filter, QString *selectedFilter, QFileDialog::FileMode mode,
                          QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // The proxy and the column fitter are children of the stack dialog, which deletes them when
    // this function returns.
    dialog.setProxyModel(new LocalisedFileModel(&dialog));
    new FileDialogColumns(&dialog);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // Cancelling gives an empty list and leaves the caller's selectedFilter as it was, since it is
    // written only after acceptance.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles();
}
} // namespace

MessageReporter::~MessageReporter() = default;

void MessageReporter::show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                           const QString &informative, const QString &detailed)
{
    Message message;
    message.icon = icon;
    message.title = title;
    message.text = text;
    message.informativeText = informative;
    message.detailedText = detailed;
    // The answer is dropped: the message keeps its default single Ok button, so there is no choice
    // to report.
    current()->ask(parent, message);
}

QMessageBox::StandardButton MessageReporter::ask(QWidget *parent, const Message &message)
{
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    box.setTextFormat(message.format);
    if (!message.informativeText.isEmpty())
        box.setInformativeText(message.informativeText);
    if (!message.detailedText.isEmpty())
        box.setDetailedText(message.detailedText);
    // With NoButton the call is left out and QMessageBox picks the default button itself.
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    for (auto text = message.buttonTexts.cbegin(); text != message.buttonTexts.cend(); ++text) {
        // button() is null for a standard button the box was not given, so a text for one missing
        // from message.buttons is skipped.
        if (QAbstractButton *button = box.button(text.key()))
            button->setText(text.value());
    }
    // Set before exec(), which would otherwise make the box application-modal even when it has a
    // parent.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return QMessageBox::StandardButton(box.exec());
}

QString MessageReporter::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, QString *selectedFilter)
{
    // value(0) turns the empty list of a cancelled dialog into a null string, where at(0) would be
    // out of range.
    return runFileDialog(parent, caption, folder, filter, selectedFilter, QFileDialog::ExistingFile).value(0);
}

QStringList MessageReporter::openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                           const QString &filter, QString *selectedFilter)
{
    return runFileDialog(parent, caption, folder, filter, selectedFilter, QFileDialog::ExistingFiles);
}

QString MessageReporter::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, QString *selectedFilter)
{
    // AnyFile lets the user name a file that does not exist yet, which ExistingFile would refuse.
    return runFileDialog(parent, caption, folder, filter, selectedFilter, QFileDialog::AnyFile,
                         QFileDialog::AcceptSave)
        .value(0);
}

QString MessageReporter::existingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return runFileDialog(parent, caption, folder, QString(), nullptr, QFileDialog::Directory).value(0);
}

int MessageReporter::runDialog(QDialog *dialog)
{
    // Blocks in a nested event loop until the dialog closes; an override can return a result code
    // without entering it.
    return dialog->exec();
}

bool MessageReporter::showsProgress() const
{
    return true;
}

bool MessageReporter::askTimeSignature(QWidget *parent, QString *beatNumber, QString *beatValue)
{
    // With no callback registered the && stops at once: the answer is false and neither output
    // string is touched.
    return timeSignatureQuestion && timeSignatureQuestion(parent, beatNumber, beatValue);
}

void MessageReporter::setTimeSignatureQuestion(TimeSignatureQuestion question)
{
    timeSignatureQuestion = question;
}

MessageReporter *MessageReporter::current()
{
    // Looked up on each call, so install() takes effect from the next box on.
    return installedReporter ? installedReporter : &defaultReporter;
}

void MessageReporter::install(MessageReporter *reporter)
{
    installedReporter = reporter;
}

void MessageReporter::information(QWidget *parent, const QString &text, const QString &informative,
                                  const QString &detailed)
{
    show(parent, QMessageBox::Information, QString(), text, informative, detailed);
}

void MessageReporter::warning(QWidget *parent, const QString &text, const QString &informative,
                              const QString &detailed)
{
    show(parent, QMessageBox::Warning, QString(), text, informative, detailed);
}

void MessageReporter::critical(QWidget *parent, const QString &text, const QString &informative,
                               const QString &detailed)
{
    show(parent, QMessageBox::Critical, QString(), text, informative, detailed);
}

QMessageBox::StandardButton MessageReporter::question(QWidget *parent, const QString &text,
                                                      const QString &informative,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    Message message;
    message.icon = QMessageBox::Question;
    message.text = text;
    message.informativeText = informative;
    message.buttons = buttons;
    message.defaultButton = defaultButton;
    // Unlike show(), passes the chosen button back. The title stays empty and the text format
    // plain, as Message sets them by default.
    return current()->ask(parent, message);
}
