// Start-up as the user waits for it: from starting the program to its score
// window with a new score visible on a private X display. Build in Release
// and run outside the test suite:
//   kuvo_startup_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "common/xvfbsession.h"

namespace {

void startToWindow(benchmark::State &state)
{
    XvfbSession display;
    if (!display.isRunning()) {
        state.SkipWithError("Xvfb, xdotool or ImageMagick is missing");
        return;
    }
    QTemporaryDir home;
    for (auto _ : state) {
        QProcess kuvo;
        kuvo.setProcessEnvironment(display.environment(home.path()));
        QElapsedTimer clock;
        clock.start();
        kuvo.start(QStringLiteral(KUVO_BINARY), QStringList());
        const QString window = display.waitForWindow(QStringLiteral(" - Kuvo - "), 30000);
        state.SetIterationTime(clock.nsecsElapsed() * 1e-9);
        if (window.isEmpty()) {
            state.SkipWithError("no window appeared");
            break;
        }
        display.sendKeys(window, QStringLiteral("ctrl+w"));
        kuvo.waitForFinished(30000);
    }
}

} // namespace

BENCHMARK(startToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
