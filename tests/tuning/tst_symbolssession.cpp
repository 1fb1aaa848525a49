#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>

#include "common/kuvosession.h"

// The accidental editor and the glyph chooser of the real program on a
// private X display, in English and in Turkish; the pictures stay among the
// artefacts, and the editor's texts are read back.
class TestSymbolsSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;
private slots:
    void initTestCase() { KUVO_START_DISPLAY(display); }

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
        KuvoSession kuvo(*display);
        QVERIFY(kuvo.start({language}));
        const QString window = kuvo.window;

        // Symbols... is Ctrl+G; the editor opens with its list in focus.
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+g")));
        const QString symbols = kuvo.waitForTitle(symbolsTitle);
        QVERIFY2(!symbols.isEmpty(), qPrintable(kuvo.errors()));
        // The first accidental made current, so that its picture shows.
        QVERIFY(display->sendKeys(symbols, QStringLiteral("Down")));
        const QString tag = QLatin1String(QTest::currentDataTag());
        const QString symbolsText =
            kuvo.textWhen(symbols, QStringLiteral("symbols-dialog-%1.png").arg(tag),
                          [&](const QString &text) { return text.contains(symbolsWord); });
        QVERIFY2(symbolsText.contains(symbolsWord), qPrintable(symbolsText));

        // From the list to "Acquire from Font...": the four list buttons,
        // Export, the three fields and the view come first.
        for (int i = 0; i < 10; ++i)
            QVERIFY(display->sendKeys(symbols, QStringLiteral("Tab")));
        QVERIFY(display->sendKeys(symbols, QStringLiteral("space")));
        const QString font = kuvo.waitForTitle(fontTitle);
        QVERIFY2(!font.isEmpty(), qPrintable(kuvo.errors()));
        const QImage fontShot =
            kuvo.settledPicture(font, QStringLiteral("font-symbol-dialog-%1.png").arg(tag));
        QCOMPARE(fontShot.size(), QSize(868, 518));
    }
};

KUVO_TEST_MAIN(TestSymbolsSession)
#include "tst_symbolssession.moc"
