#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "common/testartefacts.h"
#include "common/xvfbsession.h"

// The accidental editor and the glyph chooser of the real program on a
// private X display, in English and in Turkish; the pictures stay among the
// artefacts, and the editor's texts are read back.
class TestSymbolsSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;

    QString shoot(const QString &window, const QString &name)
    {
        QTest::qWait(800); // let the window paint first
        const QString file = TestArtefacts::path(name);
        return display->screenshot(file, window) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        if (!XvfbSession::toolsAvailable())
            QSKIP("Xvfb, xdotool, ImageMagick or Tesseract is missing");
        display.reset(new XvfbSession);
        QVERIFY2(display->isRunning(), "Xvfb did not start");
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("symbolsTitle");
        QTest::addColumn<QString>("symbolsWord"); // a word the editor shows
        QTest::addColumn<QString>("fontTitle");   // the glyph grid reads as noise: its title speaks
        QTest::newRow("en") << "--en"
                            << "Symbols"
                            << "Duplicate"
                            << "Acquire From Font";
        QTest::newRow("tr") << "--tr"
                            << "Semboller"
                            << "Ekle"
                            << "Yazı Tipinden Al";
    }
    void dialogs()
    {
        QFETCH(QString, language);
        QFETCH(QString, symbolsTitle);
        QFETCH(QString, symbolsWord);
        QFETCH(QString, fontTitle);
        QTemporaryDir home;
        QProcess kuvo;
        kuvo.setProcessEnvironment(display->environment(home.path()));
        kuvo.setWorkingDirectory(home.path());
        kuvo.start(QStringLiteral(KUVO_BINARY), {language});
        QVERIFY(kuvo.waitForStarted());
        const QString window = display->waitForWindow(QStringLiteral(" - Kuvo - "), windowWaitMs);
        QVERIFY2(!window.isEmpty(), kuvo.readAllStandardError().constData());

        // Symbols... is Ctrl+G; the editor opens with its list in focus.
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+g")));
        const QString symbols =
            display->waitForWindow(QStringLiteral("^%1$").arg(symbolsTitle), windowWaitMs);
        QVERIFY2(!symbols.isEmpty(), kuvo.readAllStandardError().constData());
        // The first accidental made current, so that its picture shows.
        QVERIFY(display->sendKeys(symbols, QStringLiteral("Down")));
        const QString symbolsShot = shoot(
            symbols, QStringLiteral("symbols-dialog-%1.png").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(!symbolsShot.isEmpty());
        const QString symbolsText = XvfbSession::readText(QImage(symbolsShot));
        QVERIFY2(symbolsText.contains(symbolsWord), qPrintable(symbolsText));

        // From the list to "Acquire from Font...": the four list buttons,
        // Export, the three fields and the view come first.
        for (int i = 0; i < 10; ++i)
            QVERIFY(display->sendKeys(symbols, QStringLiteral("Tab")));
        QVERIFY(display->sendKeys(symbols, QStringLiteral("space")));
        const QString font = display->waitForWindow(QStringLiteral("^%1$").arg(fontTitle), windowWaitMs);
        QVERIFY2(!font.isEmpty(), kuvo.readAllStandardError().constData());
        const QString fontShot = shoot(
            font, QStringLiteral("font-symbol-dialog-%1.png").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(!fontShot.isEmpty());
        QCOMPARE(QImage(fontShot).size(), QSize(868, 518));

        kuvo.kill();
        kuvo.waitForFinished();
    }
};

KUVO_TEST_MAIN(TestSymbolsSession)
#include "tst_symbolssession.moc"
