/*
 * Opens score windows inside the test process, works their tool palette by mouse click, key press
 * and direct selection, and checks that the buttons, the visible strips and the document's tool
 * fields agree. Tool choices are compared as text: one helper flattens a record, another builds
 * the expected record, and a third reads the document field that belongs to the tool's type. The
 * window wrapper finds strips by object name and chooses categories. One shared key check follows
 * a choice from the toolSelected signal through the document to the checked button, for the
 * English and the Turkish tables alike. Tests that need a window open their own, so a choice made
 * in one data row does not reach the next.
 */
#include "common/testmain.h"

#include <QDirIterator>
#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>

#include "common/referencefile.h"
#include "common/turkishinterface.h"
#include "mainwindow/npalettebutton.h"
#include "mainwindow/palettestrip.h"
#include "mainwindow/shownwindow.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using NObjects::NPaper;
using NObjects::ToolSelectData;
using NObjects::ToolSelectType;

namespace {

// Every field of a record, to see that a button sets no field but its own.
QString describe(const ToolSelectData &d)
{
    // QString::arg fills the lowest-numbered marker still left, so the order of the calls below
    // fixes which field lands where. The spaces keep neighbouring numbers apart: 1 and 12 cannot
    // read like 11 and 2. A new field of the record needs both a marker and a call here, or the
    // comparisons built on this text will not see it.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15 %16")
        .arg(d.number)
        .arg(d.flag)
        .arg(d.accidental.toString())
        .arg(d.category)
        .arg(d.clef)
        .arg(d.beamTool)
        .arg(d.tieTool)
        .arg(d.articulation)
        .arg(d.ornament)
        .arg(d.textTool)
        .arg(d.dynamic)
        .arg(d.barTool)
        .arg(d.navigation)
        .arg(d.signature)
        .arg(d.eraser)
        .arg(d.handMode);
}

// What the document holds for the field a type names.
int documentValue(ToolSelectType type, const NPaper *document)
{
    using namespace NObjects;
    // Flags come back as 0 or 1, so they compare with the same int values as the other tools.
    // Accidentals have no case and fall to the default, which is why verifyKey() leaves them out
    // of its document check.
    switch (type) {
    case SelectCategory:
        return document->toolCategory;
    case SelectVoice:
        return document->toolVoice;
    case SelectNoteValue:
        return document->toolNoteValue;
    case SelectDots:
        return document->toolDots;
    case SelectRestVisibility:
        return document->toolRestVisible;
    case SelectClef:
        return document->toolClef;
    case SelectClefLock:
        return document->toolClefLocked;
    case SelectBeamTool:
        return document->toolBeamMode;
    case SelectTieTool:
        return document->toolTieMode;
    case SelectArticulation:
        return document->toolArticulation;
    case SelectArticulationPlacement:
        return document->toolArticulationInsideSlur;
    case SelectOrnament:
        return document->toolOrnament;
    case SelectTextTool:
        return document->toolTextMode;
    case SelectDynamic:
        return document->toolDynamic;
    case SelectDynamicScope:
        return document->toolDynamicBothStaves;
    case SelectTupletDividend:
        return document->toolTupletDividend;
    case SelectTupletDivisor:
        return document->toolTupletDivisor;
    case SelectEraser:
        return document->toolEraser;
    case SelectBarTool:
        return document->toolBar;
    case SelectNavigation:
        return document->toolNavigation;
    case SelectSignature:
        return document->toolSignature;
    case SelectHandMode:
        return document->toolSelectMode;
    case SelectHandVoice:
        return document->toolVoiceFilter;
    default:
        // Far below -1, because -1 is a real value: the hand's voice filter uses it for all
        // voices.
        return -100;
    }
}

// The same resource picture, loaded once and shared.
bool samePicture(const QPixmap &shown, const QString &path)
{
    // Compares cache keys, not pixels: QPixmap's file constructor keeps what it loads in
    // QPixmapCache, so loading the same path again gives a pixmap with the same key. The null test
    // comes first because a null pixmap has key 0, and a missing icon would otherwise match a path
    // that fails to load.
    return !shown.isNull() && shown.cacheKey() == QPixmap(path).cacheKey();
}

// The file names of the palette's pictures by the cache key that every
// load of one resource shares, to name the picture a button shows.
class PalettePictures
{
public:
    PalettePictures()
    {
        // Without the Subdirectories flag the iterator stays in this one folder, so a button
        // showing a picture from elsewhere is reported as not a palette picture.
        QDirIterator it(QStringLiteral(":/icons/palette"), {QStringLiteral("*.png")}, QDir::Files);
        while (it.hasNext()) {
            const QPixmap picture(it.next());
            names.insert(picture.cacheKey(), it.fileName());
        }
    }
    QString name(const QPixmap &shown) const
    {
        // Tested before the lookup, so that the strip dump tells a button with no picture from one
        // with a foreign picture.
        if (shown.isNull())
            return QStringLiteral("(none)");
        return names.value(shown.cacheKey(), QStringLiteral("(not a palette picture)"));
    }

private:
    // Filled once by the constructor and only read afterwards.
    QHash<qint64, QString> names;
};

// Object names of the strips, used for lookup in the window. visibleStrips() sees only strips
// listed here, so a strip left out could be shown wrongly without failing a test. The order is
// also the order of everyButton()'s dump, so moving a name changes the text that is compared with
// the reference file.
const QStringList stripNames = {"paletteTools",
                                "paletteValues",
                                "paletteDots",
                                "paletteVisibility",
                                "paletteTie",
                                "paletteClef",
                                "paletteClefLock",
                                "paletteBeam",
                                "paletteArticulation",
                                "paletteOrnament",
                                "paletteText",
                                "paletteDynamics",
                                "paletteDynamicsAOE",
                                "paletteTupletDividend",
                                "paletteTupletDivisor",
                                "paletteErasers",
                                "paletteBar",
                                "paletteKeyRhythm",
                                "paletteHand",
                                "paletteHandVoice",
                                "paletteArticulationLoc",
                                "paletteVoice",
                                "paletteBarSymbols",
                                "paletteFiller",
                                "paletteAccd"};

// The window with ways to reach its strips and to choose a category.
struct OpenWindow : ShownWindow
{
    using ShownWindow::ShownWindow;

