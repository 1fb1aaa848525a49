/*
 * Runs the program as a child process and drives it from outside, through the X display: windows
 * are found by name or process, keys are sent to them and results are read from screenshots. Since
 * nothing tells when the program has reacted, the waiting methods poll until a condition holds or
 * a time-out passes. They build on one another: shoot saves a file, picture loads it, pictureWhen
 * repeats that, and textWhen and settledPicture supply its condition. The program's output gathers
 * in one buffer, which the failure messages and the final check read.
 */
#include "kuvosession.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include "common/testartefacts.h"

KuvoSession::KuvoSession(const XvfbSession &display, const QString &home)
    : display(display), home(home.isEmpty() ? ownHome.path() : home)
{
    environment = display.environment(this->home);
}

KuvoSession::~KuvoSession()
{
    // The program must be gone before the members are destroyed, because ownHome then removes the
    // folder it works in.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

QString KuvoSession::settingsFile() const
{
    return filePath(QStringLiteral("config/Quarnex/Kuvo.ini"));
}

bool KuvoSession::launch(const QStringList &arguments)
{
    if (!display.isRunning())
        return false;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    // Its standard output, never read otherwise, joins the errors.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KUVO_BINARY), arguments);
    return process.waitForStarted();
}

bool KuvoSession::start(const QStringList &arguments, const QString &windowPattern)
{
    if (!launch(arguments))
        return false;
    // Kept in the member, so that tests can send keys to this window later.
    window = display.waitForWindow(windowPattern, windowWaitMs);
    if (window.isEmpty()) {
        // What stands on the display, and whether the program still runs.
        QStringList names;
        for (const QString &id : display.windows(QStringLiteral(".")))
            names << display.windowName(id);
        shoot(QStringLiteral("root"), QStringLiteral("no-window-%1.png").arg(process.processId()), 0);
        qWarning("no window; the program %s; windows shown: [%s]; its errors: %s",
                 process.state() == QProcess::NotRunning
                     ? qPrintable(QStringLiteral("ended with %1").arg(process.exitCode()))
                     : "still runs",
                 qPrintable(names.join(QStringLiteral(" | "))), qPrintable(errors()));
    }
    return !window.isEmpty();
}

QString KuvoSession::waitForTitle(const QString &title, int timeoutMs) const
{
    // The anchors make the pattern cover the whole name, so a longer title that merely contains
    // this one does not match.
    return display.waitForWindow(QLatin1Char('^') + title + QLatin1Char('$'), timeoutMs);
}

bool KuvoSession::waitUntilGone(const QString &title, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (!display.windows(QLatin1Char('^') + title + QLatin1Char('$')).isEmpty()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

bool KuvoSession::keys(const QString &windowId, const QStringList &sequence) const
{
    // Stops at the first key that fails; the keys before it have already been sent.
    for (const QString &key : sequence)
        if (!display.sendKeys(windowId, key))
            return false;
    return true;
}

bool KuvoSession::pressKeys(const QStringList &sequence) const
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.display());
    xdotool.setProcessEnvironment(env);
    // No window is named, so xdotool types to whatever has the focus. The 100 ms between keys
    // count towards the 30 seconds allowed below, which bounds the length of a sequence.
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                      sequence);
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

QString KuvoSession::shoot(const QString &windowId, const QString &name, int settleMs) const
{
    QTest::qWait(settleMs);
    const QString file = TestArtefacts::path(name);
    return display.screenshot(file, windowId) ? file : QString();
}

QImage KuvoSession::picture(const QString &windowId, const QString &name, int settleMs) const
{
    const QString file = shoot(windowId, name, settleMs);
    // One fixed format, because QImage treats pictures of different formats as unequal and
    // settledPicture compares them.
    return file.isEmpty() ? QImage() : QImage(file).convertToFormat(QImage::Format_RGB32);
}

QImage KuvoSession::pictureWhen(const QString &windowId, const QString &name,
                                const std::function<bool(const QImage &)> &holds, int timeoutMs,
                                int stepMs) const
{
    QElapsedTimer clock;
    clock.start();
    // At least one picture is taken whatever the time-out, and `stepMs` is waited before each.
    // After a time-out the result is one that `holds` refused, so the caller still has to check
    // it.
    QImage last = picture(windowId, name, stepMs);
    while (!holds(last) && clock.elapsed() < timeoutMs)
        last = picture(windowId, name, stepMs);
    return last;
}

QString KuvoSession::textWhen(const QString &windowId, const QString &name,
                              const std::function<bool(const QString &)> &holds, const QRect &area,
                              int timeoutMs) const
{
    QString text;
    pictureWhen(
        windowId, name,
        [&](const QImage &shot) {
            // The area is cut to the picture, since QImage::copy would fill the part outside it
            // with blank pixels.
            text = XvfbSession::readText(area.isNull() ? shot : shot.copy(area & shot.rect()));
            return holds(text);
        },
        timeoutMs, 500);
    return text;
}

bool KuvoSession::openMenu(const std::function<bool()> &action) const
{
    // Taken before the action, so that a menu is recognised as a window of the program that was
    // not there earlier.
    const QStringList before = display.windowsOf(process.processId());
    if (!action())
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        for (const QString &shown : display.windowsOf(process.processId()))
            if (!before.contains(shown))
                return true;
        QTest::qWait(50);
    } while (clock.elapsed() < 30000);
    return false;
}

QImage KuvoSession::settledPicture(const QString &windowId, const QString &name, int timeoutMs,
                                   int stepMs) const
{
    QImage previous = picture(windowId, name, stepMs);
    return pictureWhen(
        windowId, name,
        [&previous](const QImage &next) {
            // Each picture becomes the one the next is compared with, so a slow change keeps the
            // wait going until two neighbours agree.
            const bool same = next == previous;
            previous = next;
            return same;
        },
        timeoutMs, stepMs);
}

QString KuvoSession::errors()
{
    // Reading empties the process's buffer, so the bytes are added up here and repeated calls
    // return the whole output. Decoding the sum keeps a character split between two reads intact.
    errorOutput += process.readAllStandardOutput();
    return QString::fromLocal8Bit(errorOutput);
}

QString KuvoSession::waitForCleanEnd(int timeoutMs)
{
    // The state is asked first because waitForFinished also returns false for a process that has
    // already ended.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs))
        return QStringLiteral("the program did not end");
    const QString output = errors();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("the program ended with %1: %2").arg(process.exitCode()).arg(output);
    // Checked even after an exit code of 0, as a sanitizer can be set to report and let the
    // program carry on.
    if (output.contains(QLatin1String("Sanitizer")))
        return output;
    return QString();
}
