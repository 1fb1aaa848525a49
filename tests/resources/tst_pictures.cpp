/*
 * Loads each listed PNG from the Qt resources in a data row of its own and checks that it can be
 * read, has its stated size where one is known, and holds at least one pixel that is not wholly
 * transparent. The rows merge three overlapping lists: the names ending in .png, names put
 * together by hand, and names derived from the palette strips. Two further tests stand apart: one
 * weighs the ink of the two staccatissimo icons, the other walks the resource folders and saves
 * contact sheets. The helpers are static and share no state but the table of sizes.
 */
#include "common/namedresources.h"
#include "common/testmain.h"

#include "common/testartefacts.h"
#include "mainwindow/palettestrip.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>

// Every PNG picture that the program names must be in its resources, load,
// and have the size its button or label is made for.
class TestPictures : public QObject
{
    Q_OBJECT

    static QStringList namedPngs() { return NamedResources::withSuffix(QStringLiteral(".png")); }

    // Names given only as a folder and a table: the palette frames (normal
    // and one pressed frame per strip colour) and the usul dialog's buttons.
    static QStringList tableGivenPngs()
    {
        QStringList paths;
        // The number 09 is left out because that frame is asked for in blue alone, further down.
        // The nine numbers here give 54 paths: one normal frame and five coloured ones for each.
        const QStringList numbers = {"01", "02", "03", "04", "05", "06", "07", "08", "10"};
        const QStringList colours = {"yellow", "red", "green", "blue", "gray"};
        for (const QString &number : numbers) {
            paths << ":/icons/palette/color-buttons_" + number + ".png";
            for (const QString &colour : colours)
                paths << ":/icons/palette/" + colour + "-color-buttons_" + number + ".png";
        }
        paths << ":/icons/palette/blue-color-buttons_09.png";
        const QStringList usul = {"pp-play",        "pp-pause",     "pp-play-pause", "pp-stop",
                                  "velvele-kapali", "velvele-acik", "tekrar-kapali", "tekrar-acik",
                                  "sus-kapali",     "sus-acik",     "renk-kapali",   "renk-acik",
                                  "enst-bendir",    "enst-kudum"};
        for (const QString &name : usul)
            paths << ":/icons/toolbar/" + name + ".png"
                  << ":/icons/toolbar/" + name + "-down.png";
        // These file names end in "_down", with an underscore, while the usul buttons above end in
        // "-down", so the two loops cannot be merged.
        for (const char *name : {"barline_a", "barline_b"})
            paths << ":/icons/toolbar/" + QString(name) + ".png"
                  << ":/icons/toolbar/" + QString(name) + "_down.png";
        for (const char *level : {"2", "4", "8", "16", "32"})
            paths << ":/icons/toolbar/M" + QString(level) + "A.png"
                  << ":/icons/toolbar/M" + QString(level) + "B.png";
        paths << ":/icons/toolbar/mini-left-arrow.png"
              << ":/icons/toolbar/mini-right-arrow.png";
        return paths;
    }

    // Every picture the palette's strips name, read from the strip tables
    // the window builds its buttons from: icons and both frames of each
    // button, the voice buttons' coloured digits and the accidental strip's.
    static QStringList stripPictures()
    {
        QStringList paths;
        for (const PaletteStrip &strip : PaletteStrip::all()) {
            // The count goes to frameNumber together with the position, so a button's frame can
            // depend on the length of its strip; adding a button may change the frames asked for
            // by its neighbours.
            const int count = strip.buttons.size();
            for (int i = 0; i < count; ++i) {
                const QString frame = PaletteStrip::frameNumber(i, count);
                // Each button adds exactly three paths. Repeats are expected, since buttons share
                // frames, and are removed where the test rows are made.
                paths << PaletteStrip::iconPath(strip.buttons.at(i).icon) << PaletteStrip::normalFrame(frame)
                      << PaletteStrip::pressedFrame(strip.colour, frame);
            }
        }
        for (const char *voice : {"1c.png", "2c.png", "3c.png", "4c.png", "no_accd.png"})
            paths << PaletteStrip::iconPath(voice);
        paths << PaletteStrip::pressedFrame("blue", QStringLiteral("09"));
        return paths;
    }

