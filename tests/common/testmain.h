#pragma once

#include <QtTest>

#include "app/fontsubstitutions.h"
#include "app/startup.h"
#include "common/postedevents.h"
#include "common/recordingreporter.h"

// Sets up every test process the same way: offscreen platform, the font
// substitutions the program uses, so text widths (and layout) match on
// every machine; no box or file dialog is ever shown, the recording
// reporter answers them. Before the process ends, Qt's posted-event queue
// lets go of every receiver it ever held, so that the leak checker reports
// an object the test leaked.
#define KUVO_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        QApplication app(argc, argv);                                                                        \
        FontSubstitutions::install();                                                                        \
        Startup::installReaders();                                                                           \
        MessageReporter::install(RecordingReporter::instance());                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        const int result = QTest::qExec(&tc, argc, argv);                                                    \
        PostedEvents::forgetReceivers();                                                                     \
        return result;                                                                                       \
    }
