#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>
#include <QRegularExpression>

#include "common/kuvosession.h"
#include "common/picturesearch.h"
#include "mainwindow/palettestrip.h"
#include "mainwindow/sorvanelmainform.h"

namespace {

const QRgb stripGrey = qRgb(108, 108, 108);

bool isGrey(const QImage &shot, int x, int y)
{
    return (shot.pixel(x, y) & 0xffffff) == (stripGrey & 0xffffff);
}

// The top left corner of the palette column: the first pixel of the
// category strip's grey, searched along the window's left edge.
QPoint paletteOrigin(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 24; ++x)
            if (isGrey(shot, x, y))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

// A strip's cell i (two to a row, inset by 4 and 3 pixels).
QRect cell(const QPoint &stripTop, int i)
{
    return QRect(stripTop + QPoint(4 + 28 * (i % 2), 3 + 28 * (i / 2)), QSize(28, 28));
}

// The yellow of a checked category button's frame.
bool isYellow(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 150 && qBlue(pixel) < 150;
}

// How much of a cell the checked frame's yellow fills (the icon covers the
// rest), so that the icon's shape does not matter.
int yellowPixels(const QImage &shot, const QRect &area)
{
    int yellow = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            yellow += isYellow(shot.pixel(x, y));
    return yellow;
}

// The stems in an area of a staff: the columns that hold a dark vertical run
// of 20 pixels or more that does not cross the whole staff from `top` to
// `bottom`, as bar lines do. A bar's rest has none, a note's head without
// its stem (the pointer's grey guide) neither.
int stems(const QImage &shot, const QRect &area, int top, int bottom)
{
    int count = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        int run = 0;
        for (int y = area.top(); y <= area.bottom() + 1; ++y) {
            if (y <= area.bottom() && qGray(shot.pixel(x, y)) < 100) {
                ++run;
                continue;
            }
            const int first = y - run;
            if (run >= 20 && !(first <= top && y - 1 >= bottom)) {
                ++count;
                break;
            }
            run = 0;
        }
    }
    return count;
}

} // namespace

// The palette of the real program on a private X display: every category
// clicked with its strips photographed, two notes entered with the mouse,
// and the accidental strip's columns on a tall and a short screen.
class TestPaletteSession : public QObject
{
    Q_OBJECT

    // The width of the accidental strip: the light area right of the palette
    // column, along the top of its second row of buttons.
    static int accidentalStripWidth(const QImage &shot, const QPoint &origin)
    {
        const int y = origin.y() + 3 + 28 + 2;
        int x = origin.x() + 64;
        while (x < shot.width() && isGrey(shot, x, y))
            ++x;
        const int left = x;
        while (x < shot.width() && !isGrey(shot, x, y))
            ++x;
        return x - left;
    }

