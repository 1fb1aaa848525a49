#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "benchmark/settle.h"
#include "common/recordingreporter.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"

// Opens the score at `path` as a user meets it: read, laid out, every
// deferred event drained and the window painted once. Null when the file
// was refused (the reporter holds why).
inline QPointer<SorvanelMain> openAsTheWindowDoes(const QString &path)
{
    QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
    settle();
    deleteScheduledWindows();
    if (!window || !window->document)
        return nullptr;
    window->grab();
    settle();
    return window;
}

// Closes a window opened so without asking to save, and drains what
// closing posts.
inline void closeWithoutSaving(SorvanelMain *window)
{
    window->setWindowModified(false);
    delete window;
    settle();
}

// Runs this benchmark's own program with `arguments` to write a score, so
// that its memory is not the opening's; false, the benchmark skipped, when
// it failed.
inline bool writtenByChild(benchmark::State &state, const QStringList &arguments)
{
    if (QProcess::execute(QCoreApplication::applicationFilePath(), arguments) == 0)
        return true;
    state.SkipWithError("the score could not be generated");
    return false;
}

// Skips the benchmark with the reporter's words for why the score was
// refused.
inline void skipRefused(benchmark::State &state)
{
    state.SkipWithError(qPrintable(RecordingReporter::instance()->texts().join(QLatin1String(" | "))));
}
