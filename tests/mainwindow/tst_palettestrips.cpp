#include "common/testmain.h"

#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>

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

// The option strips as the palette offers them: every button with its
// tooltip, key text, value, icon, frame number and starting state.
struct ExpectedButton
{
    const char *toolTip;
    const char *key;
    int value;
    const char *icon;
    const char *frame;
    bool start;
};

struct ExpectedStrip
{
    const char *name;
    ToolSelectType type;
    const char *colour;
    QVector<ExpectedButton> buttons;
};

const QVector<ExpectedStrip> expectedStrips = {
    {"paletteTools",
     NObjects::SelectCategory,
     "yellow",
     {
         {"Note", "1", 1, "note8.png", "03", true},
         {"Rest", "2", 2, "rest4.png", "04", false},
         {"Beam", "3", 4, "beam.png", "07", false},
         {"Tuplet", "4", 13, "tuplet.png", "08", false},
         {"Flip", "5", 5, "flip.png", "07", false},
         {"Tie & Slur", "6", 8, "curve.png", "08", false},
         {"Articulation", "7", 9, "fermata.png", "07", false},
         {"Ornament", "8", 10, "grace-before-slashed.png", "08", false},
         {"Dynamic", "9", 12, "mf.png", "07", false},
         {"Text", "0", 11, "text.png", "08", false},
         {"Clef", "-", 6, "clefbass.png", "07", false},
         {"Key & Rhythm", "=", 16, "signatures.png", "08", false},
         {"Bar", "shift+1", 14, "bar.png", "07", false},
         {"Navigation Symbol", "shift+2", 15, "segno.png", "08", false},
         {"Tempo Mark", "shift+3", 17, "metronome.png", "07", false},
         {"Hand", "shift+4", 7, "hand-select.png", "08", false},
         {"Eraser", "shift+5", 3, "eraser.png", "07", false},
         {"Cursor", "shift+6", 18, "cue.png", "06", false},
         {"Optional Loop", "shift+7", 20, "optional_loop.png", "10", false},
     }},
    {"paletteValues",
     NObjects::SelectNoteValue,
     "red",
     {
         {"Whole Note", "q", 1, "note1.png", "03", false},
         {"Half Note", "w", 2, "note2.png", "04", false},
         {"Quarter Note", "e", 4, "note4.png", "07", true},
         {"Eighth Note", "r", 8, "note8.png", "08", false},
         {"16th Note", "t", 16, "note16.png", "07", false},
         {"32nd Note", "y", 32, "note32.png", "08", false},
         {"64th Note", "u", 64, "note64.png", "05", false},
         {"128th Note", "i", 128, "note128.png", "06", false},
     }},
    {"paletteDots",
     NObjects::SelectDots,
     "green",
     {
         {"No Rhythm Dot", "a", 0, "dot0.png", "03", true},
         {"Rhythm Dot", "s", 1, "dot1.png", "04", false},
         {"Double Rhythm Dot", "d", 2, "dot2.png", "05", false},
         {"Triple Rhythm Dot", "f", 3, "dot3.png", "06", false},
     }},
    {"paletteVisibility",
     NObjects::SelectRestVisibility,
     "blue",
     {
         {"Visible Rest", "z", 1, "rest4.png", "01", true},
         {"Hidden Rest", "x", 0, "invisible-rest4.png", "02", false},
     }},
    {"paletteClef",
     NObjects::SelectClef,
     "red",
     {
         {"Treble Clef", "q", 0, "cleftreble.png", "03", false},
         {"Bass Clef", "w", 1, "clefbass.png", "04", true},
         {"Alto Clef", "e", 2, "clefalto.png", "05", false},
         {"Neutral Clef", "r", 3, "clefneutral.png", "06", false},
     }},
    {"paletteClefLock",
     NObjects::SelectClefLock,
     "green",
     {
         {"Lock clef to default line on staff", "a", 1, "locked.png", "01", true},
         {"Place clef on any staff line", "s", 0, "unlocked.png", "02", false},
     }},
    {"paletteBeam",
     NObjects::SelectBeamTool,
     "red",
     {
         {"Beam notes", "q", 0, "beam.png", "03", true},
         {"Change direction of secondary beams", "w", 1, "beamdir.png", "02", false},
         {"Create break in secondary beams", "e", 2, "beambreak.png", "10", false},
     }},
    {"paletteTie",
     NObjects::SelectTieTool,
     "red",
     {
         {"Tie notes", "q", 0, "tienotes.png", "03", true},
         {"Break note ties", "w", 1, "breaktie.png", "02", false},
         {"Create slur", "e", 2, "slur.png", "10", false},
     }},
    {"paletteVoice",
     NObjects::SelectVoice,
     "gray",
     {
         {"Work with voice 1", "alt+1", 0, "1.png", "03", true},
         {"Work with voice 2", "alt+2", 1, "2.png", "04", false},
         {"Work with voice 3", "alt+3", 2, "3.png", "05", false},
         {"Work with voice 4", "alt+4", 3, "4.png", "06", false},
     }},
    {"paletteArticulation",
     NObjects::SelectArticulation,
     "red",
     {
         {"Accent", "q", 4, "accent.png", "03", true},
         {"Staccato", "w", 0, "staccato.png", "04", false},
         {"Fermata", "e", 2, "fermata.png", "07", false},
         {"Inverted Fermata", "r", 3, "inverse-fermata.png", "08", false},
         {"Plus", "t", 1, "plus.png", "07", false},
         {"Tenuto", "y", 5, "tenuto.png", "08", false},
         {"Marcato", "u", 11, "marcato.png", "07", false},
         {"Inverted Marcato", "i", 12, "inverted-marcato.png", "08", false},
         {"Staccatissimo", "o", 14, "inverted-staccatissimo.png", "07", false},
         {"Inverted Staccatissimo", "p", 13, "staccatissimo.png", "08", false},
         {"Up Arrow", "[", 15, "up-arrow.png", "07", false},
         {"Down Arrow", "]", 16, "down-arrow.png", "08", false},
         {"Turn", "shift+q", 9, "turn.png", "07", false},
         {"Inverted Turn", "shift+w", 10, "inverted-turn.png", "08", false},
         {"Mordent", "shift+e", 7, "mordent.png", "07", false},
         {"Inverted Mordent", "shift+r", 8, "inverted-mordent.png", "08", false},
         {"Trill", "shift+t", 6, "trill.png", "07", false},
         {"Centered Breath Mark", "shift+y", 17, "comma-centered.png", "08", false},
         {"Left-aligned Breath Mark", "shift+u", 18, "comma-left.png", "05", false},
         {"Right-aligned Breath Mark", "shift+i", 19, "comma-right.png", "06", false},
     }},
    {"paletteArticulationLoc",
     NObjects::SelectArticulationPlacement,
     "green",
     {
         {"Place articulation inside slur", "a", 1, "slur-within.png", "01", true},
         {"Place articulation outside slur", "s", 0, "slur-beyond.png", "02", false},
     }},
    {"paletteOrnament",
     NObjects::SelectOrnament,
     "red",
     {
         {"Turn into slashed grace note placed before regular note", "q", 3, "grace-before-slashed.png", "03",
          true},
         {"Turn into slashed grace note placed after regular note", "w", 2, "grace-after-slashed.png", "04",
          false},
         {"Turn into grace note placed before regular note", "e", 0, "grace-before.png", "07", false},
         {"Turn into grace note placed after regular note", "r", 1, "grace-after.png", "08", false},
         {"2 Tremolos", "t", 4, "tremolo1.png", "07", false},
         {"4 Tremolos", "y", 5, "tremolo2.png", "08", false},
         {"8 Tremolos", "u", 6, "tremolo3.png", "05", false},
         {"Clear ornaments", "i", 7, "ornament-clear.png", "06", false},
     }},
    {"paletteText",
     NObjects::SelectTextTool,
     "red",
     {
         {"Lyrics", "q", 0, "lyrics.png", "03", true},
         {"Floating Text", "w", 1, "freetext.png", "04", false},
         {"Change font", "e", 2, "font.png", "07", false},
         {"Move floating text", "r", 3, "move.png", "06", false},
         {"Attach floating text to another object", "t", 4, "chain.png", "10", false},
     }},
    {"paletteDynamics",
     NObjects::SelectDynamic,
     "red",
     {
         {"Crescendo Hairpin", "q", 0, "crescendo-hairpin.png", "03", true},
         {"Decrescendo Hairpin", "w", 1, "decrescendo-hairpin.png", "04", false},
         {"Mezzo-piano", "e", 6, "mp.png", "07", false},
         {"Mezzo-forte", "r", 10, "mf.png", "08", false},
         {"Piano", "t", 7, "p.png", "07", false},
         {"Forte", "y", 11, "f.png", "08", false},
         {"Pianissimo", "u", 8, "pp.png", "07", false},
         {"Fortissimo", "i", 12, "ff.png", "08", false},
         {"Pianississimo", "o", 9, "ppp.png", "07", false},
         {"Fortississimo", "p", 13, "fff.png", "08", false},
         {"Subito Fortepiano", "[", 15, "sfp.png", "07", false},
         {"Sforzando", "]", 14, "sfz.png", "08", false},
         {"Crescendo", "shift+q", 4, "cresc.png", "07", false},
         {"Diminuendo", "shift+w", 5, "dim.png", "08", false},
         {"Dotted Crescendo", "shift+e", 2, "crescdash.png", "05", false},
         {"Dotted Diminuendo", "shift+r", 3, "dimdash.png", "06", false},
     }},
    {"paletteDynamicsAOE",
     NObjects::SelectDynamicScope,
     "green",
     {
         {"Dynamic affects one staff", "a", 0, "aoe1.png", "01", true},
         {"Dynamic affects both staves", "s", 1, "aoe2.png", "02", false},
     }},
    {"paletteTupletDividend",
     NObjects::SelectTupletDividend,
     "red",
     {
         {"Tuplet dividend equal to 1", "q", 1, "1colon.png", "03", false},
         {"Tuplet dividend equal to 2", "w", 2, "2colon.png", "04", false},
         {"Tuplet dividend equal to 3", "e", 3, "3colon.png", "07", true},
         {"Tuplet dividend equal to 4", "r", 4, "4colon.png", "08", false},
         {"Tuplet dividend equal to 5", "t", 5, "5colon.png", "07", false},
         {"Tuplet dividend equal to 6", "y", 6, "6colon.png", "08", false},
         {"Tuplet dividend equal to 7", "u", 7, "7colon.png", "07", false},
         {"Tuplet dividend equal to 8", "i", 8, "8colon.png", "08", false},
         {"Tuplet dividend equal to 9", "o", 9, "9colon.png", "05", false},
         {"Tuplet dividend equal to 10", "p", 10, "10colon.png", "06", false},
     }},
    {"paletteTupletDivisor",
     NObjects::SelectTupletDivisor,
     "green",
     {
         {"Tuplet divisor equal to 1", "a", 1, "colon1.png", "03", false},
         {"Tuplet divisor equal to 2", "s", 2, "colon2.png", "04", true},
         {"Tuplet divisor equal to 3", "d", 3, "colon3.png", "07", false},
         {"Tuplet divisor equal to 4", "f", 4, "colon4.png", "08", false},
         {"Tuplet divisor equal to 5", "g", 5, "colon5.png", "07", false},
         {"Tuplet divisor equal to 6", "h", 6, "colon6.png", "08", false},
         {"Tuplet divisor equal to 7", "j", 7, "colon7.png", "07", false},
         {"Tuplet divisor equal to 8", "k", 8, "colon8.png", "08", false},
         {"Tuplet divisor equal to 9", "l", 9, "colon9.png", "05", false},
         {"Tuplet divisor equal to 10", ";", 10, "colon10.png", "06", false},
     }},
    {"paletteErasers",
     NObjects::SelectEraser,
     "red",
     {
         {"Erase any object", "q", 0, "asterisk.png", "03", true},
         {"Erase single note", "w", 1, "note4.png", "04", false},
         {"Erase notes and rests", "e", 2, "chord.png", "07", false},
         {"Erase beams", "r", 3, "beam.png", "08", false},
         {"Erase tuplets", "t", 4, "tuplet.png", "07", false},
         {"Erase slurs", "y", 5, "curve.png", "08", false},
         {"Erase articulations", "u", 6, "fermata.png", "07", false},
         {"Erase dynamics", "i", 8, "mf.png", "08", false},
         {"Erase lyrics or floating text", "o", 9, "text.png", "07", false},
         {"Erase bars", "p", 10, "bar.png", "08", false},
         {"Erase navigation symbols", "[", 11, "segno.png", "05", false},
         {"Erase tempo marks", "]", 12, "metronome.png", "06", false},
     }},
    {"paletteBar",
     NObjects::SelectBarTool,
     "red",
     {
         {"Repeat Line", "q", 3, "barline-repeat.png", "03", true},
         {"Double Line", "w", 1, "barline-double.png", "04", false},
         {"Double Thick Line", "e", 2, "barline-doublethick.png", "07", false},
         {"Single Line", "r", 0, "barline-single.png", "08", false},
         {"Dash Line", "t", 4, "barline-dash.png", "07", false},
         {"No Line", "y", 5, "barline-none.png", "08", false},
         {"Ending Number 1", "u", 6, "ending1.png", "07", false},
         {"Ending Number 2", "i", 7, "ending2.png", "08", false},
         {"No Ending Line", "o", 9, "ending0.png", "07", false},
         {"Insert bar", "p", 10, "addbar.png", "08", false},
         {"Repeat once", "[", 14, "bar-repeat1.png", "07", false},
         {"Repeat twice", "]", 15, "bar-repeat2.png", "08", false},
         {"Repeat 4 times", "shift+q", 16, "bar-repeat4.png", "07", false},
         {"Remove repeat sign", "shift+w", 13, "bar-repeat0.png", "08", false},
         {"Line Break", "shift+e", 11, "linebreak.png", "05", false},
         {"Resize Staves", "shift+r", 12, "resize-staves.png", "06", false},
     }},
    {"paletteBarSymbols",
     NObjects::SelectNavigation,
     "red",
     {
         {"Coda", "q", 0, "coda.png", "03", true},
         {"Segno", "w", 1, "segno.png", "04", false},
         {"Son", "e", 3, "son.png", "07", false},
         {"Fine", "r", 2, "fine.png", "08", false},
         {"Senyoya", "t", 11, "senyoya.png", "07", false},
         {"D.S.", "y", 7, "ds.png", "08", false},
         {"Kodaya", "u", 10, "kodaya.png", "07", false},
         {"Al Coda", "i", 6, "al-coda.png", "08", false},
         {"D.S. al Coda", "o", 4, "ds-al-coda.png", "07", false},
         {"D.C. al Coda", "p", 5, "dc-al-coda.png", "08", false},
         {"D.S. al Fine", "[", 8, "ds-al-fine.png", "05", false},
         {"D.C. al Fine", "]", 9, "dc-al-fine.png", "06", false},
     }},
    {"paletteKeyRhythm",
     NObjects::SelectSignature,
     "red",
     {
         {"Tuning and Key Signature", "q", 0, "key.png", "01", true},
         {"Time Signature", "w", 1, "tempo-sig.png", "02", false},
     }},
    {"paletteHandVoice",
     NObjects::SelectHandVoice,
     "green",
     {
         {"Select voice 1", "a", 0, "1.png", "03", false},
         {"Select voice 2", "s", 1, "2.png", "04", false},
         {"Select voice 3", "d", 2, "3.png", "07", false},
         {"Select voice 4", "f", 3, "4.png", "06", false},
         {"Select all voices", "g", -1, "asterisk.png", "10", true},
     }},
    {"paletteHand",
     NObjects::SelectHandMode,
     "red",
     {
         {"Select notes", "q", 1, "select.png", "03", true},
         {"Drag paper", "w", 0, "hand.png", "04", false},
         {"Adjust collective note positions", "e", 2, "global-h-move.png", "05", false},
         {"Adjust individual note position", "r", 3, "h-move.png", "06", false},
     }},
};

