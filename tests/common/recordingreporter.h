#pragma once

#include <QList>
#include <QPair>
#include <QQueue>
#include <functional>

#include "kit/messagereporter.h"

// The reporter every test runs with: it records each box instead of showing
// it and answers from queues the test fills (by default the box's default
// button, or Ok; file dialogs answer the empty string, as if cancelled).
class RecordingReporter : public MessageReporter
{
public:
    QList<Message> messages;
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> fileAnswers;
    // Answers to the time-signature question, beat number and beat value;
    // an empty queue answers "cancelled".
    QQueue<QPair<QString, QString>> timeSignatureAnswers;
    int timeSignatureQuestions = 0;
    // Every file dialog asked for: caption, start folder, filter and the
    // selected filter it started with. A queued filter answer becomes the
    // selected filter of the next dialog that has one.
    struct FileDialog
    {
        QString caption, folder, filter, selectedFilter;
    };
    QList<FileDialog> fileDialogs;
    QQueue<QString> filterAnswers;
    // Dialogs run through runDialog, by class name, and the handlers that
    // answer them in turn: each may work the dialog's widgets and answers
    // its result code. Without a handler a dialog is rejected, as if
    // cancelled.
    QStringList dialogs;
    QQueue<std::function<int(QDialog *)>> dialogHandlers;

    QMessageBox::StandardButton ask(QWidget *parent, const Message &message) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter, QString *selectedFilter = nullptr) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter, QString *selectedFilter = nullptr) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter, QString *selectedFilter = nullptr) override;
    QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) override;
    int runDialog(QDialog *dialog) override;
    bool showsProgress() const override { return false; }
    bool askTimeSignature(QWidget *parent, QString *beatNumber, QString *beatValue) override;

    // Forgets what was recorded and queued.
    void clear();
    // The texts of the recorded boxes, each as "text | informative".
    QStringList texts() const;

    // The reporter the test main installed.
    static RecordingReporter *instance();

private:
    QString fileAnswer(const QString &caption, const QString &folder, const QString &filter,
                       QString *selectedFilter);
};