    // The size each picture is drawn for, where the window that shows it fixes one.
    static QSize statedSize(const QString &path)
    {
        // The table is built once, on the first call, and kept for the later rows. Its keys are
        // full resource paths, such as ":/icons/toolbar/usul.png", so they must match the paths of
        // the rows letter for letter.
        static const QHash<QString, QSize> sizes = [] {
            QHash<QString, QSize> s;
            auto put = [&s](const QStringList &names, const QString &folder, QSize size) {
                for (const QString &name : names)
                    s.insert(":/" + folder + "/" + name + ".png", size);
            };
            put({"play-buttons_03", "play-buttons-down_03", "play-buttons_23", "play-buttons-down_23",
                 "play-buttons_26", "play-buttons-down_26"},
                "icons/toolbar", QSize(50, 50));
            put({"play-buttons_11", "play-buttons-down_11", "play-buttons_14", "play-buttons-down_14"},
                "icons/toolbar", QSize(36, 33));
            put({"play-buttons_06", "play-buttons-down_06", "play-buttons_24", "play-buttons-down_24",
                 "play-buttons-checked_24", "play-buttons-checked-down_24"},
                "icons/toolbar", QSize(38, 38));
            put({"add-bar-icon", "layout", "zoom_in", "zoom_out", "instrument", "info", "fork", "symbols",
                 "usul", "sound"},
                "icons/toolbar", QSize(24, 24));
            put({"General-Preferences", "colors", "fonts", "keyboard"}, "icons/toolbar", QSize(32, 32));
            put({"mini-left-arrow", "mini-right-arrow"}, "icons/toolbar", QSize(16, 16));
            put({"splash33"}, "pix/img", QSize(600, 322));
            put({"about-kuvo"}, "pix/img", QSize(161, 56));
            put({"about-3.3"}, "pix/img", QSize(86, 56));
            put({"time display"}, "pix/img", QSize(164, 21));
            put({"commontime", "cuttime"}, "pix/img", QSize(48, 48));
            put({"database"}, "pix/img", QSize(18, 18));
            put({"openSourceDir"}, "pix/img", QSize(20, 20));
            return s;
        }();
        // Exact entries are looked up before the rules by folder and prefix, so a single picture
        // can be given its own size without touching the rules.
        if (sizes.contains(path))
            return sizes.value(path);
        const QString name = path.section('/', -1);
        // no_accd.png lies in the palette folder but is not held to the 28 by 28 of its
        // neighbours. It falls through to the invalid size at the end.
        if (path.startsWith(":/icons/palette/") && name != "no_accd.png")
            return QSize(28, 28);
        if (path.startsWith(":/icons/toolbar/")) {
            // The length limit keeps the rule to short names such as "M2A.png" (7 characters) and
            // "M16A.png" (8). A longer name that begins with a capital M is not given this size.
            if (name.startsWith("M") && name.size() <= 8)
                return QSize(24, 24);
            if (name.startsWith("enst-") || name.startsWith("barline_"))
                return QSize(88, 44);
            if (name.startsWith("pp-") || name.contains("-kapali") || name.contains("-acik"))
                return QSize(44, 44);
        }
        // A default QSize is invalid, which tells the test to skip the size check; the picture
        // must still load and show something.
        return QSize();
    }

