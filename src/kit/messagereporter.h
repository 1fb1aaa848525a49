#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Every message box, file dialog and progress dialog the program raises goes
// through the current reporter. The default one shows Qt's boxes and dialogs;
// tests and batch conversions install one that answers without a modal box.
class MessageReporter
{
public:
    struct Message
    {
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title;
        QString text;
        QString informativeText;
        QString detailedText;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Own texts for standard buttons (translated by the caller).
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
        // Texts that carry anything read from a file or the network stay plain.
        Qt::TextFormat format = Qt::PlainText;
    };

    virtual ~MessageReporter();

    // Shows the box and answers the button the user chose. A box with a parent
    // is window-modal on it; one without is application-modal.
    virtual QMessageBox::StandardButton ask(QWidget *parent, const Message &message);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter, QString *selectedFilter = nullptr);
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, QString *selectedFilter = nullptr);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter, QString *selectedFilter = nullptr);
    virtual QString existingFolder(QWidget *parent, const QString &caption, const QString &folder);
    // Runs one of the program's own modal dialogs (a print, font or quit
    // dialog) and answers its result code.
    virtual int runDialog(QDialog *dialog);
    // False where no progress dialog may be shown (tests, batch runs).
    virtual bool showsProgress() const;
    // The time signature of an imported note list: true, with the beat
    // number and beat value texts, when one was chosen. Runs the dialog that
    // the program registered; without one the answer is no time signature.
    virtual bool askTimeSignature(QWidget *parent, QString *beatNumber, QString *beatValue);

    // The dialog behind askTimeSignature; the program registers it at start,
    // as the score model cannot reach the dialogs itself.
    using TimeSignatureQuestion = bool (*)(QWidget *parent, QString *beatNumber, QString *beatValue);
    static void setTimeSignatureQuestion(TimeSignatureQuestion question);

    // The reporter in use; never null.
    static MessageReporter *current();
    // Installs `reporter` (not owned); null brings back the default boxes.
    static void install(MessageReporter *reporter);

    // A box of `icon` with its title and texts, through current().
    static void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                     const QString &informative = QString(), const QString &detailed = QString());
    // Shorthands for the common boxes, all through current().
    static void information(QWidget *parent, const QString &text, const QString &informative = QString(),
                            const QString &detailed = QString());
    static void warning(QWidget *parent, const QString &text, const QString &informative = QString(),
                        const QString &detailed = QString());
    static void critical(QWidget *parent, const QString &text, const QString &informative = QString(),
                         const QString &detailed = QString());
    static QMessageBox::StandardButton question(QWidget *parent, const QString &text,
                                                const QString &informative,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);
};
