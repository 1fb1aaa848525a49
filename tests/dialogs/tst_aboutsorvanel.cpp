/*
 * Checks the texts, sizes and notices of the about box and the splash in English and in Turkish. A
 * TurkishInterface object switches the language for as long as it lives, so its scope decides
 * which language a check sees: the about box must follow the change both ways while it is open,
 * but a splash keeps the texts it was built with. Labels are looked up by object name or by
 * position, and pictures of the windows are handed to TestArtefacts on the way.
 */
#include "common/testmain.h"

#include <QLabel>
#include <QScrollArea>

#include "app/splash.h"
#include "common/testartefacts.h"
#include "common/turkishinterface.h"
#include "dialogs/aboutsorvanel.h"

// The about box and the splash: what they credit, and how they take a change
// of language.
class TestAboutSorvanel : public QObject
{
    Q_OBJECT

    static QString text(const QWidget &owner, const char *name)
    {
        // A missing label gives a marker text with its name instead of a null dereference, so the
        // failed comparison tells which label was not found.
        auto *label = owner.findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    // The maker's line: the one label of the box that sits right under the version.
    static QString noticeLine(const QWidget &about)
    {
        // Positions are relative to the parent, so the search keeps to direct children: a label
        // inside the scrolled credits could have the same coordinates. With no label at (37, 128)
        // the result is empty.
        for (auto *label : about.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            if (label->geometry().topLeft() == QPoint(37, 128))
                return label->text();
        return QString();
    }

private slots:
    void aboutBox()
    {
        AboutSorvanel about;
        QCOMPARE(about.size(), QSize(345, 345));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(text(about, "versionLabel"), QStringLiteral("Version 3.3.3"));
        QCOMPARE(text(about, "labelDD"), QStringLiteral("Design & Development"));
        // The notices name what the program ships, with the Qt it runs on.
        const QString notices = text(about, "label3Pn");
        QVERIFY(notices.startsWith(QStringLiteral("Qt ") + QLatin1String(qVersion())));
        for (const char *part :
             {"RtAudio", "RtMidi", "Bravura", "Liberation", "GNU Lesser General Public License"})
            QVERIFY2(notices.contains(QLatin1String(part)), part);
        // A %1 still in the text would be a placeholder that no value had replaced.
        QVERIFY(!notices.contains(QLatin1String("%1")));
        auto *area = about.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QVERIFY(area && area->widget());
        QCOMPARE(area->widget()->objectName(), QStringLiteral("credits"));
        QCOMPARE(area->widget()->size(), QSize(241, 581));
        about.show();
        TestArtefacts::save(about.grab().toImage(), QStringLiteral("about-box.png"));
        TestArtefacts::save(area->widget()->grab().toImage(), QStringLiteral("about-credits.png"));

        {
            // The inner block ends the Turkish interface before the checks after it: its
            // destructor removes both translators and processes the events, so the open box is
            // back in English by then.
            TurkishInterface turkish;
            QVERIFY(turkish.isLoaded());
            QCOMPARE(text(about, "labelDD"), QStringLiteral("Tasarım ve Geliştirme"));
            QCOMPARE(text(about, "label3P"), QStringLiteral("Üçüncü Taraflar"));
            QCOMPARE(text(about, "versionLabel"), QStringLiteral("Sürüm 3.3.3"));
            // Every line a Turkish user reads is Turkish; the names stay.
            QCOMPARE(text(about, "labelDDn"), QStringLiteral("Kuvo geliştiricileri"));
            QVERIFY(text(about, "labelSamples1")
                        .startsWith(QStringLiteral("Frank Wen ve katkıda bulunanların Fluid R3")));
            const QString turkishNotices = text(about, "label3Pn");
            QVERIFY(turkishNotices.startsWith(QStringLiteral("Qt ") + QLatin1String(qVersion())));
            QVERIFY(turkishNotices.contains(QStringLiteral("lisansıyla")));
            QVERIFY(!turkishNotices.contains(QLatin1String("under the")));
            QVERIFY(noticeLine(about).contains(QStringLiteral("Mikrotonal nota")));
            TestArtefacts::save(about.grab().toImage(), QStringLiteral("about-box-tr.png"));
        }
        // The notices were read before the switch, so equality below shows that the way back
        // restores the whole text.
        QCOMPARE(text(about, "versionLabel"), QStringLiteral("Version 3.3.3"));
        QCOMPARE(text(about, "label3Pn"), notices);
        QCOMPARE(noticeLine(about), AboutSorvanel::makerNotice());
    }

    void splash()
    {
        Splash splash;
        QCOMPARE(splash.size(), QSize(600, 322));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version: 3.3.3"));
        QCOMPARE(splash.noticeLabel->text(), AboutSorvanel::makerNotice());
        splash.show();
        TestArtefacts::save(splash.grab().toImage(), QStringLiteral("splash.png"));
        // No change reaches the splash, a change of language included:
        // start-up settles the language before it builds the splash.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version: 3.3.3"));
        // Built with the translators installed, this second splash takes its texts in Turkish,
        // while the first one beside it stays English.
        Splash turkishSplash;
        QCOMPARE(turkishSplash.lblVersion->text(), QStringLiteral("Sürüm: 3.3.3"));
        QCOMPARE(turkishSplash.noticeLabel->text(), QStringLiteral("Mikrotonal nota programı, Quarnex"));
    }
};

KUVO_TEST_MAIN(TestAboutSorvanel)
#include "tst_aboutsorvanel.moc"
