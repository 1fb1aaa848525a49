/*
 * Tests the accidental strip from the column arithmetic, called as a static function without a
 * window, up to the buttons of a shown score window and the tool its document holds after clicks
 * and keys. Button 0 clears the accidental and button n stands for symbol n - 1 of the document,
 * an offset the expected values rely on throughout. The window tests open a window of their own
 * each time, so no chosen tool carries over from one to the next.
 */
#include "common/testmain.h"

#include <QScreen>

#include "common/testartefacts.h"
#include "mainwindow/npalettebutton.h"
#include "mainwindow/shownwindow.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"

namespace {

// A window with the built-in accidentals and its accidental strip.
struct OpenWindow : ShownWindow
{
    NObjects::NPaper *document() const { return window->document; }
    // A reference to the window's own list, so it shows the new buttons after a rebuild; a button
    // pointer taken from it earlier does not follow.
    const QList<NPaletteButton *> &buttons() const { return window->accidentalButtons; }
};

AccidentalSymbol symbol(const QString &name, float cents, const QByteArray &svg)
{
    AccidentalSymbol made;
    made.kind = 1;
    made.name = name;
    made.value = cents;
    made.svg = svg;
    // A new id on each call, so symbols made with the same name and value still differ, and
    // buttons are matched to symbols by this id.
    made.id = QUuid::createUuid();
    return made;
}

QByteArray box(int width, int height)
{
    // Each arg call replaces every occurrence of the lowest marker left, so two calls fill in the
    // size of both the picture and the rectangle.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"black\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

} // namespace

// The accidental strip: one clearing button and one button per accidental
// symbol of the score, laid out in as many columns as the screen needs.
class TestAccidentalPalette : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() { reporter->clear(); }

    void stripColumns_data()
    {
        QTest::addColumn<int>("symbols");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("width");
        // The expected columns follow 28 x symbols / (screen height - 200), rounded up, then up to
        // an even number, and at least 2. For 27 symbols on 500 pixels that is 756 / 300 = 2.52,
        // so 3 and then 4. The width is 28 per column plus 8: 4 x 28 + 8 = 120.
        QTest::newRow("no symbols") << 0 << 900 << 2 << 64;
        QTest::newRow("27 on a tall screen") << 27 << 900 << 2 << 64;
        QTest::newRow("27 on a short screen") << 27 << 500 << 4 << 120;
        // 28 x 25 / 350 is exactly 2, while one symbol more gives 2.08 and so takes four columns.
        QTest::newRow("exactly two columns") << 25 << 550 << 2 << 64;
        QTest::newRow("just over two columns") << 26 << 550 << 4 << 120;
        QTest::newRow("even quotient kept") << 100 << 600 << 8 << 232;
        QTest::newRow("one column's worth") << 10 << 900 << 2 << 64;
        // At 200 pixels the divisor is zero and below that negative; both must still give the
        // smallest strip.
        QTest::newRow("screen of 200 pixels") << 27 << 200 << 2 << 64;
        QTest::newRow("screen below 200 pixels") << 27 << 120 << 2 << 64;
    }

    void stripColumns()
    {
        QFETCH(int, symbols);
        QFETCH(int, screenHeight);
        QFETCH(int, columns);
        QFETCH(int, width);
        int madeWidth = 0;
        QCOMPARE(SorvanelMain::accidentalStripColumns(symbols, screenHeight, &madeWidth), columns);
        QCOMPARE(madeWidth, width);
    }