    // Searches the whole widget tree below the window. The name must belong to a widget there,
    // because buttons() and visibleStrips() use the result straight away.
    QWidget *strip(const QString &name) const { return window->findChild<QWidget *>(name); }
    QList<NPaletteButton *> buttons(const QString &name) const
    {
        // Only the strip's own children, in child order. Tests pick buttons by position in this
        // list, so at(1) in "paletteValues" means the second button, not the tool value 1.
        return strip(name)->findChildren<NPaletteButton *>(QString(), Qt::FindDirectChildrenOnly);
    }
    NPaletteButton *categoryButton(int category) const
    {
        // Matches on the category in the button's record, not on position or tooltip. A category
        // without a button gives nullptr, which choose() takes as the sign to call the window
        // directly.
        for (NPaletteButton *button : buttons(QStringLiteral("paletteTools")))
            if (button->toolData.category == category)
                return button;
        return nullptr;
    }
    // By its button when the strip has one, else as a button would.
    void choose(int category)
    {
        if (NPaletteButton *button = categoryButton(category)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // Sets only the category and leaves the other fields as constructed, as a category
            // button's own record does; everyButton() checks that for the buttons.
            ToolSelectData data;
            data.category = category;
            window->selectTool(NObjects::SelectCategory, data);
        }
    }
    QStringList visibleStrips() const
    {
        // isVisible() is true only when the strip's parents are visible too, so the window must
        // already be shown.
        QStringList shown;
        for (const QString &name : stripNames)
            if (strip(name)->isVisible())
                shown << name;
        // Sorted so that the result does not depend on the order of stripNames; expected lists
        // must be sorted too, or written in alphabetical order as in startState().
        shown.sort();
        return shown;
    }
};

// Builds the expected side of a comparison. Callers pass both this and the actual record through
// describe(), so a stray value in another field makes the two differ as well.
ToolSelectData record(ToolSelectType type, int value)
{
    return PaletteStrip::toolData(type, value);
}

// The value of the record a button sends: the record of the button's type
// with that value and no other field set; a flag is 0 or 1, and -1 (all
// voices) comes last as it would also make a flag. Below -1 when there is
// none.
int sentValue(const NPaletteButton *button)
{
    const QString sent = describe(button->toolData);
    // Works backwards by trial: for a button that sends the note value 16, the records for 0 to 15
    // differ from the sent one and 16 is returned. The lowest match wins, so a flag that is set
    // gives 1. A value above 128 would not be found and would end as -100, which everyButton()
    // rejects.
    for (int value = 0; value <= 128; ++value)
        if (describe(record(button->toolType, value)) == sent)
            return value;
    return describe(record(button->toolType, -1)) == sent ? -1 : -100;
}

// In the category given, the key chooses the tool given, or nothing for a
// type below 0.
void verifyKey(OpenWindow &open, int category, const QString &key, int type, int value)
{
    // A new window already shows the note strips, so for that category the key is tried on the
    // window's starting state.
    if (category != NObjects::CategoryNote)
        open.choose(category);
    // Created after the category is chosen, because that choice sends toolSelected as well and
    // would make the count 2 instead of 1.
    QSignalSpy chosen(open.window.data(), &SorvanelMain::toolSelected);
    // Must return before the signal's arguments are read, since an empty spy has no first entry.
    // The value given in such a row is not looked at.
    if (type < 0) {
        open.pressAndSettle(QKeySequence(key, QKeySequence::NativeText));
        QCOMPARE(chosen.size(), 0);
        return;
    }
    open.press(QKeySequence(key, QKeySequence::NativeText));
    // A failing check returns from this helper only, not from the test that called it. Both
    // callers make the call their last statement, so nothing runs on after a failure.
    QCOMPARE(chosen.size(), 1);
    const auto toolType = chosen.first().at(0).value<ToolSelectType>();
    const auto data = chosen.first().at(1).value<ToolSelectData>();
    QCOMPARE(int(toolType), type);
    // Compares the whole record, so a key that sent the right value together with a second field
    // would fail here.
    QCOMPARE(describe(data), describe(record(toolType, value)));
    // documentValue() knows no accidentals and would return -100 for them, so they are checked by
    // the sent record alone.
    if (toolType != NObjects::SelectAccidental)
        QCOMPARE(documentValue(toolType, open.window->document), value);
    QCOMPARE(QApplication::focusWidget(), open.window->form->graphicsView);
    // Looks for the button by what was sent, over the whole window and not by strip name, so the
    // accidental buttons are covered too. Hidden buttons are passed over: the chosen tool must be
    // one the user can see.
    NPaletteButton *pressed = nullptr;
    for (NPaletteButton *candidate : open.window->findChildren<NPaletteButton *>())
        if (candidate->isVisible() && candidate->toolType == toolType &&
            describe(candidate->toolData) == describe(data))
            pressed = candidate;
    QVERIFY(pressed);
    // Polls while events are processed, so the check also holds if the button becomes checked only
    // after the signal has been delivered.
    QTRY_VERIFY(pressed->isChecked());
}

} // namespace