// Every field of a record, to see that a button sets no field but its own.
QString describe(const ToolSelectData &d)
{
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
        return -100;
    }
}

// The same resource picture, loaded once and shared.
bool samePicture(const QPixmap &shown, const QString &path)
{
    return !shown.isNull() && shown.cacheKey() == QPixmap(path).cacheKey();
}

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

    QWidget *strip(const QString &name) const { return window->findChild<QWidget *>(name); }
    QList<NPaletteButton *> buttons(const QString &name) const
    {
        return strip(name)->findChildren<NPaletteButton *>(QString(), Qt::FindDirectChildrenOnly);
    }
    NPaletteButton *categoryButton(int category) const
    {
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
            ToolSelectData data;
            data.category = category;
            window->selectTool(NObjects::SelectCategory, data);
        }
    }
    QStringList visibleStrips() const
    {
        QStringList shown;
        for (const QString &name : stripNames)
            if (strip(name)->isVisible())
                shown << name;
        shown.sort();
        return shown;
    }
};

ToolSelectData record(ToolSelectType type, int value)
{
    return PaletteStrip::toolData(type, value);
}

// In the category given, the key chooses the tool given, or nothing for a
// type below 0.
void verifyKey(OpenWindow &open, int category, const QString &key, int type, int value)
{
    if (category != NObjects::CategoryNote)
        open.choose(category);
    QSignalSpy chosen(open.window.data(), &SorvanelMain::toolSelected);
    open.press(QKeySequence(key, QKeySequence::NativeText));
    if (type < 0) {
        QTest::qWait(150);
        QCOMPARE(chosen.size(), 0);
        return;
    }
    QCOMPARE(chosen.size(), 1);
    const auto toolType = chosen.first().at(0).value<ToolSelectType>();
    const auto data = chosen.first().at(1).value<ToolSelectData>();
    QCOMPARE(int(toolType), type);
    QCOMPARE(describe(data), describe(record(toolType, value)));
    if (toolType != NObjects::SelectAccidental)
        QCOMPARE(documentValue(toolType, open.window->document), value);
    QCOMPARE(QApplication::focusWidget(), open.window->form->graphicsView);
    NPaletteButton *pressed = nullptr;
    for (NPaletteButton *candidate : open.window->findChildren<NPaletteButton *>())
        if (candidate->isVisible() && candidate->toolType == toolType &&
            describe(candidate->toolData) == describe(data))
            pressed = candidate;
    QVERIFY(pressed);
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
    void init() { reporter->clear(); }

    void everyButton_data()
    {
        QTest::addColumn<int>("strip");
        for (int i = 0; i < expectedStrips.size(); ++i)
            QTest::newRow(expectedStrips.at(i).name) << i;
    }

    // Every button against the palette's vocabulary: its tool, its starting
    // state, its pictures, its key, its tooltip and its cell.
    void everyButton()
    {
        QFETCH(int, strip);
        const ExpectedStrip &expected = expectedStrips.at(strip);
        OpenWindow open;
        const QList<NPaletteButton *> buttons = open.buttons(QLatin1String(expected.name));
        QCOMPARE(buttons.size(), expected.buttons.size());
        for (int i = 0; i < buttons.size(); ++i) {
            const ExpectedButton &row = expected.buttons.at(i);
            NPaletteButton *button = buttons.at(i);
            const QByteArray which = QByteArray(expected.name) + " button " + QByteArray::number(i + 1);
            QVERIFY2(button->toolType == expected.type, which);
            QCOMPARE(describe(button->toolData), describe(record(expected.type, row.value)));
            QVERIFY2(button->isChecked() == row.start, which);
            QVERIFY2(samePicture(button->normalPicture,
                                 QStringLiteral(":/icons/palette/color-buttons_%1.png").arg(row.frame)),
                     which + " normal frame");
            const QString pressed = QStringLiteral(":/icons/palette/%1-color-buttons_%2.png")
                                        .arg(QLatin1String(expected.colour), QLatin1String(row.frame));
            QVERIFY2(samePicture(button->downPicture, pressed), which + " pressed frame");
            QVERIFY2(samePicture(button->checkedPicture, pressed), which + " checked frame");
            QVERIFY2(button->hoverPicture.isNull(), which);
            QVERIFY2(samePicture(button->icon, QStringLiteral(":/icons/palette/") + QLatin1String(row.icon)),
                     which + " icon");
            QCOMPARE(button->shortcut(), QKeySequence(QLatin1String(row.key), QKeySequence::NativeText));
            QCOMPARE(button->toolTip(), QString::fromUtf8(row.toolTip));
            QCOMPARE(button->toolTipText, QString::fromUtf8(row.toolTip));
            QCOMPARE(button->geometry(), QRect(4 + 28 * (i % 2), 3 + 28 * (i / 2), 28, 28));
        }
        const int rows = (buttons.size() + 1) / 2;
        QCOMPARE(open.strip(QLatin1String(expected.name))->height(), 28 * rows + 6);
    }

    void frameRule_data()
    {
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
        QCOMPARE(PaletteStrip::frameNumber(index, count), frame);
    }

    // A new window shows note entry, and each strip's checked button holds
    // the value the document starts with.
    void startState()
    {
        OpenWindow open;
        QCOMPARE(open.visibleStrips(), (QStringList{"paletteAccd", "paletteDots", "paletteFiller",
                                                    "paletteTools", "paletteValues", "paletteVoice"}));
        QCOMPARE(open.window->currentCategory, 0);
        NPaper *document = open.window->document;
        QStringList checked;
        for (const ExpectedStrip &strip : expectedStrips) {
            for (NPaletteButton *button : open.buttons(QLatin1String(strip.name))) {
                if (!button->isChecked())
                    continue;
                checked << button->toolTip();
                const ToolSelectData held = record(strip.type, documentValue(strip.type, document));
                QVERIFY2(describe(button->toolData) == describe(held), strip.name);
            }
        }
        for (const char *name :
             {"Note", "Quarter Note", "No Rhythm Dot", "Work with voice 1", "Crescendo Hairpin",
              "Dynamic affects one staff", "Select notes", "Select all voices", "Repeat Line",
              "Tuplet dividend equal to 3", "Tuplet divisor equal to 2"})
            QVERIFY2(checked.contains(QLatin1String(name)), name);
        QCOMPARE(checked.size(), expectedStrips.size());
    }

    void categoryShowsItsStrips_data()
    {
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
        QSignalSpy chosen(open.window.data(), &SorvanelMain::toolSelected);
        open.press(QKeySequence(QStringLiteral("shift+6")));
        QCOMPARE(open.window->document->toolCategory, int(NObjects::CategoryCursor));
        open.press(QKeySequence(QStringLiteral("q")));
        QCOMPARE(chosen.size(), 1);
        open.press(QKeySequence(QStringLiteral("alt+q")));
        QCOMPARE(open.window->document->toolNoteValue, 1);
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
        emit open.window->document->toolstripKeyGrabChanged(false);
        open.press(QKeySequence(QStringLiteral("q")));
        QCOMPARE(open.window->document->toolNoteValue, 4);
        emit open.window->document->toolstripKeyGrabChanged(true);
        open.press(QKeySequence(QStringLiteral("q")));
        QCOMPARE(open.window->document->toolNoteValue, 1);
    }

    void turkishKeys_data()
    {
        using namespace NObjects;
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
        QCOMPARE(open.buttons("paletteDynamics").at(10)->toolTip(), QStringLiteral("Subito Fortepiano"));
        QCOMPARE(open.buttons("paletteBar").at(12)->toolTip(), QStringLiteral("4 kez tekrarla"));
        QCOMPARE(open.window->accidentalButtons.first()->toolTip(), QStringLiteral("Değiştirici Yok"));
        QVERIFY(open.window->accidentalButtons.at(1)->toolTip().endsWith(QStringLiteral("(naturel)")));
    }

    void optionalLoopClearsItsMarks_data()
    {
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
        open.choose(from);
        QGraphicsItem *bar = document->lines.first()->lineSlots.first()->bars.first();
        document->setCue(bar);
        document->selection << bar;
        document->loopCueBar = bar;
        document->loopCueSlot = bar;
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
        QTest::mouseClick(open.buttons("paletteValues").at(1), Qt::LeftButton);
        QTest::mouseClick(open.buttons("paletteDots").at(2), Qt::LeftButton);
        open.choose(NObjects::CategoryClef);
        open.choose(NObjects::CategoryNote);
        QVERIFY(open.buttons("paletteValues").at(1)->isChecked());
        QVERIFY(open.buttons("paletteDots").at(2)->isChecked());
        QCOMPARE(open.window->document->toolNoteValue, 2);
        QCOMPARE(open.window->document->toolDots, 2);
        QCOMPARE(open.window->document->toolClef, int(NObjects::ClefBass));
    }

    // A tool of an option strip leaves the strips as they are.
    void optionToolShowsNothing()
    {
        OpenWindow open;
        open.choose(NObjects::CategoryDynamic);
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
        QVERIFY(!open.window->isWindowModified());

        const QList<NObjects::NLineSlot *> &columns = document->lines.first()->lineSlots;
        for (int i = 0; i < 2; ++i) {
            NObjects::NBar *bar = columns.at(i)->bars.first();
            const int level = 6 + 2 * i;
            const QPointF at = bar->mapToScene(QPointF(bar->width - 10, bar->levelY(level)));
            view->ensureVisible(QRectF(at, QSizeF(1, 1)));
            const QPoint point = view->mapFromScene(at);
            QVERIFY(view->viewport()->rect().contains(point));
            QTest::mouseMove(view->viewport(), point);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            QCOMPARE(bar->voices.at(0).size(), 1);
            const NObjects::NBarSlot *chord = bar->voices.at(0).first();
            QCOMPARE(chord->slotValue, value);
            QCOMPARE(chord->notes.keys(), rest ? QList<int>() : QList<int>{level});
        }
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
            QVERIFY(samePicture(open.window->voiceButtons.at(i)->icon,
                                QStringLiteral(":/icons/palette/%1c.png").arg(i + 1)));
            QVERIFY(samePicture(open.buttons("paletteHandVoice").at(i)->icon,
                                QStringLiteral(":/icons/palette/%1.png").arg(i + 1)));
        }
    }
};

KUVO_TEST_MAIN(TestPaletteStrips)
#include "tst_palettestrips.moc"