    void builtInSet_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::newRow("clearing button") << 0 << "z";
        QTest::newRow("first symbol") << 1 << "x";
        QTest::newRow("second symbol") << 2 << "c";
        QTest::newRow("ninth symbol") << 9 << "/";
        QTest::newRow("tenth symbol") << 10 << "shift+z";
        QTest::newRow("nineteenth symbol") << 19 << "shift+/";
        // Ten keys plain and the same ten with shift cover buttons 0 to 19; from button 20 on the
        // key is empty and so is the expected shortcut.
        QTest::newRow("twentieth symbol") << 20 << "";
        QTest::newRow("last symbol") << 27 << "";
    }

    // The 27 built-in accidentals on the 600-pixel test screen: two
    // columns, the bottom letter row as keys, and each button choosing its
    // symbol.
    void builtInSet()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        OpenWindow open;
        // The two columns expected below hold for this height only (756 / 400 = 1.89), so another
        // screen fails here, before the less telling geometry checks.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().height(), 600);
        const QVector<AccidentalSymbol> &symbols = open.document()->accidentals;
        QCOMPARE(symbols.size(), 27);
        QCOMPARE(open.buttons().size(), 28);
        QCOMPARE(open.window->form->palette2->minimumWidth(), 64);
        QCOMPARE(open.window->form->palette2->maximumWidth(), 64);
        QCOMPARE(open.window->form->paletteAccd->height(), 14 * 28);

        NPaletteButton *button = open.buttons().at(index);
        QCOMPARE(button->shortcut(), QKeySequence(key, QKeySequence::NativeText));
        // Buttons fill the strip row by row: button 27 is at column 1, row 13, which is x 28, y
        // 364.
        QCOMPARE(button->geometry(), QRect(28 * (index % 2), 28 * (index / 2), 28, 28));
        QCOMPARE(button->toolType, NObjects::SelectAccidental);
        QCOMPARE(button->toolData.accidental, index ? symbols.at(index - 1).id : QUuid());
        QCOMPARE(button->isChecked(), index == 0);
        QCOMPARE(button->opacity, index ? 0.8f : 1.0f);
        QVERIFY(button->normalPicture.isNull());
        // QPixmap keeps files it has loaded in the application's pixmap cache, so loading the same
        // path again gives the same cache key without comparing pixels.
        QVERIFY(button->downPicture.cacheKey() ==
                QPixmap(QStringLiteral(":/icons/palette/blue-color-buttons_09.png")).cacheKey());
        QCOMPARE(button->checkedPicture.cacheKey(), button->downPicture.cacheKey());
        QVERIFY(!button->icon.isNull());

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(open.document()->toolAccidental, button->toolData.accidental);
    }

    // The texts over the buttons: the symbol's name and its value in cents.
    void builtInToolTips()
    {
        OpenWindow open;
        QCOMPARE(open.buttons().at(0)->toolTip(), QStringLiteral("No Accidental"));
        QCOMPARE(open.buttons().at(1)->toolTip(), QStringLiteral("Natural (natural)"));
        QCOMPARE(open.buttons().at(2)->toolTip(), QStringLiteral("Quarter Sharp (50c)"));
        QCOMPARE(open.buttons().at(3)->toolTip(), QStringLiteral("Quarter Flat (-50c)"));
        QVERIFY(TestArtefacts::save(open.window->form->palette2->grab().toImage(), "accidental-palette.png"));
    }

    // A change of the score's symbols rebuilds the strip: as many buttons,
    // as many columns as the screen needs, and the clearing button chosen.
    void rebuildsWhenTheSymbolsChange()
    {
        OpenWindow open;
        // Chooses a symbol first, so that finding the clearing button checked afterwards shows
        // that the rebuild reset the choice.
        QTest::mouseClick(open.buttons().at(3), Qt::LeftButton);
        QVector<AccidentalSymbol> symbols;
        symbols << symbol("Square", 0, box(100, 104)) << symbol("Tall", 12.5f, box(100, 110))
                << symbol("Broken", -50, QByteArray("<svg")) << symbol("Third", 100.0f / 3, box(20, 20));
        // Starts at 4, after the symbols above, and fills up to 40; with the clearing button that
        // makes 41 buttons.
        for (int i = symbols.size(); i < 40; ++i)
            symbols << symbol(QStringLiteral("Extra %1").arg(i), i, box(10, 30));
        open.document()->setAccidentalList(symbols);

        const QList<NPaletteButton *> &buttons = open.buttons();
        QCOMPARE(buttons.size(), 41);
        // 28 x 40 / (600 - 200) = 2.8: three columns, made even.
        QCOMPARE(open.window->form->palette2->minimumWidth(), 120);
        // With four columns, button 5 is at column 1, row 1, and button 40 alone in row 10, hence
        // eleven rows.
        QCOMPARE(buttons.at(5)->geometry(), QRect(28, 28, 28, 28));
        QCOMPARE(buttons.at(40)->geometry(), QRect(0, 280, 28, 28));
        QCOMPARE(open.window->form->paletteAccd->height(), 11 * 28);
        int checked = 0;
        for (NPaletteButton *button : buttons)
            checked += button->isChecked();
        QCOMPARE(checked, 1);
        QVERIFY(buttons.first()->isChecked());

        // The nearly square 100 x 104 picture is fitted to 12 pixels on its longer side, the
        // taller 100 x 110 one to a height of 20. The unreadable picture leaves its button without
        // an icon, but the button and its text remain.
        QCOMPARE(qMax(buttons.at(1)->icon.width(), buttons.at(1)->icon.height()), 12);
        QCOMPARE(buttons.at(2)->icon.height(), 20);
        QVERIFY(buttons.at(3)->icon.isNull());
        QCOMPARE(buttons.at(1)->toolTip(), QStringLiteral("Square (natural)"));
        QCOMPARE(buttons.at(2)->toolTip(), QStringLiteral("Tall (12.5c)"));
        QCOMPARE(buttons.at(3)->toolTip(), QStringLiteral("Broken (-50c)"));
        // The value is shown with six significant digits, and a value of 0 reads as "natural"
        // instead of a number.
        QCOMPARE(buttons.at(4)->toolTip(), QStringLiteral("Third (33.3333c)"));
        QVERIFY(TestArtefacts::save(open.window->form->palette2->grab().toImage(),
                                    "accidental-palette-40-symbols.png"));

        // Without symbols the clearing button remains in a single row, and the strip keeps the
        // width of two columns.
        open.document()->setAccidentalList({});
        QCOMPARE(open.buttons().size(), 1);
        QCOMPARE(open.window->form->palette2->maximumWidth(), 64);
        QCOMPARE(open.window->form->paletteAccd->height(), 28);
    }

    // The strip's keys choose accidentals only while note entry shows it.
    void keysFollowTheStrip()
    {
        OpenWindow open;
        const auto press = [&open](const char *key) {
            // Waits for the delayed clicks, as the tool changes on the click and not on the press.
            // A key that presses no palette button has nothing to wait for and returns at once.
            open.pressAndSettle(QKeySequence(QLatin1String(key)));
        };
        press("c");
        QCOMPARE(open.document()->toolAccidental, open.document()->accidentals.at(1).id);
        press("shift+z");
        QCOMPARE(open.document()->toolAccidental, open.document()->accidentals.at(9).id);
        // Clears the accidental before the switch to rests, so that a "c" still reaching the
        // hidden strip would show up as a changed tool.
        press("z");
        QCOMPARE(open.document()->toolAccidental, QUuid());
        press("2"); // rests: no accidental strip
        QCOMPARE(open.document()->toolCategory, int(NObjects::CategoryRest));
        press("c");
        QCOMPARE(open.document()->toolAccidental, QUuid());
        press("shift+6"); // cursor: Alt forms
        QCOMPARE(open.document()->toolCategory, int(NObjects::CategoryCursor));
        // The same button as "c" during note entry, now reached with Alt; the accidental was still
        // empty before this key, so the symbol can only come from it.
        press("alt+c");
        QCOMPARE(open.document()->toolAccidental, open.document()->accidentals.at(1).id);
    }
};

KUVO_TEST_MAIN(TestAccidentalPalette)
#include "tst_accidentalpalette.moc"
