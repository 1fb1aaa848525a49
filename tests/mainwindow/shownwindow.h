#pragma once

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "common/windowservices.h"
#include "mainwindow/npalettebutton.h"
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
        const int code = combined & ~Qt::KeyboardModifierMask;
        const auto modifiers = Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask);
        // The text a keyboard would type, so that keys beyond ASCII ("ğ")
        // arrive as well.
        QString text;
        if (code < Qt::Key_Escape && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
            text = modifiers & Qt::ShiftModifier ? QString(QChar(code)) : QString(QChar(code)).toLower();
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key(code), text, modifiers);
    }

    // A shortcut presses its palette button at once and clicks it a moment
    // later, on a timer (Qt's animated click), and the click may choose
    // again: the key, then every click of the buttons it pressed.
    void pressAndSettle(const QKeySequence &key)
    {
        int pressed = 0;
        int clicked = 0;
        QObject counter;
        for (NPaletteButton *button : window->findChildren<NPaletteButton *>()) {
            QObject::connect(button, &QAbstractButton::pressed, &counter, [&pressed] { ++pressed; });
            QObject::connect(button, &QAbstractButton::clicked, &counter, [&clicked] { ++clicked; });
        }
        press(key);
        QTRY_COMPARE(clicked, pressed);
    }
};
