#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A private X display (Xvfb) for tests and benchmarks that run the real
// program, with the outside tools that look at it: xdotool to find windows
// and type into them, ImageMagick's import for screenshots and Tesseract to
// read the text they show.
// How long a test waits for the program's window: a sanitized build
// starting on a busy two-core machine can take most of a minute.
constexpr int windowWaitMs = 120000;

class XvfbSession
{
public:
    // A screen of the given size and depth, as Xvfb writes it.
    explicit XvfbSession(const QString &screen = QStringLiteral("1280x800x24"));
    ~XvfbSession();

    // True when Xvfb, xdotool, import and tesseract are installed.
    static bool toolsAvailable();
    bool isRunning() const { return !displayName.isEmpty(); }
    QString display() const { return displayName; }

    // An environment for the program on this display: the xcb platform, and
    // home, configuration and runtime folders under `home`, so the run
    // neither sees nor touches the user's preferences or running instance.
    QProcessEnvironment environment(const QString &home) const;

    // Visible windows whose name matches the regular expression.
    QStringList windows(const QString &namePattern) const;
    // Visible windows of a process, message boxes without a name included.
    QStringList windowsOf(qint64 processId) const;
    // Waits until a visible window matches; its id, or empty after the time-out.
    QString waitForWindow(const QString &namePattern, int timeoutMs) const;
    QString windowName(const QString &windowId) const;
    // Gives the window the keyboard focus and types the keys (xdotool names).
    bool sendKeys(const QString &windowId, const QString &keys) const;
    // Types text into the window that has the keyboard focus.
    bool typeText(const QString &text) const;
    // Clicks at a position of the window, in the window's coordinates.
    bool click(const QString &windowId, int x, int y) const;
    bool doubleClick(const QString &windowId, int x, int y) const;
    // A PNG of one window, or of the whole screen.
    bool screenshot(const QString &fileName, const QString &windowId = QStringLiteral("root")) const;
    // The words Tesseract reads in a picture, enlarged first so that small
    // interface text reads reliably.
    static QString readText(const QImage &picture);

private:
    bool startServer(const QString &screen);
    void stopServer();
    // True when a client can reach the display.
    bool answers() const;
    QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr) const;
    QProcess server;
    QString displayName;
};
