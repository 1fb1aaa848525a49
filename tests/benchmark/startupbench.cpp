// Start-up as the user waits for it: from starting the program to its score
// window with a new score mapped on a private X display. Build in Release
// and run outside the test suite:
//   build/release/tests/kuvo_startup_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/xvfbsession.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits on the display itself for a top-level window whose name holds the
// marker to be mapped: no polling interval blurs the figure.
bool waitForMappedWindow(Display *x, const char *marker, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != MapNotify)
                continue;
            char *name = nullptr;
            if (XFetchName(x, event.xmap.window, &name) && name) {
                const bool found = strstr(name, marker) != nullptr;
                XFree(name);
                if (found)
                    return true;
            }
        }
        pollfd connection = {ConnectionNumber(x), POLLIN, 0};
        poll(&connection, 1, 20);
    }
    return false;
}

// User and system time the process has used so far, in milliseconds: what
// the start costs, apart from the other work the machine does meanwhile.
double processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields of the whole line.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

void startToWindow(benchmark::State &state)
{
    XvfbSession display;
    Display *x = display.isRunning() ? XOpenDisplay(display.display().toLatin1().constData()) : nullptr;
    if (!x) {
        state.SkipWithError("no private X display (Xvfb and xdotool are needed)");
        return;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
    QTemporaryDir home;
    double processor = 0;
    for (auto _ : state) {
        QProcess kuvo;
        kuvo.setProcessEnvironment(display.environment(home.path()));
        QElapsedTimer clock;
        clock.start();
        kuvo.start(QStringLiteral(KUVO_BINARY), QStringList());
        const bool shown = waitForMappedWindow(x, " - Kuvo - ", 30000);
        state.SetIterationTime(clock.nsecsElapsed() * 1e-9);
        processor += processorMs(kuvo.processId());
        if (!shown) {
            state.SkipWithError("no window appeared");
            break;
        }
        display.sendKeys(display.waitForWindow(QStringLiteral(" - Kuvo - "), 30000),
                         QStringLiteral("ctrl+w"));
        kuvo.waitForFinished(30000);
    }
    state.counters["processor_ms"] = processor / state.iterations();
    XCloseDisplay(x);
}

} // namespace

BENCHMARK(startToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