    static QStringList allPictures()
    {
        // Collects what the resources really hold, not what the code names, so the contact sheets
        // also show a picture that no list mentions.
        QStringList paths;
        for (const char *root : {":/icons", ":/pix"}) {
            QDirIterator it(root, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        }
        // The iterator promises no order; sorting keeps a picture's place on the sheet the same
        // from run to run.
        paths.sort();
        return paths;
    }

    // Draws pictures in a grid with their names under them, on the colour
    // they are seen on, scaled down when larger than a cell and, for palette
    // icons, on their button frame.
    static QImage contactSheet(const QStringList &paths, int scale, const QColor &ground)
    {
        const int cellWidth = 132, cellHeight = 116, columns = 10;
        // Rounds up so that a last, partly filled row has room: 23 pictures give (23 + 9) / 10 = 3
        // rows.
        const int rows = (paths.size() + columns - 1) / columns;
        // At least one row is kept because an image of zero height is null and could not be
        // painted on or saved.
        QImage sheet(columns * cellWidth, qMax(1, rows) * cellHeight, QImage::Format_ARGB32);
        sheet.fill(QColor(236, 236, 236));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(9);
        painter.setFont(font);
        const QImage frame(QStringLiteral(":/icons/palette/color-buttons_07.png"));
        for (int i = 0; i < paths.size(); ++i) {
            const QRect cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
            const QImage picture(paths.at(i));
            QSize shown = picture.size() * scale;
            // The margins leave 124 by 92 pixels. A 28 by 28 icon at scale 3 is 84 by 84 and stays
            // as it is; a 600 by 322 picture at scale 2 would be 1200 by 644 and shrinks to 124 by
            // about 66.
            if (shown.width() > cellWidth - 8 || shown.height() > cellHeight - 24)
                shown.scale(cellWidth - 8, cellHeight - 24, Qt::KeepAspectRatio);
            const QRect target(cell.left() + (cellWidth - shown.width()) / 2, cell.top() + 4, shown.width(),
                               shown.height());
            // The ground is laid first, then the frame, then the picture, so that transparent
            // parts show what lies behind them.
            painter.fillRect(target, ground);
            // The frames live in the same folder as the icons, so the folder alone does not tell
            // them apart; without the second test a frame would be drawn on top of another frame.
            const bool icon =
                paths.at(i).startsWith(":/icons/palette/") && !paths.at(i).contains("color-buttons");
            if (icon)
                painter.drawImage(target, frame);
            painter.drawImage(target, picture);
            painter.setPen(Qt::black);
            painter.drawText(QRect(cell.left() + 2, cell.bottom() - 22, cellWidth - 4, 20),
                             Qt::AlignCenter | Qt::TextWrapAnywhere, paths.at(i).mid(2));
        }
        return sheet;
    }

private slots:
    void namedPictureLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList named = namedPngs();
        QVERIFY2(named.size() > 200, "the list of named resources is missing or short");
        // Each button gives three paths and six more are fixed, so this needs at least 149 buttons
        // (3 * 149 + 6 = 453). It catches strip tables that come back empty or cut short, which
        // would otherwise just yield fewer rows.
        QVERIFY(stripPictures().size() > 3 * 150);
        QStringList paths = named + tableGivenPngs() + stripPictures();
        // The path is also the row's name, so a picture found in several lists is tested once.
        paths.removeDuplicates();
        for (const QString &path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }

    void namedPictureLoadsAtItsSize()
    {
        QFETCH(QString, path);
        const QImage image(path);
        QVERIFY2(!image.isNull(), "missing or unreadable");
        const QSize stated = statedSize(path);
        if (stated.isValid())
            QCOMPARE(image.size(), stated);
        // A picture that is wholly transparent shows nothing.
        bool drawn = false;
        // In this format a picture without an alpha channel reads as fully opaque, so it passes at
        // its first pixel.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && !drawn; ++y)
            for (int x = 0; x < argb.width() && !drawn; ++x)
                drawn = qAlpha(argb.pixel(x, y)) > 0;
        QVERIFY2(drawn, "the picture is empty");
    }

    // The "Staccatissimo" button shows the wedge wide at the top under the
    // inverted name, and the other way round.
    void staccatissimoButtonsShowTheirWedges()
    {
        // Ink in the upper half of the drawn extent minus ink in the lower half.
        auto topHeaviness = [](const QString &path) {
            // A missing file gives an image of no rows and ends with a balance of 0, which fails
            // both the "above 0" and the "below 0" check.
            const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
            QVector<int> rowInk(image.height());
            // The first and last rows with ink bound the comparison, so empty margins around the
            // wedge do not shift its middle.
            int first = -1, last = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    rowInk[y] += qAlpha(image.pixel(x, y));
                if (rowInk[y] > 0) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
            int balance = 0;
            // Doubling y compares it with the middle without a fraction. For ink in rows 4 to 10
            // the sum is 14: rows 4 to 6 count for the top, 8 to 10 for the bottom, and row 7 for
            // neither. With no ink, first is -1 and the loop does not start.
            for (int y = first; y >= 0 && y <= last; ++y)
                balance += 2 * y < first + last ? rowInk[y] : (2 * y > first + last ? -rowInk[y] : 0);
            return balance;
        };
        QVERIFY2(topHeaviness(":/icons/palette/inverted-staccatissimo.png") > 0,
                 "inverted-staccatissimo.png is not wide at the top");
        QVERIFY2(topHeaviness(":/icons/palette/staccatissimo.png") < 0,
                 "staccatissimo.png is not wide at the bottom");
    }

    void contactSheetsForReview()
    {
        const QStringList all = allPictures();
        QStringList frames, icons, others;
        for (const QString &path : all) {
            // Frames are picked out first because their paths also begin with the palette folder
            // and would otherwise land among the icons.
            if (path.contains("color-buttons"))
                frames << path;
            else if (path.startsWith(":/icons/palette/"))
                icons << path;
            else
                others << path;
        }
        // Saving is part of the test: the first sheet that cannot be saved fails it, and the
        // sheets after it are not written.
        QVERIFY(TestArtefacts::save(contactSheet(frames, 3, QColor(108, 108, 108)), "pictures-frames.png"));
        QVERIFY(TestArtefacts::save(contactSheet(icons, 3, QColor(108, 108, 108)), "pictures-palette.png"));
        QVERIFY(TestArtefacts::save(contactSheet(others, 2, QColor(222, 222, 222)),
                                    "pictures-toolbar-and-images.png"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// class, for its slots to be found and linked.
KUVO_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
