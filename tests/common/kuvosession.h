#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "common/xvfbsession.h"

// One run of the real program on a private X display, in a home folder of
// its own (or one shared with another run): started, waited for, driven with
// keys, photographed into the test artefacts, and stopped when it goes.
class KuvoSession
{
public:
    // `home` empty: a new temporary home folder.
    explicit KuvoSession(const XvfbSession &display, const QString &home = QString());
    // Ends the program if it still runs: nothing of it is kept.
    ~KuvoSession();
    KuvoSession(const KuvoSession &) = delete;
    KuvoSession &operator=(const KuvoSession &) = delete;

    QString homePath() const { return home; }
    QString filePath(const QString &name) const { return home + QLatin1Char('/') + name; }
    // The program's preferences file in this home.
    QString settingsFile() const;

    // Starts the program; false when it could not be started.
    bool launch(const QStringList &arguments);
    // Starts it and waits for its first window, whose name matches the
    // pattern; false (with the program's errors printed) when none came.
    bool start(const QStringList &arguments, const QString &windowPattern = QStringLiteral(" - Kuvo - "));

    // A visible window whose name is exactly `title`; empty after the time-out.
    QString waitForTitle(const QString &title, int timeoutMs = windowWaitMs) const;
    bool waitUntilGone(const QString &title, int timeoutMs = 30000) const;
    // Keys to a window, one xdotool key name after the other.
    bool keys(const QString &windowId, const QStringList &sequence) const;
    // Keys to whatever holds the keyboard, an open menu's grab included.
    bool pressKeys(const QStringList &sequence) const;
    // After `settleMs` for the window to paint, a picture of it kept among
    // the artefacts under `name`: its path, or empty.
    QString shoot(const QString &windowId, const QString &name, int settleMs = 500) const;
    QImage picture(const QString &windowId, const QString &name, int settleMs = 500) const;
    // Pictures of the window, `stepMs` apart, until `holds` accepts one or
    // `timeoutMs` has passed: the last one, kept under `name`. A loaded
    // machine may take seconds to paint what a key changed.
    QImage pictureWhen(const QString &windowId, const QString &name,
                       const std::function<bool(const QImage &)> &holds, int timeoutMs = 30000,
                       int stepMs = 300) const;
    // The words Tesseract reads in pictures of the window (of `area` of it,
    // when given), taken until `holds` accepts them or `timeoutMs` has
    // passed: the last words read, the last picture kept under `name`.
    QString textWhen(const QString &windowId, const QString &name,
                     const std::function<bool(const QString &)> &holds, const QRect &area = QRect(),
                     int timeoutMs = 60000) const;
    // Does what opens a menu (a click on its title, a key on its button)
    // and waits until the menu shows, so that the keys that follow reach
    // it; false when the action failed or no menu came.
    bool openMenu(const std::function<bool()> &action) const;
    // A picture once two in a row, `stepMs` apart, agree: the window at rest.
    QImage settledPicture(const QString &windowId, const QString &name, int timeoutMs = 30000,
                          int stepMs = 500) const;

    // Everything the program has written to its error output so far.
    QString errors();
    bool sanitizerReported() { return errors().contains(QLatin1String("Sanitizer")); }
    // Waits for the program to end; empty when it ended with 0 and the
    // sanitizers reported nothing, otherwise what went wrong.
    QString waitForCleanEnd(int timeoutMs = 60000);

    const XvfbSession &display;
    QProcessEnvironment environment; // for the next start; change it before
    QProcess process;
    QString window; // the first window of `start`

private:
    QTemporaryDir ownHome;
    QString home;
    QByteArray errorOutput;
};