    // Ctrl+W closes the untouched score, and with it the program.
    static void closeCleanly(KuvoSession &session)
    {
        QVERIFY(session.display.sendKeys(session.window, QStringLiteral("ctrl+w")));
        const QString fault = session.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private slots:
    void initTestCase() { KUVO_REQUIRE_DISPLAY_TOOLS(); }

    void categoriesAndNoteEntry()
    {
        XvfbSession display;
        KuvoSession session(display);
        QVERIFY(session.start({QStringLiteral("--en")}));
        const QString window = session.window;

        QImage shot = session.settledPicture(window, QStringLiteral("palette-start.png"));
        const QPoint origin = paletteOrigin(shot);
        QVERIFY2(origin.x() >= 0, "no palette column found");
        QCOMPARE(accidentalStripWidth(shot, origin), 58);

        // Each category: its button checked, and a strip below the category
        // strip unless the category has none.
        const PaletteStrip &categories = PaletteStrip::of(&Ui_SorvanelMain::paletteTools);
        const int rows = (categories.buttons.size() + 1) / 2;
        const QPoint belowCategories = origin + QPoint(0, 28 * rows + 6);
        for (int i = 0; i < categories.buttons.size(); ++i) {
            const PaletteStrip::Button &button = categories.buttons.at(i);
            const QRect target = cell(origin, i);
            QVERIFY(display.click(window, target.center().x(), target.center().y()));
            QString name = QString::fromLatin1(button.toolTip).toLower();
            name.replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
            const QRect firstOption = cell(belowCategories, 0);
            const auto shown = [&](const QImage &now) {
                return yellowPixels(now, target) > target.width() * target.height() / 4 &&
                       (i == 0 || yellowPixels(now, cell(origin, 0)) < 20) &&
                       isGrey(now, firstOption.center().x(), firstOption.top() + 2) ==
                           (button.value == NObjects::CategoryOptionalLoop);
            };
            shot = session.pictureWhen(
                window, QStringLiteral("palette-category-%1-%2.png").arg(i + 1).arg(name), shown);
            QVERIFY2(shown(shot), button.toolTip);
        }

        closeCleanly(session);
    }

    // Two notes entered with the mouse: the note category and the half note
    // chosen on the palette, then two clicks on the first staff.
    void notesByMouse()
    {
        XvfbSession display;
        // Nothing of the edited score is kept: the run ends with the test.
        KuvoSession session(display);
        QVERIFY(session.start({QStringLiteral("--en")}));
        const QString window = session.window;
        QImage shot = session.settledPicture(window, QStringLiteral("palette-notes-start.png"));
        const QPoint origin = paletteOrigin(shot);
        QVERIFY2(origin.x() >= 0, "no palette column found");
        const int categoryRows = (PaletteStrip::of(&Ui_SorvanelMain::paletteTools).buttons.size() + 1) / 2;
        const QRect halfNote = cell(origin + QPoint(0, 28 * categoryRows + 6), 1);
        QVERIFY(display.click(window, cell(origin, 0).center().x(), cell(origin, 0).center().y()));
        QVERIFY(display.click(window, halfNote.center().x(), halfNote.center().y()));
        const auto noteCategoryChosen = [&](const QImage &now) {
            return yellowPixels(now, cell(origin, 0)) > 28 * 28 / 4;
        };
        shot = session.pictureWhen(window, QStringLiteral("palette-notes-0.png"), noteCategoryChosen);
        QVERIFY2(noteCategoryChosen(shot), "the note category is not chosen");

        int lineLeft = 0;
        const int top = PictureSearch::firstStaffLine(shot, origin.x() + 140, &lineLeft);
        QVERIFY2(top > 0, "no staff found");
        // Staff lines eight pixels apart: the clicks land on the middle line
        // and on the second line from the top, in the first bar.
        const int bottom = top + 32;
        const QRect system(lineLeft, top - 40, 400, 120);
        const int empty = stems(shot, system, top, bottom);
        QVERIFY(!display.windowName(window).startsWith(QStringLiteral("Untitled*")));
        QVERIFY(display.click(window, lineLeft + 80, top + 16));
        shot = session.pictureWhen(window, QStringLiteral("palette-notes-1.png"), [&](const QImage &now) {
            return stems(now, system, top, bottom) > empty;
        });
        const int oneNote = stems(shot, system, top, bottom);
        QVERIFY2(oneNote > empty, qPrintable(QStringLiteral("%1 -> %2").arg(empty).arg(oneNote)));
        QVERIFY(display.click(window, lineLeft + 160, top + 8));
        shot = session.pictureWhen(window, QStringLiteral("palette-notes-2.png"), [&](const QImage &now) {
            return stems(now, system, top, bottom) > oneNote;
        });
        const int twoNotes = stems(shot, system, top, bottom);
        QVERIFY2(twoNotes > oneNote, qPrintable(QStringLiteral("%1 -> %2").arg(oneNote).arg(twoNotes)));
        QVERIFY(display.windowName(window).startsWith(QStringLiteral("Untitled*")));
        QVERIFY2(!session.sanitizerReported(), qPrintable(session.errors()));
    }

    // On a screen 500 pixels high the 27 built-in accidentals need four
    // columns.
    void accidentalColumnsOnAShortScreen()
    {
        XvfbSession display(QStringLiteral("1280x500x24"));
        KuvoSession session(display);
        QVERIFY(session.start({QStringLiteral("--en")}));
        const QImage shot =
            session.settledPicture(session.window, QStringLiteral("palette-short-screen.png"));
        const QPoint origin = paletteOrigin(shot);
        QVERIFY2(origin.x() >= 0, "no palette column found");
        QCOMPARE(accidentalStripWidth(shot, origin), 114);
        closeCleanly(session);
    }
};

KUVO_TEST_MAIN(TestPaletteSession)
#include "tst_palettesession.moc"
