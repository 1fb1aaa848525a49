#include "xvfbsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

XvfbSession::XvfbSession(const QString &screen)
{
    if (!toolsAvailable())
        return;
    // A server of a session that just ended can unlink the socket of a new
    // server on its display number as it exits: such a display is left and
    // another one started.
    for (int attempt = 0; attempt < 3 && displayName.isEmpty(); ++attempt) {
        if (!startServer(screen))
            continue;
        QThread::msleep(500);
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + displayName.mid(1)) && answers())
            break;
        stopServer();
        displayName.clear();
    }
}

bool XvfbSession::startServer(const QString &screen)
{
    // A display number of its own, spread over a wide range rather than the
    // lowest free one: a server that is just ending unlinks the socket of
    // its number, which a new server on the lowest free number would share.
    // Without -noreset the server resets when its last client leaves (the
    // check that a client reaches it is one), and refuses a program that
    // connects meanwhile. A key repeats only after half a minute held: on a
    // loaded machine the tool that types may pause between a key's press and
    // its release, and a repeated Tab moves the focus one control too far.
    static quint32 next = quint32(QCoreApplication::applicationPid()) * 2654435761u;
    for (int tries = 0; tries < 20; ++tries) {
        next = next * 1664525u + 1013904223u;
        const int number = 100 + int((next >> 8) % 800);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        server.start(QStringLiteral("Xvfb"),
                     {QLatin1Char(':') + QString::number(number), QStringLiteral("-screen"),
                      QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-noreset"), QStringLiteral("-ardelay"), QStringLiteral("30000")});
        if (!server.waitForStarted(5000))
            return false;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(socket) && clock.elapsed() < 10000 && server.state() == QProcess::Running)
            server.waitForFinished(50);
        if (server.state() == QProcess::Running && QFile::exists(socket)) {
            displayName = QLatin1Char(':') + QString::number(number);
            return true;
        }
        // Taken by a server that started meanwhile: another number.
        stopServer();
    }
    return false;
}

bool XvfbSession::answers() const
{
    bool ok = false;
    run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}, &ok);
    return ok;
}

void XvfbSession::stopServer()
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished(2000);
        }
    }
}

XvfbSession::~XvfbSession()
{
    stopServer();
}

bool XvfbSession::toolsAvailable()
{
    for (const char *tool : {"Xvfb", "xdotool", "import", "tesseract"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

QProcessEnvironment XvfbSession::environment(const QString &home) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home);
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    // libxkbcommon-x11 copies keymap names with strndup from buffers that
    // hold no terminating NUL, which the strict string check takes for an
    // overflow: the program's own strings stay checked in every other test.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty())
        env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
    return env;
}

QString XvfbSession::run(const QString &program, const QStringList &arguments, bool *ok) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(20000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList XvfbSession::windows(const QString &namePattern) const
{
    const QString output =
        run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), namePattern});
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList XvfbSession::windowsOf(qint64 processId) const
{
    const QString output =
        run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"), QString::number(processId)});
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString XvfbSession::waitForWindow(const QString &namePattern, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QStringList found = windows(namePattern);
        if (!found.isEmpty())
            return found.first();
        // The event loop, not a sleep: the program's output pipes are read
        // meanwhile, so a program writing much cannot block on a full pipe.
        QTest::qWait(20);
    } while (clock.elapsed() < timeoutMs);
    return QString();
}

QString XvfbSession::windowName(const QString &windowId) const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), windowId}).trimmed();
}

bool XvfbSession::sendKeys(const QString &windowId, const QString &keys) const
{
    bool ok = false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId, QStringLiteral("key"), keys},
        &ok);
    return ok;
}

bool XvfbSession::typeText(const QString &text) const
{
    bool ok = false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}, &ok);
    return ok;
}

bool XvfbSession::click(const QString &windowId, int x, int y) const
{
    bool ok = false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")},
        &ok);
    return ok;
}

bool XvfbSession::doubleClick(const QString &windowId, int x, int y) const
{
    bool ok = false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
         QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")},
        &ok);
    return ok;
}

bool XvfbSession::screenshot(const QString &fileName, const QString &windowId) const
{
    bool ok = false;
    run(QStringLiteral("import"), {QStringLiteral("-window"), windowId, fileName}, &ok);
    return ok;
}

QString XvfbSession::readText(const QImage &picture)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("text.png"));
    picture.convertToFormat(QImage::Format_Grayscale8)
        .scaled(picture.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(file);
    QProcess tesseract;
    // Tesseract's worker threads spin while they wait; on a busy machine one
    // thread reads this little text far sooner.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    tesseract.setProcessEnvironment(env);
    tesseract.start(QStringLiteral("tesseract"), {file, QStringLiteral("stdout")});
    if (!tesseract.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(tesseract.readAllStandardOutput()).simplified();
}
