#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/startup.h"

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
