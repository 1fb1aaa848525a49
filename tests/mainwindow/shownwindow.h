#pragma once

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"

// A score window on a new score, shown and active so that its shortcuts
// work; `voiceColours` is the stored voice colouring preference.
struct ShownWindow
{
    WindowServices services;
    QPointer<SorvanelMain> window;

    explicit ShownWindow(int voiceColours = 0)
    {
        services.store.setValue(QStringLiteral("Appearance/ShowVoiceColor"), voiceColours);
        window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    ~ShownWindow() { delete window; }

    // The key goes the way a keyboard's does: shortcuts on the press, the
    // release to the focused widget.
    void press(const QKeySequence &key)
    {
        const int combined = key[0];
        QTest::keyClick(window->windowHandle(), Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    }
};
