#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <QSettings>

#include "common/testartefacts.h"
#include "common/xvfbsession.h"

// The real program on a private X display: it starts with its window, speaks
// the language asked for, hands a second start over to the running
// instance, and ends cleanly through its own commands.
class TestKuvoProcess : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;

    // Starts the program with its own home folder.
    void start(QProcess &kuvo, const QTemporaryDir &home, const QStringList &arguments)
    {
        kuvo.setProcessEnvironment(display->environment(home.path()));
        kuvo.setWorkingDirectory(home.path());
        kuvo.start(QStringLiteral(KUVO_BINARY), arguments);
        QVERIFY(kuvo.waitForStarted());
    }

    // The program ends with 0 and with nothing reported by the sanitizers.
    static void verifyCleanEnd(QProcess &kuvo)
    {
        QVERIFY2(kuvo.waitForFinished(60000), "the program did not end");
        const QString errors = QString::fromLocal8Bit(kuvo.readAllStandardError());
        QCOMPARE(kuvo.exitStatus(), QProcess::NormalExit);
        QVERIFY2(kuvo.exitCode() == 0, qPrintable(errors));
        QVERIFY2(!errors.contains(QLatin1String("Sanitizer")), qPrintable(errors));
    }

private slots:
    void initTestCase()
    {
        if (!XvfbSession::toolsAvailable())
            QSKIP("Xvfb, xdotool or ImageMagick is not installed");
        display.reset(new XvfbSession);
        QVERIFY2(display->isRunning(), "Xvfb did not start");
    }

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
        QTemporaryDir home;
        QProcess kuvo;
        start(kuvo, home, arguments);
        const QString window = display->waitForWindow(QStringLiteral(" - Kuvo - "), windowWaitMs);
        QVERIFY2(!window.isEmpty(), kuvo.readAllStandardError().constData());
        QCOMPARE(display->windowName(window), title);
        QTest::qWait(500); // let the window paint before the picture is taken
        const QString shot = TestArtefacts::path(
            QStringLiteral("kuvo-window-%1.png").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(display->screenshot(shot));
        // The menu bar, read back from the window's own picture.
        const QString windowShot = TestArtefacts::path(
            QStringLiteral("kuvo-menubar-%1.png").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(display->screenshot(windowShot, window));
        const QString menuText = XvfbSession::readText(QImage(windowShot).copy(0, 0, 420, 22));
        for (const QString &title : menus.split(QLatin1Char(' ')))
            QVERIFY2(menuText.contains(title), qPrintable(menuText));
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+w")));
        verifyCleanEnd(kuvo);
        QSettings stored(home.filePath(QStringLiteral("config/Quarnex/Kuvo.ini")), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Sorvanel/Language")).toString(), storedLanguage);
        QVERIFY(stored.contains(QStringLiteral("MainWindow/State")));
    }

    // A second start without a file opens a new window in the running
    // program and ends at once. The new window takes the place of the
    // untouched first one; a third start adds a window. Quit closes both.
    void laterStartsOpenWindowsInTheFirst()
    {
        const QString kuvoWindows = QStringLiteral(" - Kuvo - ");
        QTemporaryDir home;
        QProcess first;
        start(first, home, {});
        const QString firstWindow = display->waitForWindow(kuvoWindows, windowWaitMs);
        QVERIFY2(!firstWindow.isEmpty(), first.readAllStandardError().constData());
        QProcess second;
        start(second, home, {});
        verifyCleanEnd(second);
        // One listing per check: two separate listings can straddle the window's
        // replacement and the second one can come back empty.
        const auto replacedOnce = [&] {
            const QStringList now = display->windows(kuvoWindows);
            return now.size() == 1 && now.first() != firstWindow;
        };
        QTRY_VERIFY_WITH_TIMEOUT(replacedOnce(), 30000);
        QProcess third;
        start(third, home, {QStringLiteral("--tr")});
        verifyCleanEnd(third);
        QTRY_COMPARE_WITH_TIMEOUT(display->windows(kuvoWindows).size(), 2, 30000);
        QCOMPARE(first.state(), QProcess::Running);
        QTest::qWait(300);
        QVERIFY(display->screenshot(TestArtefacts::path(QStringLiteral("kuvo-two-windows.png"))));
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
        QTemporaryDir home;
        QProcess first;
        start(first, home, {});
        QVERIFY(!display->waitForWindow(kuvoWindows, windowWaitMs).isEmpty());
        QProcess second;
        second.setProcessEnvironment(other.environment(home.path()));
        second.setWorkingDirectory(home.path());
        second.start(QStringLiteral(KUVO_BINARY), QStringList());
        QVERIFY(second.waitForStarted());
        const QString otherWindow = other.waitForWindow(kuvoWindows, windowWaitMs);
        QVERIFY2(!otherWindow.isEmpty(), second.readAllStandardError().constData());
        QCOMPARE(second.state(), QProcess::Running);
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
        QTemporaryDir home;
        const QString score = home.filePath(QStringLiteral("Hicaz.xml"));
        QVERIFY(QFile::copy(QStringLiteral(KUVO_TEST_DATA "/musicxml/makam.xml"), score));
        QProcess kuvo;
        // An imported score is a changed one: closing it asks.
        start(kuvo, home, {QStringLiteral("--tr"), score});
        const QString window = display->waitForWindow(QStringLiteral("Hicaz.* - Kuvo - "), windowWaitMs);
        QVERIFY2(!window.isEmpty(), kuvo.readAllStandardError().constData());
        // The import's Errors and Warnings list comes first.
        const QString list = display->waitForWindow(QStringLiteral("^Hatalar ve Uyarılar$"), windowWaitMs);
        QVERIFY(!list.isEmpty());
        QTest::qWait(800);
        QVERIFY(display->screenshot(TestArtefacts::path(QStringLiteral("kuvo-tr-conversion-messages.png"))));
        QVERIFY(display->sendKeys(list, QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(display->windows(QStringLiteral("^Hatalar ve Uyarılar$")).isEmpty(), 30000);

        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+o")));
        const QString dialog = display->waitForWindow(QStringLiteral("^Nota Aç$"), windowWaitMs);
        QVERIFY(!dialog.isEmpty());
        QTest::qWait(800);
        const QString dialogShot = TestArtefacts::path(QStringLiteral("kuvo-tr-file-dialog.png"));
        QVERIFY(display->screenshot(dialogShot));
        const QString dialogText = XvfbSession::readText(QImage(dialogShot));
        QVERIFY2(dialogText.contains(QLatin1String("ptal")), qPrintable(dialogText)); // İptal
        QVERIFY2(!dialogText.contains(QLatin1String("Cancel")), qPrintable(dialogText));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(display->windows(QStringLiteral("^Nota Aç$")).isEmpty(), 30000);

        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+w")));
        QTest::qWait(1500);
        const QString questionShot = TestArtefacts::path(QStringLiteral("kuvo-tr-question.png"));
        QVERIFY(display->screenshot(questionShot));
        const QString questionText = XvfbSession::readText(QImage(questionShot));
        QVERIFY2(questionText.contains(QLatin1String("Kaydet")), qPrintable(questionText));
        QVERIFY2(!questionText.contains(QLatin1String("Discard")), qPrintable(questionText));
        kuvo.kill();
        kuvo.waitForFinished();
    }
};

KUVO_TEST_MAIN(TestKuvoProcess)
#include "tst_kuvoprocess.moc"
