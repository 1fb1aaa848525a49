#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>
#include <QSettings>

#include "common/kuvosession.h"

// The set-up dialogs of the real program on a private X display, in English
// and in Turkish: each opened from the score window, changed, accepted and
// undone, with a picture of every dialog kept for a person to look at.
class TestSetupSession : public QObject
{
    Q_OBJECT

    // A run of the program with the language it speaks.
    struct Session : KuvoSession
    {
        Session(const XvfbSession &display, const QString &language)
            : KuvoSession(display), language(language)
        {
        }
        QString language;
    };

    static bool modified(const Session &session)
    {
        return session.display.windowName(session.window).contains(QLatin1Char('*'));
    }

    // Waits for the dialog of the title, keeps its picture, works it with
    // the keys and checks that it closed.
    static void runDialog(const Session &session, const QString &title, const QString &picture,
                          const QStringList &work)
    {
        const QString dialog = session.waitForTitle(title, 60000);
        QVERIFY2(!dialog.isEmpty(), qPrintable(title));
        QVERIFY(!session.shoot(dialog, QStringLiteral("setup-%1-%2.png").arg(picture, session.language), 400)
                     .isEmpty());
        QVERIFY(session.keys(dialog, work));
        QVERIFY2(session.waitUntilGone(title), qPrintable(title));
    }

    // The window at rest, after the score has laid out and painted.
    static QImage shot(const Session &session, const QString &name)
    {
        return session.settledPicture(session.window, pictureName(session, name));
    }

    // A change shows in more pixels than this; an undone one leaves fewer
    // than `backWithin` differing from the page before it.
    static constexpr int changedAtLeast = 100;
    static constexpr int backWithin = 50;

    // The window once it shows a change from `reference`, or is back to it.
    static QImage changedFrom(const Session &session, const QString &name, const QImage &reference)
    {
        return session.pictureWhen(session.window, pictureName(session, name), [&](const QImage &now) {
            return differingPixels(reference, now) > changedAtLeast;
        });
    }
    static QImage backTo(const Session &session, const QString &name, const QImage &reference)
    {
        return session.pictureWhen(session.window, pictureName(session, name), [&](const QImage &now) {
            return differingPixels(reference, now) < backWithin;
        });
    }

    static QString pictureName(const Session &session, const QString &name)
    {
        return QStringLiteral("setup-%1-%2.png").arg(name, session.language);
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
        const QImage changed = changedFrom(session, name + QStringLiteral("-changed"), before);
        QVERIFY2(differingPixels(before, changed) > changedAtLeast, qPrintable(name));
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+z")));
        const QImage undone = backTo(session, name + QStringLiteral("-undone"), before);
        QVERIFY2(differingPixels(before, undone) < backWithin, qPrintable(name));
    }

private slots:
    void initTestCase() { KUVO_REQUIRE_DISPLAY_TOOLS(); }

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
        XvfbSession display;
        Session session(display, language);
        // Nothing of the changed score is kept: the run ends with the test.
        QVERIFY(session.start({QStringLiteral("--") + language}));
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
        QVERIFY(differingPixels(start, changedFrom(session, QStringLiteral("information-changed"), start)) >
                changedAtLeast);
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
        QVERIFY(session.openMenu([&] { return session.display.click(session.window, 18, 10); }));
        QVERIFY(session.pressKeys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")}));
        runDialog(session, titles.at(3), QStringLiteral("cleanup"), {QStringLiteral("Return")});
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+z")));

        // Preferences: stored the moment a box changes. The window stays
        // open (it has no buttons); the run ends with it. The first box of
        // the General page is clicked where the 96-dpi layout puts it, as a
        // person would: keys counted from the window's first focus were now
        // and then lost on a loaded machine.
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+comma")));
        const QString preferences = session.waitForTitle(titles.at(4), 60000);
        QVERIFY(!preferences.isEmpty());
        QVERIFY(
            !session.shoot(preferences, QStringLiteral("setup-preferences-%1.png").arg(language)).isEmpty());
        QVERIFY(session.display.click(preferences, 15, 132));
        session.shoot(QStringLiteral("root"),
                      QStringLiteral("setup-preferences-clicked-%1.png").arg(language));
        const QString ini = session.settingsFile();
        QTRY_VERIFY_WITH_TIMEOUT(
            QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Sorvanel/AccdAEU")), 20000);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Sorvanel/AccdAEU")).toBool(),
                 false);
        QVERIFY2(!session.sanitizerReported(), qPrintable(session.errors()));
    }
};

KUVO_TEST_MAIN(TestSetupSession)
#include "tst_setupsession.moc"