// The tool palette of a score window: the buttons of every strip, the
// strips each category shows, the keys, and the agreement between the
// palette and the document's tool state.
class TestPaletteStrips : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Qt Test calls this before each test function and each data row, so the one shared reporter
    // is cleared between rows as well.
    void init() { reporter->clear(); }

    // Every button of the option strips, as the window builds them: its
    // tooltip, key, tool, icon, frames and starting state, written out and
    // compared with tests/data/palette/strips.txt. Around the reference, the
    // rules each button keeps: it sets no field of its record but its own,
    // it shows its pictures, it sits in its cell of the two-column grid.
    void everyButton()
    {
        const PalettePictures pictures;
        OpenWindow open;
        QString dump;
        for (const QString &name : stripNames) {
            // The accidental strip's buttons are the score's accidentals.
            if (name == QLatin1String("paletteAccd"))
                continue;
            const QList<NPaletteButton *> buttons = open.buttons(name);
            // Written for an empty strip too, so a strip that loses all its buttons still shows up
            // as a change in the count.
            dump += QStringLiteral("%1: %2 buttons\n").arg(name).arg(buttons.size());
            for (int i = 0; i < buttons.size(); ++i) {
                NPaletteButton *button = buttons.at(i);
                const QByteArray which = name.toUtf8() + " button " + QByteArray::number(i + 1);
                // Read before the dump line is put together, because the value is part of the
                // text; -100 marks a record that fits no value of the button's type.
                const int value = sentValue(button);
                // The calls with several strings replace their markers in one pass, so a tooltip
                // holding a percent sign and a digit cannot take a later argument's place within
                // that call. PortableText writes the key the same on each platform and in each
                // language, which a stored reference needs. The last marker has no space before it
                // because " checked" brings its own.
                dump += QStringLiteral("  \"%1\" key %2 type %3 value %4 icon %5 frame %6 pressed %7%8\n")
                            .arg(button->toolTip(), button->shortcut().toString(QKeySequence::PortableText))
                            .arg(int(button->toolType))
                            .arg(value)
                            .arg(pictures.name(button->icon), pictures.name(button->normalPicture),
                                 pictures.name(button->downPicture),
                                 button->isChecked() ? QStringLiteral(" checked") : QString());
                // These checks stand inside the loop, so a broken rule ends the test with the
                // strip and button named, before the reference text is compared.
                QVERIFY2(value >= -1, which + " sends a record of its type alone");
                QVERIFY2(!button->icon.isNull(), which + " icon");
                QVERIFY2(!button->normalPicture.isNull(), which + " normal frame");
                QVERIFY2(!button->downPicture.isNull(), which + " pressed frame");
                // The checked frame has to be the very pixmap of the pressed frame, so the dump
                // needs to name only one of the two.
                QVERIFY2(button->checkedPicture.cacheKey() == button->downPicture.cacheKey(),
                         which + " checked frame");
                QVERIFY2(button->hoverPicture.isNull(), which);
                QCOMPARE(button->toolTipText, button->toolTip());
                // Positions run row by row. Button index 5 is in the right column of the third
                // row: x is 4 + 28 = 32 and y is 3 + 56 = 59.
                QCOMPARE(button->geometry(), QRect(4 + 28 * (i % 2), 3 + 28 * (i / 2), 28, 28));
            }
            // Rounds up, so a lone last button gets its own row: 5 buttons make 3 rows and a
            // height of 84 + 6 = 90, with 3 pixels above and below the grid. The height of an
            // empty strip is left unchecked.
            const int rows = (buttons.size() + 1) / 2;
            if (rows > 0)
                QCOMPARE(open.strip(name)->height(), 28 * rows + 6);
        }
        const QString diff = ReferenceFile::compareWithReference(dump, QStringLiteral("palette/strips.txt"),
                                                                 QStringLiteral("this palette"));
        // An empty text means that the dump and the reference agree; otherwise the differences
        // become the failure message.
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void frameRule_data()
    {
        // The index counts cells row by row from 0, so the cell above is index - 2 and the one
        // below index + 2. The expected frame depends on which of those neighbours exist. The
        // frame column is a string because the number keeps its leading zero.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("frame");
        QTest::newRow("first row, left") << 8 << 0 << "03";
        QTest::newRow("first row, right") << 8 << 1 << "04";
        QTest::newRow("middle row, left") << 8 << 4 << "07";
        QTest::newRow("middle row, right") << 8 << 5 << "08";
        QTest::newRow("last full row, left") << 8 << 6 << "05";
        QTest::newRow("last full row, right") << 8 << 7 << "06";
        QTest::newRow("single row, left") << 2 << 0 << "01";
        QTest::newRow("single row, right") << 2 << 1 << "02";
        QTest::newRow("first row right with nothing below") << 3 << 1 << "02";
        QTest::newRow("lone under a first row") << 3 << 2 << "10";
        // With 5 buttons, index 2 has index 4 below it and counts as a middle cell. Index 3 in the
        // next row would need index 5 below it, which does not exist, so it takes the bottom right
        // frame although its row is not the last.
        QTest::newRow("left above a lone button") << 5 << 2 << "07";
        QTest::newRow("right with nothing below") << 5 << 3 << "06";
        QTest::newRow("lone last") << 19 << 18 << "10";
        QTest::newRow("right beside the lone one's column") << 19 << 17 << "06";
    }

    // Cells round the strip's outer corners.
    void frameRule()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QString, frame);
        // Takes just the position and the count, so no window is opened here.
        QCOMPARE(PaletteStrip::frameNumber(index, count), frame);
    }

    // A new window shows note entry, and each strip's checked button holds
    // the value the document starts with.
    void startState()
    {
        OpenWindow open;
        // The note category's four strips plus the category strip and the filler, which stay
        // visible in each category.
        QCOMPARE(open.visibleStrips(), (QStringList{"paletteAccd", "paletteDots", "paletteFiller",
                                                    "paletteTools", "paletteValues", "paletteVoice"}));
        // The window's own number starts at 0 even though the Note button is checked and the
        // document already holds its category. The two numbers agree once a category has been
        // chosen, as categoryShowsItsStrips() checks.
        QCOMPARE(open.window->currentCategory, 0);
        NPaper *document = open.window->document;
        QStringList checked;
        for (const QString &name : stripNames) {
            // documentValue() has no case for accidentals, so their buttons cannot be compared
            // with the document this way.
            if (name == QLatin1String("paletteAccd"))
                continue;
            const QList<NPaletteButton *> buttons = open.buttons(name);
            int checkedHere = 0;
            for (NPaletteButton *button : buttons) {
                if (!button->isChecked())
                    continue;
                ++checkedHere;
                checked << button->toolTip();
                // Goes from the document back to a record: the value is read for the button's
                // type, turned into a record and compared with what the button would send. A
                // button checked by default while the document starts with another value fails
                // here.
                const ToolSelectData held =
                    record(button->toolType, documentValue(button->toolType, document));
                QVERIFY2(describe(button->toolData) == describe(held), qPrintable(name));
            }
            // One button of a strip is checked, from the start.
            QCOMPARE(checkedHere, buttons.isEmpty() ? 0 : 1);
        }
        // Tooltips collected from all the strips, in the untranslated interface. This pins down
        // which defaults apply, while the loop above only proves that buttons and document agree.
        for (const char *name :
             {"Note", "Quarter Note", "No Rhythm Dot", "Work with voice 1", "Crescendo Hairpin",
              "Dynamic affects one staff", "Select notes", "Select all voices", "Repeat Line",
              "Tuplet dividend equal to 3", "Tuplet divisor equal to 2"})
            QVERIFY2(checked.contains(QLatin1String(name)), name);
    }

    void categoryShowsItsStrips_data()
    {
        // The lists leave out "paletteTools" and "paletteFiller", which the test adds for each
        // row, and may be in any order because it sorts them. Categories 0, 19 and 21 have no
        // button and are reached through selectTool(); 19 still shows the voices, while 0 and 21
        // show no option strip.
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("strips");
        const QString voice = "paletteVoice";
        QTest::newRow("note") << 1 << QStringList{"paletteAccd", "paletteDots", "paletteValues", voice};
        QTest::newRow("rest") << 2 << QStringList{"paletteDots", "paletteValues", voice, "paletteVisibility"};
        QTest::newRow("eraser") << 3 << QStringList{"paletteErasers", voice};
        QTest::newRow("beam") << 4 << QStringList{"paletteBeam", voice};
        QTest::newRow("flip") << 5 << QStringList{voice};
        QTest::newRow("clef") << 6 << QStringList{"paletteClef", "paletteClefLock"};
        QTest::newRow("hand") << 7 << QStringList{"paletteHand", "paletteHandVoice"};
        QTest::newRow("tie and slur") << 8 << QStringList{"paletteTie", voice};
        QTest::newRow("articulation")
            << 9 << QStringList{"paletteArticulation", "paletteArticulationLoc", voice};
        QTest::newRow("ornament") << 10 << QStringList{"paletteOrnament", voice};
        QTest::newRow("text") << 11 << QStringList{"paletteText", voice};
        QTest::newRow("dynamic") << 12 << QStringList{"paletteDynamics", "paletteDynamicsAOE", voice};
        QTest::newRow("tuplet") << 13 << QStringList{voice, "paletteTupletDividend", "paletteTupletDivisor"};
        QTest::newRow("bar") << 14 << QStringList{"paletteBar"};
        QTest::newRow("navigation") << 15 << QStringList{"paletteBarSymbols"};
        QTest::newRow("key and rhythm") << 16 << QStringList{"paletteKeyRhythm"};
        QTest::newRow("tempo mark") << 17 << QStringList{"paletteValues", "paletteDots"};
        QTest::newRow("cursor") << 18 << QStringList{"paletteAccd", "paletteDots", "paletteValues", voice};
        QTest::newRow("no button: 19") << 19 << QStringList{voice};
        QTest::newRow("optional loop") << 20 << QStringList{};
        QTest::newRow("no button: 0") << 0 << QStringList{};
        QTest::newRow("no button: 21") << 21 << QStringList{};
    }

    // Choosing a category shows exactly its option strips beside the
    // category strip, and hands the keyboard back to the score.
    void categoryShowsItsStrips()
    {
        QFETCH(int, category);
        QFETCH(QStringList, strips);
        OpenWindow open;
        // A new window already shows the note strips, so choosing 1 at once could pass without
        // anything having changed. Going through 2 forces a real change.
        open.choose(category == 1 ? 2 : 1); // from another category
        open.choose(category);
        strips << "paletteTools"
               << "paletteFiller";
        strips.sort();
        QCOMPARE(open.visibleStrips(), strips);
        QCOMPARE(open.window->document->toolCategory, category);
        QCOMPARE(open.window->currentCategory, category);
        QCOMPARE(QApplication::focusWidget(), open.window->form->graphicsView);
    }

    void keysChooseShownTools_data()
    {
        using namespace NObjects;
        // The category decides what a key means: "q" is the whole note in category 1, the treble
        // clef in 6 and the coda in 15.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type"); // -1: nothing is chosen
        QTest::addColumn<int>("value");
        QTest::newRow("q is the whole note") << 1 << "q" << int(SelectNoteValue) << 1;
        QTest::newRow("q is the treble clef") << 6 << "q" << int(SelectClef) << 0;
        QTest::newRow("q is lyrics") << 11 << "q" << int(SelectTextTool) << 0;
        QTest::newRow("q is coda") << 15 << "q" << int(SelectNavigation) << 0;
        QTest::newRow("e is son") << 15 << "e" << int(SelectNavigation) << 3;
        QTest::newRow("z clears the accidental") << 1 << "z" << int(SelectAccidental) << 0;
        QTest::newRow("z is a visible rest") << 2 << "z" << int(SelectRestVisibility) << 1;
        QTest::newRow("x is a hidden rest") << 2 << "x" << int(SelectRestVisibility) << 0;
        QTest::newRow("a: one staff") << 12 << "a" << int(SelectDynamicScope) << 0;
        QTest::newRow("s: both staves") << 12 << "s" << int(SelectDynamicScope) << 1;
        QTest::newRow("dotted diminuendo") << 12 << "shift+r" << int(SelectDynamic) << 3;
        QTest::newRow("sforzando") << 12 << "]" << int(SelectDynamic) << 14;
        QTest::newRow("subito fortepiano") << 12 << "[" << int(SelectDynamic) << 15;
        QTest::newRow("dividend 5") << 13 << "t" << int(SelectTupletDividend) << 5;
        QTest::newRow("divisor 3") << 13 << "d" << int(SelectTupletDivisor) << 3;
        QTest::newRow("drag paper") << 7 << "w" << int(SelectHandMode) << 0;
        // Here -1 is the value for all voices and the key does choose a tool; only a -1 in the
        // type column means that nothing is chosen.
        QTest::newRow("all voices") << 7 << "g" << int(SelectHandVoice) << -1;
        QTest::newRow("erase dynamics") << 3 << "i" << int(SelectEraser) << 8;
        QTest::newRow("erase texts") << 3 << "o" << int(SelectEraser) << 9;
        QTest::newRow("tempo mark value") << 17 << "t" << int(SelectNoteValue) << 16;
        QTest::newRow("tempo mark dot") << 17 << "s" << int(SelectDots) << 1;
        QTest::newRow("breath mark") << 9 << "shift+i" << int(SelectArticulation) << 19;
        QTest::newRow("voice 3") << 1 << "alt+3" << int(SelectVoice) << 2;
        QTest::newRow("optional loop") << 1 << "shift+7" << int(SelectCategory) << 20;
        QTest::newRow("key and rhythm") << 1 << "=" << int(SelectCategory) << 16;
        QTest::newRow("clef category") << 1 << "-" << int(SelectCategory) << 6;
        // In this and the next three rows the key belongs to a strip that the category hides.
        // "alt+1", for example, is pressed in the bar category 14, which has no voice strip, so no
        // signal may come.
        QTest::newRow("articulations hidden") << 1 << "shift+q" << -1 << 0;
        QTest::newRow("note values hidden") << 6 << "t" << -1 << 0;
        QTest::newRow("voices hidden") << 14 << "alt+1" << -1 << 0;
        QTest::newRow("accidentals hidden") << 13 << "z" << -1 << 0;
    }

    // A key chooses a tool only while its strip is shown; the chosen button
    // is checked, the document holds the value and the score has the keys.
    void keysChooseShownTools()
    {
        QFETCH(int, category);
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(int, value);
        OpenWindow open;
        verifyKey(open, category, key, type, value);
    }

    // The hand drags the paper only in its "Drag paper" mode.
    void handDragsThePaper()
    {
        OpenWindow open;
        QGraphicsView *view = open.window->form->graphicsView;
        open.choose(NObjects::CategoryHand);
        QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
        open.press(QKeySequence(QStringLiteral("w")));
        QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
        // The drag mode stays chosen in the hand strip while another category is active. The view
        // must therefore drop to NoDrag here and take up ScrollHandDrag again below without a
        // second press of "w".
        open.choose(NObjects::CategoryNote);
        QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
        open.choose(NObjects::CategoryHand);
        QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
        open.press(QKeySequence(QStringLiteral("e")));
        QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
    }

    // In the Cursor category every palette key needs Alt, until another
    // category is chosen.
    void cursorTakesAltKeys()
    {
        OpenWindow open;
        // Counts the accepted keys over the whole test: shift+6, alt+q, alt+shift+1 and the last
        // "w" make 4. The plain "q" adds nothing, so the count is still 1 after it.
        QSignalSpy chosen(open.window.data(), &SorvanelMain::toolSelected);
        open.press(QKeySequence(QStringLiteral("shift+6")));
        QCOMPARE(open.window->document->toolCategory, int(NObjects::CategoryCursor));
        open.press(QKeySequence(QStringLiteral("q")));
        QCOMPARE(chosen.size(), 1);
        open.press(QKeySequence(QStringLiteral("alt+q")));
        QCOMPARE(open.window->document->toolNoteValue, 1);
        // The category keys need Alt as well while Cursor is active. After this press the bar
        // category is chosen and plain keys work again, as "w" then shows.
        open.press(QKeySequence(QStringLiteral("alt+shift+1")));
        QCOMPARE(open.window->document->toolCategory, int(NObjects::CategoryBar));
        open.press(QKeySequence(QStringLiteral("w")));
        QCOMPARE(open.window->document->toolBar, 1);
        QCOMPARE(chosen.size(), 4);
    }

    // While a text takes the keys, the palette has none.
    void typingSuspendsTheKeys()
    {
        OpenWindow open;
        // The test emits the document's signal itself, so no text item has to be opened for
        // editing. False takes the keys away from the palette and true gives them back.
        emit open.window->document->toolstripKeyGrabChanged(false);
        open.press(QKeySequence(QStringLiteral("q")));
        // Still the quarter note a new window starts with; an accepted "q" would have made it 1.
        // The same key pressed after the keys are given back shows that it does work in this
        // category.
        QCOMPARE(open.window->document->toolNoteValue, 4);
        emit open.window->document->toolstripKeyGrabChanged(true);
        open.press(QKeySequence(QStringLiteral("q")));
        QCOMPARE(open.window->document->toolNoteValue, 1);
    }

    void turkishKeys_data()
    {
        using namespace NObjects;
        // Most rows reach a tool of the English table by another key: subito fortepiano moves from
        // "[" to "ğ" and sforzando from "]" to "ü". The "-" key changes its meaning, from the clef
        // category to key and rhythm. The last two rows make sure that the old keys no longer
        // choose anything.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::newRow("subito fortepiano") << 12 << "ğ" << int(SelectDynamic) << 15;
        QTest::newRow("sforzando") << 12 << "ü" << int(SelectDynamic) << 14;
        QTest::newRow("erase navigation symbols") << 3 << "ğ" << int(SelectEraser) << 11;
        QTest::newRow("repeat once") << 14 << "ğ" << int(SelectBarTool) << 14;
        QTest::newRow("repeat twice") << 14 << "ü" << int(SelectBarTool) << 15;
        QTest::newRow("d.s. al fine") << 15 << "ğ" << int(SelectNavigation) << 8;
        QTest::newRow("d.c. al fine") << 15 << "ü" << int(SelectNavigation) << 9;
        QTest::newRow("key and rhythm") << 1 << "-" << int(SelectCategory) << 16;
        QTest::newRow("clef") << 1 << "*" << int(SelectCategory) << 6;
        QTest::newRow("breath mark") << 9 << "shift+ı" << int(SelectArticulation) << 19;
        QTest::newRow("the English key has moved") << 12 << "[" << -1 << 0;
        QTest::newRow("equals chooses nothing") << 1 << "=" << -1 << 0;
    }

    // The Turkish interface moves keys to where a Turkish Q keyboard has them.
    void turkishKeys()
    {
        QFETCH(int, category);
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(int, value);
        // Must be created before the window, so that the language is in place when the window
        // builds its tooltips and keys. Being declared first, it is also destroyed last.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        OpenWindow open;
        verifyKey(open, category, key, type, value);
    }

    // The tooltips speak the interface's language.
    void turkishTexts()
    {
        TurkishInterface turkish;
        OpenWindow open;
        QCOMPARE(open.categoryButton(NObjects::CategoryNote)->toolTip(), QStringLiteral("Nota"));
        // These indices are positions in the strip, not tool values: Subito Fortepiano stands at
        // position 10 but sends the value 15.
        QCOMPARE(open.buttons("paletteDynamics").at(10)->toolTip(), QStringLiteral("Subito Fortepiano"));
        QCOMPARE(open.buttons("paletteBar").at(12)->toolTip(), QStringLiteral("4 kez tekrarla"));
        QCOMPARE(open.window->accidentalButtons.first()->toolTip(), QStringLiteral("Değiştirici Yok"));
        QVERIFY(open.window->accidentalButtons.at(1)->toolTip().endsWith(QStringLiteral("(naturel)")));
    }

    void optionalLoopClearsItsMarks_data()
    {
        // Cleared is true when either side of the change is category 20, including 20 to 20, where
        // the loop is chosen again without leaving it. A change from 2 to 1 does not touch the
        // loop and keeps the cue.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("leaving the loop") << 20 << 1 << true;
        QTest::newRow("choosing the loop again") << 20 << 20 << true;
        QTest::newRow("entering the loop") << 2 << 20 << true;
        QTest::newRow("elsewhere") << 2 << 1 << false;
    }

    // The cue and the performance go when the loop is entered or left; the
    // loop's start items go with every category.
    void optionalLoopClearsItsMarks()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, cleared);
        OpenWindow open;
        NPaper *document = open.window->document;
        // Has to come before the marks are set: entering category 20 clears them itself, and the
        // second choice would then have nothing left to clear.
        open.choose(from);
        // The first bar of the score serves for all the marks; the test only needs an item that
        // belongs to the document.
        QGraphicsItem *bar = document->lines.first()->lineSlots.first()->bars.first();
        document->setCue(bar);
        document->selection << bar;
        document->loopCueBar = bar;
        document->loopCueSlot = bar;
        // Set to false by hand, so that a true value afterwards can only come from the second
        // choice.
        open.window->performanceStale = false;
        open.choose(to);
        // The document drops its selection with every tool; the cue and the
        // performance go only with the loop.
        QCOMPARE(document->cueItem == nullptr, cleared);
        QVERIFY(document->selection.isEmpty());
        QCOMPARE(open.window->performanceStale, cleared);
        QVERIFY(!document->loopCueBar);
        QVERIFY(!document->loopCueSlot);
    }

    // Strips are neither rebuilt nor reset by a category: a value chosen for
    // a tempo mark is the value note entry finds, on the palette and in the
    // document.
    void stripsKeepTheirChoice()
    {
        OpenWindow open;
        open.choose(NObjects::CategoryTempo);
        // Position 1 holds the half note, value 2, and position 2 of the dots holds two dots. Both
        // differ from the starting quarter note without dots, so a reset would be noticed.
        QTest::mouseClick(open.buttons("paletteValues").at(1), Qt::LeftButton);
        QTest::mouseClick(open.buttons("paletteDots").at(2), Qt::LeftButton);
        open.choose(NObjects::CategoryClef);
        open.choose(NObjects::CategoryNote);
        QVERIFY(open.buttons("paletteValues").at(1)->isChecked());
        QVERIFY(open.buttons("paletteDots").at(2)->isChecked());
        QCOMPARE(open.window->document->toolNoteValue, 2);
        QCOMPARE(open.window->document->toolDots, 2);
        // No clef button is clicked in this test; passing through the clef category leaves the
        // document with the clef the strip already stood at.
        QCOMPARE(open.window->document->toolClef, int(NObjects::ClefBass));
    }

    // A tool of an option strip leaves the strips as they are.
    void optionToolShowsNothing()
    {
        OpenWindow open;
        open.choose(NObjects::CategoryDynamic);
        // Taken after the category is chosen and before the option is clicked, so that only the
        // option's own effect on the strips is compared.
        const QStringList shown = open.visibleStrips();
        QTest::mouseClick(open.buttons("paletteDynamics").at(5), Qt::LeftButton);
        QCOMPARE(open.window->document->toolDynamic, int(NObjects::F));
        QCOMPARE(open.visibleStrips(), shown);
        QCOMPARE(open.window->currentCategory, int(NObjects::CategoryDynamic));
        QCOMPARE(QApplication::focusWidget(), open.window->form->graphicsView);
    }

    // Chords entered the way a user enters them: the category and the value
    // chosen with palette buttons, then a move onto a staff level in the
    // view and a click there, in two bars.
    void clicksInTheViewEnterChords_data()
    {
        // The second column is a position in the value strip and the third the value expected
        // there: position 1 gives 2, position 3 gives 8.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("valueButton");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("rest");
        QTest::newRow("half notes") << int(NObjects::CategoryNote) << 1 << 2 << false;
        QTest::newRow("eighth rests") << int(NObjects::CategoryRest) << 3 << 8 << true;
    }
    void clicksInTheViewEnterChords()
    {
        QFETCH(int, category);
        QFETCH(int, valueButton);
        QFETCH(int, value);
        QFETCH(bool, rest);
        OpenWindow open;
        QGraphicsView *view = open.window->form->graphicsView;
        NPaper *document = open.window->document;
        // Away and back, so that the category's button makes the choice.
        open.choose(NObjects::CategoryClef);
        open.choose(category);
        QTest::mouseClick(open.buttons("paletteValues").at(valueButton), Qt::LeftButton);
        QCOMPARE(document->toolNoteValue, value);
        // Choosing tools must not count as an edit. Without this check the modified flag at the
        // end would not prove that the clicks set it.
        QVERIFY(!open.window->isWindowModified());

        const QList<NObjects::NLineSlot *> &columns = document->lines.first()->lineSlots;
        for (int i = 0; i < 2; ++i) {
            NObjects::NBar *bar = columns.at(i)->bars.first();
            // Each bar gets its own level, 6 in the first and 8 in the second, so a note placed at
            // a fixed height would fail in one of them.
            const int level = 6 + 2 * i;
            // Ten units inside the bar's right edge, at the height of the level. Both are in the
            // bar's own coordinates and have to be mapped to the scene first.
            const QPointF at = bar->mapToScene(QPointF(bar->width - 10, bar->levelY(level)));
            // Scrolls before the point is converted: scrolling afterwards would leave a viewport
            // position that no longer lies on the bar.
            view->ensureVisible(QRectF(at, QSizeF(1, 1)));
            const QPoint point = view->mapFromScene(at);
            QVERIFY(view->viewport()->rect().contains(point));
            QTest::mouseMove(view->viewport(), point);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            QCOMPARE(bar->voices.at(0).size(), 1);
            const NObjects::NBarSlot *chord = bar->voices.at(0).first();
            QCOMPARE(chord->slotValue, value);
            // The notes are keyed by staff level, so the half note in the first bar gives the list
            // {6}. A rest is a chord with a value but no notes, and its list is empty.
            QCOMPARE(chord->notes.keys(), rest ? QList<int>() : QList<int>{level});
        }
        // One undo step for each click; choosing the categories and the value added none.
        QCOMPARE(document->undoStack.count(), 2);
        QVERIFY(open.window->isWindowModified());
    }

    // Coloured voice digits follow the score's voice colours; the hand's
    // voice filter keeps its plain ones.
    void voiceColours()
    {
        OpenWindow open(1);
        QCOMPARE(open.window->voiceButtons.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // The two strips differ only in the picture's suffix: voice 1 shows "1c.png" in the
            // voice strip and "1.png" in the hand's filter. The filter's buttons are compared only
            // at its first four positions.
            QVERIFY(samePicture(open.window->voiceButtons.at(i)->icon,
                                QStringLiteral(":/icons/palette/%1c.png").arg(i + 1)));
            QVERIFY(samePicture(open.buttons("paletteHandVoice").at(i)->icon,
                                QStringLiteral(":/icons/palette/%1.png").arg(i + 1)));
        }
    }
};

// The include that follows is needed because the Q_OBJECT class is defined in a source file: its
// generated meta-object code, through which Qt Test finds the private slots, has to be compiled
// where the class is visible.
KUVO_TEST_MAIN(TestPaletteStrips)
#include "tst_palettestrips.moc"
