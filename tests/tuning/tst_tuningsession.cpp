#include "common/testmain.h"

#include <QImage>

#include "common/kuvosession.h"
#include "mainwindow/palettestrip.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/toolselecttype.h"

namespace {

const QRgb stripGrey = qRgb(108, 108, 108);

// The top left corner of the palette column: the first pixel of the
// category strip's grey along the window's left edge.
QPoint paletteOrigin(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 24; ++x)
            if ((shot.pixel(x, y) & 0xffffff) == (stripGrey & 0xffffff))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

QPoint cellCentre(const QPoint &stripTop, int i)
{
    return stripTop + QPoint(4 + 28 * (i % 2) + 14, 3 + 28 * (i / 2) + 14);
}

// The top line of the first staff right of `left` (a long dark run that
// starts on the light page), and where it starts.
int firstStaffLine(const QImage &shot, int left, int *lineLeft)
{
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        bool onPage = false;
        for (int x = left; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) >= 128) {
                run = 0;
                continue;
            }
            if (run == 0)
                onPage = x > left && qGray(shot.pixel(x - 1, y)) > 200;
            if (++run > 300 && onPage) {
                *lineLeft = x - run + 1;
                return y;
            }
        }
    }
    return -1;
}

} // namespace

// The tuning editor, the ahenk table and the key-signature chooser of the
// real program on a private X display, in English and in Turkish, kept as
// pictures under the build's artefacts.
class TestTuningSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!XvfbSession::toolsAvailable())
            QSKIP("Xvfb, xdotool or ImageMagick is not installed");
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tuningTitle");
        QTest::addColumn<QString>("ahenkTitle");
        QTest::addColumn<QString>("keyTitle");
        QTest::newRow("en") << "en"
                            << "Tuning"
                            << "Harmony List"
                            << "Key Signature";
        // xdotool's patterns are bytes: a dot for the dotless i.
        QTest::newRow("tr") << "tr"
                            << "Akort"
                            << "Ahenk Listesi"
                            << "Donan.*m";
    }
    void dialogs()
    {
        QFETCH(QString, language);
        QFETCH(QString, tuningTitle);
        QFETCH(QString, ahenkTitle);
        QFETCH(QString, keyTitle);
        XvfbSession display;
        QVERIFY(display.isRunning());
        // Nothing of the run is kept: it ends with the test.
        KuvoSession kuvo(display);
        QVERIFY(kuvo.start({QStringLiteral("--") + language}));
        const QString window = kuvo.window;

        // The editor on the first tuning, then its ahenk table.
        QVERIFY(display.sendKeys(window, QStringLiteral("ctrl+t")));
        const QString editor = kuvo.waitForTitle(tuningTitle, 60000);
        QVERIFY(!editor.isEmpty());
        QVERIFY(display.sendKeys(editor, QStringLiteral("Down")));
        QVERIFY(!kuvo.shoot(editor, QStringLiteral("tuning-editor-%1.png").arg(language)).isEmpty());
        QVERIFY(kuvo.pressKeys(
            {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
        QTest::qWait(500);
        QVERIFY(kuvo.pressKeys({QStringLiteral("Up"), QStringLiteral("Return")}));
        const QString ahenk = kuvo.waitForTitle(ahenkTitle, 60000);
        QVERIFY(!ahenk.isEmpty());
        QVERIFY(!kuvo.shoot(ahenk, QStringLiteral("tuning-ahenk-%1.png").arg(language)).isEmpty());
        QVERIFY(display.sendKeys(ahenk, QStringLiteral("Escape")));
        QTest::qWait(500);
        QVERIFY(display.sendKeys(editor, QStringLiteral("Escape")));
        QTest::qWait(1000);

        // The chooser of a bar clicked with the tuning tool. The palette is
        // found by its colour, which is reliable in the English run only.
        if (language != QLatin1String("en"))
            return;
        const QImage shot = kuvo.picture(window, QStringLiteral("tuning-window-%1.png").arg(language), 0);
        const QPoint origin = paletteOrigin(shot);
        QVERIFY2(origin.x() >= 0, "no palette column found");
        const PaletteStrip &categories = PaletteStrip::of(&Ui_SorvanelMain::paletteTools);
        int keyRhythm = -1;
        for (int i = 0; i < categories.buttons.size(); ++i)
            if (categories.buttons.at(i).value == NObjects::CategoryKeyRhythm)
                keyRhythm = i;
        QVERIFY(keyRhythm >= 0);
        const QPoint category = cellCentre(origin, keyRhythm);
        QVERIFY(display.click(window, category.x(), category.y()));
        const int rows = (categories.buttons.size() + 1) / 2;
        const QPoint option = cellCentre(origin + QPoint(0, 28 * rows + 6), 0);
        QVERIFY(display.click(window, option.x(), option.y()));
        int lineLeft = 0;
        const int top = firstStaffLine(shot, origin.x() + 140, &lineLeft);
        QVERIFY2(top > 0, "no staff found");
        QVERIFY(display.click(window, lineLeft + 200, top + 16));
        const QString chooser = kuvo.waitForTitle(keyTitle, 60000);
        QVERIFY(!chooser.isEmpty());
        QVERIFY(!kuvo.shoot(chooser, QStringLiteral("tuning-keysignature-%1.png").arg(language)).isEmpty());
        QVERIFY(display.sendKeys(chooser, QStringLiteral("Escape")));
        QVERIFY2(!kuvo.sanitizerReported(), qPrintable(kuvo.errors()));
    }
};

KUVO_TEST_MAIN(TestTuningSession)
#include "tst_tuningsession.moc"
