/*
 * Answers the program's dialogs from queues that a test fills beforehand, and records the messages
 * and the time signature questions. The file and folder dialogs share one queue, so the answers
 * have to stand in the order in which the dialogs come. With nothing queued, each dialog has a
 * fixed fallback.
 */
#include "common/recordingreporter.h"

namespace {
// The one object behind instance(): what a test leaves in it stays for the next until clear().
RecordingReporter testReporter;
} // namespace

QMessageBox::StandardButton RecordingReporter::ask(QWidget *, const Message &message)
{
    messages.append(message);
    // A queued answer goes before the message's default button, that before Ok where it is
    // offered, and NoButton comes last.
    if (!answers.isEmpty())
        return answers.dequeue();
    if (message.defaultButton != QMessageBox::NoButton)
        return message.defaultButton;
    return message.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
}

QString RecordingReporter::openFileName(QWidget *, const QString &, const QString &, const QString &,
                                        QString *)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QStringList RecordingReporter::openFileNames(QWidget *, const QString &, const QString &, const QString &,
                                             QString *)
{
    QStringList names;
    // Takes the whole queue, so no file answer is left for a later dialog.
    while (!fileAnswers.isEmpty())
        names.append(fileAnswers.dequeue());
    return names;
}

QString RecordingReporter::saveFileName(QWidget *, const QString &, const QString &, const QString &,
                                        QString *)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString RecordingReporter::existingFolder(QWidget *, const QString &, const QString &)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

bool RecordingReporter::askTimeSignature(QWidget *, QString *beatNumber, QString *beatValue)
{
    // Counted before the queue is looked at, so an unanswered question counts too; it returns
    // false and leaves both strings untouched.
    ++timeSignatureQuestions;
    if (timeSignatureAnswers.isEmpty())
        return false;
    const QPair<QString, QString> answer = timeSignatureAnswers.dequeue();
    *beatNumber = answer.first;
    *beatValue = answer.second;
    return true;
}

void RecordingReporter::clear()
{
    messages.clear();
    answers.clear();
    fileAnswers.clear();
    timeSignatureAnswers.clear();
    timeSignatureQuestions = 0;
}

QStringList RecordingReporter::texts() const
{
    QStringList list;
    for (const Message &message : messages)
        list.append(message.text + QStringLiteral(" | ") + message.informativeText);
    return list;
}

RecordingReporter *RecordingReporter::instance()
{
    return &testReporter;
}
