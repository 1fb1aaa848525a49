/*
 * Checks how a score window takes its settings from the preferences store while it is constructed,
 * and what it writes back there. Tests of loading fill the store first and then build the window,
 * since the values must be in place as soon as the constructor returns. Tests of saving act on the
 * window and then read the store. Window and test share the QSettings object inside
 * WindowServices, so that object is declared before the window and is destroyed after it.
 */
#include "common/testmain.h"

#include <QAction>
#include <QGraphicsView>
#include <QScreen>

#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"

// What a window takes from the preferences store, and the one set of
// geometry keys all windows share.
class TestSorvanelMainPrefs : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyStoreGivesTheDefaults()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        QVERIFY(window.warnIncompat);
        QVERIFY(window.ensureCursorVisible);
        QVERIFY(window.auditionNotes);
        QVERIFY(!window.autopan);
        QVERIFY(!window.document->showInvisible);
        QVERIFY(!window.form->actionShow_Hidden_Items->isChecked());
        QVERIFY(window.document->autobeam);
        QVERIFY(window.form->actionAutobeamToggle->isChecked());
        QCOMPARE(window.document->metronomeInstrument, 13); // the sawtooth wave
        QCOMPARE(window.document->paperColor, QColor(248, 248, 240));
        QCOMPARE(window.size(), QSize(1100, 650));
        // The voice colouring mode is written back when the store has none.
        QCOMPARE(services.store.value(QStringLiteral("Appearance/ShowVoiceColor")).toInt(), 0);
    }

    void storedValuesReachTheWindow()
    {
        WindowServices services;
        QSettings &store = services.store;
        store.setValue(QStringLiteral("Sorvanel/WarnIncompat"), false);
        // The text values here stand for booleans, as a QSettings file in INI format hands its
        // values back as strings. QVariant reads "0", "false" and an empty string as false, and
        // other text as true.
        store.setValue(QStringLiteral("Sorvanel/ShowInvisible"), QStringLiteral("true"));
        store.setValue(QStringLiteral("Sorvanel/Autobeam"), QStringLiteral("0"));
        // The colour is stored as one number, two hex digits each for alpha, red, green and blue:
        // 10, 20 and 30 are the 16, 32 and 48 checked below.
        store.setValue(QStringLiteral("Appearance/PaperColor"), 0xff102030u);
        store.setValue(QStringLiteral("Appearance/ShowVoiceColor"), 1);
        store.setValue(QStringLiteral("Sound/Autopan"), true);
        store.setValue(QStringLiteral("Sound/MetronomeInstrument"), 2);
        QFont lyrics(QStringLiteral("Liberation Sans"));
        lyrics.setPixelSize(23);
        // toString() puts family and pixel size into one text, so the two font checks below also
        // show that the window parses it back.
        store.setValue(QStringLiteral("Text/LyricsFont"), lyrics.toString());
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        QVERIFY(!window.warnIncompat);
        QVERIFY(window.document->showInvisible);
        QVERIFY(window.form->actionShow_Hidden_Items->isChecked());
        QVERIFY(!window.document->autobeam);
        QVERIFY(!window.form->actionAutobeamToggle->isChecked());
        QCOMPARE(window.document->paperColor, QColor(16, 32, 48));
        // The colouring mode is held twice, by the window and by its document, and the two must
        // agree.
        QCOMPARE(window.voiceColorMode, 1);
        QCOMPARE(window.document->colourVoices, 1);
        QVERIFY(window.autopan);
        // The stored number is a position in the list of metronome sounds, not the instrument
        // itself: 2 comes out as 9.
        QCOMPARE(window.document->metronomeInstrument, 9); // darbuka
        QCOMPARE(window.document->lyricsFont.pixelSize(), 23);
        QCOMPARE(window.document->lyricsFont.family(), QStringLiteral("Liberation Sans"));

        // A reload takes changed values and marks the performance stale.
        store.setValue(QStringLiteral("Sound/Autopan"), false);
        // Cleared first, so that the check below passes only if loadAppPrefs() raises the flag
        // again.
        window.performanceStale = false;
        window.loadAppPrefs();
        QVERIFY(!window.autopan);
        QVERIFY(window.performanceStale);
    }

    // One quality sets two switches that do not change together: antialiasing is on for 1 and 2,
    // while displayFlag, compared with the document's hairlinePens, is on for 0 and 1.
    void renderQuality_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<bool>("antialiasing");
        QTest::addColumn<bool>("displayFlag");
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("1") << 1 << true << true;
        QTest::newRow("0") << 0 << false << true;
        // A number outside 0 to 2 is no error: 5 gives the same result as 0.
        QTest::newRow("out of range") << 5 << false << true;
    }

    void renderQuality()
    {
        QFETCH(int, quality);
        QFETCH(bool, antialiasing);
        QFETCH(bool, displayFlag);
        WindowServices services;
        services.store.setValue(QStringLiteral("Appearance/RenderQuality"), quality);
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        QCOMPARE(window.form->graphicsView->renderHints().testFlag(QPainter::Antialiasing), antialiasing);
        QCOMPARE(window.document->hairlinePens, displayFlag);
    }

    void storedGeometry_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("storesPlace");
        QTest::newRow("normal") << 0 << true;
        // WindowActive is a flag of its own, so a focused normal window has a state other than 0.
        // It must still count as normal, and a plain comparison with zero would lose its place.
        QTest::newRow("normal and active") << int(Qt::WindowActive) << true;
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << false;
        QTest::newRow("maximised and active") << int(Qt::WindowMaximized | Qt::WindowActive) << false;
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << false;
        QTest::newRow("full screen") << int(Qt::WindowFullScreen) << false;
    }

    // Position and size are kept only from a normal window, so that one
    // restored down from maximised returns to its normal place.
    void storedGeometry()
    {
        QFETCH(int, state);
        QFETCH(bool, storesPlace);
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        window.setWindowState(Qt::WindowStates(state));
        // Removing the group drops every key under it, including what construction or the state
        // change may have stored. The keys found below therefore come from saveWindowSettings()
        // alone.
        services.store.remove(QStringLiteral("MainWindow"));
        window.saveWindowSettings();
        QSettings &store = services.store;
        // Mode keeps the whole set of flags, the active one included, even when position and size
        // are left out.
        QCOMPARE(store.value(QStringLiteral("MainWindow/Mode")).toInt(), state);
        QVERIFY(store.contains(QStringLiteral("MainWindow/State")));
        QCOMPARE(store.contains(QStringLiteral("MainWindow/Position")), storesPlace);
        QCOMPARE(store.contains(QStringLiteral("MainWindow/Size")), storesPlace);
    }

    void aNewWindowOpensWhereTheLastOneWas()
    {
        WindowServices services;
        QSettings &store = services.store;
        store.setValue(QStringLiteral("MainWindow/Position"), QPoint(120, 80));
        store.setValue(QStringLiteral("MainWindow/Size"), QSize(700, 500));
        store.setValue(QStringLiteral("MainWindow/Mode"), uint(Qt::WindowMaximized));
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        QCOMPARE(window.pos(), QPoint(120, 80));
        // The window has not been shown, so the maximised flag has not touched its geometry: the
        // stored normal size can still be read from it.
        QCOMPARE(window.size(), QSize(700, 500));
        QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
        // Restoring stored nothing of its own.
        QCOMPARE(store.value(QStringLiteral("MainWindow/Position")).toPoint(), QPoint(120, 80));

        // Moving a normal window is stored at once.
        window.setWindowState(Qt::WindowNoState);
        window.move(150, 90);
        QCoreApplication::sendPostedEvents();
        window.show();
        // A hidden widget gets no move event until it is shown, so the move that counts comes
        // after show(). It goes to a new point, because a move to the same place sends no event.
        window.move(160, 95);
        // The event may arrive late and a window manager may shift the window, so the store is
        // polled and compared with the actual position, not with (160, 95).
        QTRY_COMPARE(store.value(QStringLiteral("MainWindow/Position")).toPoint(), window.pos());
    }

    // A stored size no screen holds would make the window's backing store
    // take gigabytes: it is held within the screen, the position kept.
    void aStoredSizeIsHeldWithinTheScreen()
    {
        WindowServices services;
        QSettings &store = services.store;
        store.setValue(QStringLiteral("MainWindow/Position"), QPoint(-300, 5000));
        // At four bytes a pixel, 30000 by 30000 would need 3.6 GB.
        store.setValue(QStringLiteral("MainWindow/Size"), QSize(30000, 30000));
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        const QSize screen = window.screen()->availableGeometry().size();
        QVERIFY(window.width() <= screen.width() && window.height() <= screen.height());
        QCOMPARE(window.pos(), QPoint(-300, 5000));
    }
};

KUVO_TEST_MAIN(TestSorvanelMainPrefs)
#include "tst_sorvanelmainprefs.moc"
