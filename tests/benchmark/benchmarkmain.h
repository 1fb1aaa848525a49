#pragma once

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "benchmark/settle.h"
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

// The offscreen application every benchmark runs in, with the allocator
// and the readers set up as the program's.
class BenchmarkApplication : public QApplication
{
public:
    BenchmarkApplication(int &argc, char **argv) : QApplication(prepared(argc), argv)
    {
        Startup::installReaders();
    }

private:
    static int &prepared(int &argc)
    {
        Startup::tuneAllocator();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

// Google Benchmark's own run over the benchmarks a file registers.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark that needs nothing more.
#define KUVO_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        BenchmarkApplication app(argc, argv);                                                                \
        return runBenchmarks(argc, argv);                                                                    \
    }
