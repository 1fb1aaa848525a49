#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>
#include <QSettings>

#include "common/kuvosession.h"

// The real program on a private X display: it starts with its window, speaks
// the language asked for, hands a second start over to the running
// instance, and ends cleanly through its own commands.
class TestKuvoProcess : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;

    static void verifyCleanEnd(KuvoSession &kuvo)
    {
        const QString fault = kuvo.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private slots:
    void initTestCase() { KUVO_START_DISPLAY(display); }

    void startsAndCloses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("storedLanguage");
        QTest::addColumn<QString>("menus");
        // Menu titles in plain letters, as the reader's English data spells them.
        QTest::newRow("english") << QStringList{"--en"} << "Untitled - Kuvo - 3.3.3"
                                 << "En"
                                 << "File Edit View Score Go Window Help";
        QTest::newRow("turkish") << QStringList{"--tr"} << "Adsız - Kuvo - 3.3.3"
                                 << "Tr"
                                 << "Dosya Nota Git Pencere";
    }

    void startsAndCloses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, title);
        QFETCH(QString, storedLanguage);
        QFETCH(QString, menus);
        KuvoSession kuvo(*display);
        QVERIFY(kuvo.start(arguments));
        const QString window = kuvo.window;
        QCOMPARE(display->windowName(window), title);
        const QString tag = QLatin1String(QTest::currentDataTag());
        QVERIFY(!kuvo.shoot(QStringLiteral("root"), QStringLiteral("kuvo-window-%1.png").arg(tag)).isEmpty());
        // The menu bar, read back from the window's own picture.
        const QImage windowShot = kuvo.picture(window, QStringLiteral("kuvo-menubar-%1.png").arg(tag), 0);
        const QString menuText = XvfbSession::readText(windowShot.copy(0, 0, 420, 22));
        for (const QString &title : menus.split(QLatin1Char(' ')))
            QVERIFY2(menuText.contains(title), qPrintable(menuText));
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+w")));
        verifyCleanEnd(kuvo);
        QSettings stored(kuvo.settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Sorvanel/Language")).toString(), storedLanguage);
        QVERIFY(stored.contains(QStringLiteral("MainWindow/State")));
    }

    // A second start without a file opens a new window in the running
    // program and ends at once. The new window takes the place of the
    // untouched first one; a third start adds a window. Quit closes both.
    void laterStartsOpenWindowsInTheFirst()
    {
        const QString kuvoWindows = QStringLiteral(" - Kuvo - ");
        KuvoSession first(*display);
        QVERIFY(first.start({}));
        const QString firstWindow = first.window;
        KuvoSession second(*display, first.homePath());
        QVERIFY(second.launch({}));
        verifyCleanEnd(second);
        // One listing per check: two separate listings can straddle the window's
        // replacement and the second one can come back empty.
        const auto replacedOnce = [&] {
            const QStringList now = display->windows(kuvoWindows);
            return now.size() == 1 && now.first() != firstWindow;
        };
        QTRY_VERIFY_WITH_TIMEOUT(replacedOnce(), 30000);
        KuvoSession third(*display, first.homePath());
        QVERIFY(third.launch({QStringLiteral("--tr")}));
        verifyCleanEnd(third);
        QTRY_COMPARE_WITH_TIMEOUT(display->windows(kuvoWindows).size(), 2, 30000);
        QCOMPARE(first.process.state(), QProcess::Running);
        QVERIFY(!first.shoot(QStringLiteral("root"), QStringLiteral("kuvo-two-windows.png"), 300).isEmpty());
        const QStringList both = display->windows(kuvoWindows);
        QVERIFY(!both.isEmpty());
        QVERIFY(display->sendKeys(both.first(), QStringLiteral("ctrl+q")));
        verifyCleanEnd(first);
    }

    // The same user on a second display: the start there finds no instance
    // of its own session and opens its window on its own display.
    void anotherDisplayRunsItsOwnInstance()
    {
        const QString kuvoWindows = QStringLiteral(" - Kuvo - ");
        XvfbSession other;
        QVERIFY2(other.isRunning(), "the second Xvfb did not start");
        KuvoSession first(*display);
        QVERIFY(first.start({}));
        KuvoSession second(other, first.homePath());
        QVERIFY(second.start({}));
        const QString otherWindow = second.window;
        QCOMPARE(second.process.state(), QProcess::Running);
        QCOMPARE(display->windows(kuvoWindows).size(), 1);
        QVERIFY(other.sendKeys(otherWindow, QStringLiteral("ctrl+q")));
        verifyCleanEnd(second);
        QVERIFY(display->sendKeys(display->windows(kuvoWindows).first(), QStringLiteral("ctrl+q")));
        verifyCleanEnd(first);
    }

    // In Turkish, Qt's own dialogs speak Turkish too: the file dialog and
    // the buttons of the question a changed score asks on closing. The
    // pictures stay among the artefacts.
    void turkishDialogs()
    {
        // Nothing of the imported score is kept: the run ends with the test.
        KuvoSession kuvo(*display);
        const QString score = kuvo.filePath(QStringLiteral("Hicaz.xml"));
        QVERIFY(QFile::copy(QStringLiteral(KUVO_TEST_DATA "/musicxml/makam.xml"), score));
        // An imported score is a changed one: closing it asks.
        QVERIFY(kuvo.start({QStringLiteral("--tr"), score}, QStringLiteral("Hicaz.* - Kuvo - ")));
        const QString window = kuvo.window;

        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+o")));
        const QString dialog = kuvo.waitForTitle(QStringLiteral("Nota Aç"));
        QVERIFY(!dialog.isEmpty());
        const QImage dialogShot =
            kuvo.picture(QStringLiteral("root"), QStringLiteral("kuvo-tr-file-dialog.png"), 800);
        const QString dialogText = XvfbSession::readText(dialogShot);
        QVERIFY2(dialogText.contains(QLatin1String("ptal")), qPrintable(dialogText)); // İptal
        QVERIFY2(!dialogText.contains(QLatin1String("Cancel")), qPrintable(dialogText));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Escape")));
        QVERIFY(kuvo.waitUntilGone(QStringLiteral("Nota Aç")));

        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+w")));
        const QImage questionShot =
            kuvo.picture(QStringLiteral("root"), QStringLiteral("kuvo-tr-question.png"), 1500);
        const QString questionText = XvfbSession::readText(questionShot);
        QVERIFY2(questionText.contains(QLatin1String("Kaydet")), qPrintable(questionText));
        QVERIFY2(!questionText.contains(QLatin1String("Discard")), qPrintable(questionText));
    }
};

KUVO_TEST_MAIN(TestKuvoProcess)
#include "tst_kuvoprocess.moc"
