#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QThread>
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "common/cputime.h"

// The process's peak resident memory in MB (the whole process: Qt, fonts
// and the glyph cache included).
inline double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Runs the event loop until it has nothing left to do three times over:
// the layouts, renumberings and deletions a score posts to itself, all of
// which a user waits for.
inline void settle()
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = QCoreApplication::instance()->thread()->eventDispatcher()->hasPendingEvents() ? 0 : idle + 1;
    }
}

// The main of every benchmark: an offscreen application around Google
// Benchmark's own run, with the allocator set up as the program's.
#define KUVO_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        Startup::tuneAllocator();                                                                            \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QApplication app(argc, argv);                                                                        \
        Startup::installReaders();                                                                           \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
