#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>

#include "common/testartefacts.h"
#include "common/xvfbsession.h"

// The set-up dialogs of the real program on a private X display, in English
// and in Turkish: each opened from the score window, changed, accepted and
// undone, with a picture of every dialog kept for a person to look at.
class TestSetupSession : public QObject
{
    Q_OBJECT

    struct Session
    {
        XvfbSession display;
        QTemporaryDir home;
        QProcess kuvo;
        QString window;
        QString language;
    };

    static bool launch(Session &session, const QString &language)
    {
        session.language = language;
        if (!session.display.isRunning())
            return false;
        session.kuvo.setProcessEnvironment(session.display.environment(session.home.path()));
        session.kuvo.setWorkingDirectory(session.home.path());
        session.kuvo.start(QStringLiteral(KUVO_BINARY), {QStringLiteral("--") + language});
        if (!session.kuvo.waitForStarted())
            return false;
        session.window = session.display.waitForWindow(QStringLiteral(" - Kuvo - "), windowWaitMs);
        return !session.window.isEmpty();
    }

    static bool keys(const Session &session, const QString &window, const QStringList &sequence)
    {
        for (const QString &key : sequence)
            if (!session.display.sendKeys(window, key))
                return false;
        return true;
    }

    static bool modified(const Session &session)
    {
        return session.display.windowName(session.window).contains(QLatin1Char('*'));
    }

    // Waits for the dialog of the title, keeps its picture, works it with
    // the keys and checks that it closed.
    static void runDialog(const Session &session, const QString &title, const QString &picture,
                          const QStringList &work)
    {
        const QString dialog =
            session.display.waitForWindow(QLatin1Char('^') + title + QLatin1Char('$'), 60000);
        QVERIFY2(!dialog.isEmpty(), qPrintable(title));
        QTest::qWait(400); // let it paint
        QVERIFY(session.display.screenshot(
            TestArtefacts::path(QStringLiteral("setup-%1-%2.png").arg(picture, session.language)), dialog));
        QVERIFY(keys(session, dialog, work));
        QTRY_VERIFY2_WITH_TIMEOUT(
            session.display.windows(QLatin1Char('^') + title + QLatin1Char('$')).isEmpty(), qPrintable(title),
            30000);
    }

    static QImage shot(const Session &session, const QString &name)
    {
        QTest::qWait(800); // let the score lay out and paint
        const QString file =
            TestArtefacts::path(QStringLiteral("setup-%1-%2.png").arg(name, session.language));
        if (!session.display.screenshot(file, session.window))
            return QImage();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    static int differingPixels(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }

    // The change shows on the page, and one undo takes the page back.
    static void changeAndUndo(const Session &session, const QString &name, const QString &shortcut,
                              const QString &title, const QStringList &work)
    {
        const QImage before = shot(session, name + QStringLiteral("-before"));
        QVERIFY(session.display.sendKeys(session.window, shortcut));
        runDialog(session, title, name, work);
        const QImage changed = shot(session, name + QStringLiteral("-changed"));
        QVERIFY2(differingPixels(before, changed) > 100, qPrintable(name));
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+z")));
        const QImage undone = shot(session, name + QStringLiteral("-undone"));
        QVERIFY2(differingPixels(before, undone) < 50, qPrintable(name));
    }

    static void checkErrors(Session &session)
    {
        const QString errors = QString::fromLocal8Bit(session.kuvo.readAllStandardError());
        QVERIFY2(!errors.contains(QLatin1String("Sanitizer")), qPrintable(errors));
    }

private slots:
    void initTestCase()
    {
        if (!XvfbSession::toolsAvailable())
            QSKIP("Xvfb, xdotool or ImageMagick is not installed");
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles"); // layout, staves, information, clean-up, preferences
        QTest::newRow("English") << "en"
                                 << QStringList{"Layout", "Staves", "Score Information", "Clean Up Score",
                                                "Preferences"};
        QTest::newRow("Turkish") << "tr"
                                 << QStringList{QStringLiteral("Sayfa Düzeni"), QStringLiteral("Porteler"),
                                                QStringLiteral("Nota Bilgileri"),
                                                QStringLiteral("Notayı Temizle"),
                                                QStringLiteral("Tercihler")};
    }
    void dialogs()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        Session session;
        QVERIFY2(launch(session, language), session.kuvo.readAllStandardError().constData());
        const auto stop = qScopeGuard([&session] {
            session.kuvo.terminate();
            session.kuvo.waitForFinished(30000);
        });
        QVERIFY(!modified(session));

        // Score information: a title typed into the first field, then on
        // past the nine fields to OK. Title texts are set outside the undo
        // stack: the page keeps the title.
        const QImage start = shot(session, QStringLiteral("information-before"));
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+i")));
        QStringList information{QStringLiteral("K"), QStringLiteral("u"), QStringLiteral("v"),
                                QStringLiteral("o")};
        for (int i = 0; i < 9; ++i)
            information << QStringLiteral("Tab");
        information << QStringLiteral("space");
        runDialog(session, titles.at(2), QStringLiteral("information"), information);
        QTRY_VERIFY_WITH_TIMEOUT(modified(session), 20000);
        QVERIFY(differingPixels(start, shot(session, QStringLiteral("information-changed"))) > 100);
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+z")));

        // Page layout: a title area of 5 cm, typed into the focused field.
        changeAndUndo(session, QStringLiteral("layout"), QStringLiteral("ctrl+l"), titles.at(0),
                      {QStringLiteral("ctrl+a"), QStringLiteral("5"), QStringLiteral("Return")});
        if (QTest::currentTestFailed())
            return;
        // Staves: a staff added to the first group.
        changeAndUndo(session, QStringLiteral("staves"), QStringLiteral("ctrl+e"), titles.at(1),
                      {QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                       QStringLiteral("space"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
                       QStringLiteral("Return")});
        if (QTest::currentTestFailed())
            return;

        // Clean-up, from the last entries of the File menu.
        QVERIFY(session.display.click(session.window, 18, 10));
        QTest::qWait(500);
        QVERIFY(keys(session, session.window,
                     {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")}));
        runDialog(session, titles.at(3), QStringLiteral("cleanup"), {QStringLiteral("Return")});
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+z")));

        // Preferences: stored the moment a box changes. The window stays
        // open (it has no buttons); the run ends with it.
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+comma")));
        const QString preferences =
            session.display.waitForWindow(QLatin1Char('^') + titles.at(4) + QLatin1Char('$'), 60000);
        QVERIFY(!preferences.isEmpty());
        QTest::qWait(600);
        QVERIFY(session.display.screenshot(
            TestArtefacts::path(QStringLiteral("setup-preferences-%1.png").arg(language)), preferences));
        QVERIFY(keys(session, preferences, {QStringLiteral("Tab"), QStringLiteral("space")}));
        const QString ini = session.home.filePath(QStringLiteral("config/Quarnex/Kuvo.ini"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Sorvanel/AccdAEU")), 20000);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Sorvanel/AccdAEU")).toBool(),
                 false);
        checkErrors(session);
    }
};

KUVO_TEST_MAIN(TestSetupSession)
#include "tst_setupsession.moc"
