#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The registry of the open editor windows: score windows and MIDI studios
// register while they live, and every window rebuilds its Window menu when
// the registry announces a change.
class WindowKeeper : public QObject
{
    Q_OBJECT

public:
    explicit WindowKeeper(QObject *parent = nullptr);

    // The registered windows in registration order, each once.
    QList<QWidget *> windows;
    // True until the first time a window opens while another is listed;
    // that window's constructor closes an untouched untitled first window.
    bool firstWindowPending = true;

    // Brings a single window of the process (about box, preferences) to
    // the front; nothing when there is none.
    static void showAndActivate(QWidget *window);

signals:
    void windowsChanged();
    void tuningsChanged();

public slots:
    void registerWindow(QWidget *window);
    void unregisterWindow(QWidget *window);
    void updateWindows();
    void updateTunings();
    void showAboutBox();
    void showPrefBox();
};
