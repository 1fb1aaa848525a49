#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "common/recordingreporter.h"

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
