#pragma once

#include <QtGlobal>
#include <QtTest>

// What the scripts install or start (the display tools, a sound server, the
// JACK server, sox, the SoundFont) is skipped where a developer's machine
// lacks it, but fails in CI: there its absence means an install or start
// step went missing, and a skip would pass unseen.
#define KUVO_REQUIRE_SETUP(condition, what)                                                                  \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                         \
                QFAIL(what);                                                                                 \
            QSKIP(what);                                                                                     \
        }                                                                                                    \
    } while (false)

// The display tools of a session test.
#define KUVO_REQUIRE_DISPLAY_TOOLS()                                                                         \
    KUVO_REQUIRE_SETUP(XvfbSession::toolsAvailable(),                                                        \
                       "Xvfb, xdotool, ImageMagick or Tesseract is missing (scripts/install-deps.sh)")

// A private display for the whole test case, in a QScopedPointer<XvfbSession>.
#define KUVO_START_DISPLAY(display)                                                                          \
    do {                                                                                                     \
        KUVO_REQUIRE_DISPLAY_TOOLS();                                                                        \
        (display).reset(new XvfbSession);                                                                    \
        QVERIFY2((display)->isRunning(), "Xvfb did not start");                                              \
    } while (false)
