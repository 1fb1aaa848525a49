// The score window's tool palette: the strips of tool buttons, the
// accidental strip built from the score's own symbols, and the relay that
// takes a chosen tool to the document and shows the strips of a category.
#include <QCoreApplication>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include "mainwindow/npalettebutton.h"
#include "mainwindow/palettestrip.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"

using namespace NObjects;
using Form = Ui_SorvanelMain;

namespace {

// The translation context of the strips' tooltips and shortcuts. Under a different context the
// lookup would miss and the source text would be used.
const char *const paletteContext = "NPaletteButton";

QString paletteText(const char *text)
{
    return QCoreApplication::translate(paletteContext, text);
}

// A translation may move a key to where its keyboard has it.
QKeySequence paletteKey(const PaletteStrip::Button &row)
{
    return QKeySequence(paletteText(row.shortcut), QKeySequence::NativeText);
}

// The key of the accidental strip's button at `index` (the first twenty
// have one: the bottom row of letter keys, then the same with Shift).
QKeySequence accidentalKey(int index)
{
    // The macro only marks these texts for the translation tools. The lookup happens in the tr
    // call below, whose context must be the same SorvanelMain for the entries to be found.
    static const char *const keyTexts[] = {
        QT_TRANSLATE_NOOP("SorvanelMain", "z"), QT_TRANSLATE_NOOP("SorvanelMain", "x"),
        QT_TRANSLATE_NOOP("SorvanelMain", "c"), QT_TRANSLATE_NOOP("SorvanelMain", "v"),
        QT_TRANSLATE_NOOP("SorvanelMain", "b"), QT_TRANSLATE_NOOP("SorvanelMain", "n"),
        QT_TRANSLATE_NOOP("SorvanelMain", "m"), QT_TRANSLATE_NOOP("SorvanelMain", ","),
        QT_TRANSLATE_NOOP("SorvanelMain", "."), QT_TRANSLATE_NOOP("SorvanelMain", "/")};
    // An empty sequence means the button has no shortcut.
    if (index >= 20)
        return QKeySequence();
    // The remainder picks the letter and the tens decide on Shift: index 3 gives v, and index 13
    // gives shift+v.
    const QString key = SorvanelMain::tr(keyTexts[index % 10]);
    return QKeySequence((index >= 10 ? QStringLiteral("shift+") : QString()) + key, QKeySequence::NativeText);
}

// The accidental strip's tooltip of a symbol: its name and value.
QString accidentalToolTip(const AccidentalSymbol &symbol)
{
    // Only exactly zero counts as natural. Six significant digits hide the noise of widening a
    // float, so 22.6 shows as 22.6c.
    const QString value = symbol.value == 0.0f
                              ? SorvanelMain::tr("natural")
                              : QString::number(double(symbol.value), 'g', 6) + QLatin1Char('c');
    return symbol.name + QStringLiteral(" (") + value + QLatin1Char(')');
}

} // namespace

// Runs in two stages: the signal lets the document take the new category, then the window follows
// it. In between, currentCategory still holds the category being left while document->toolCategory
// is the new one, and the strip and loop handling below depends on that difference.
void SorvanelMain::selectTool(ToolSelectType type, ToolSelectData data)
{
    // The document records the tool before the window reacts to it.
    emit toolSelected(type, data);
    // Without a document the signal has still gone out, but strips, category and focus stay as
    // they are.
    if (!document)
        return;
    if (type == SelectCategory) {
        document->loopCueBar = nullptr;
        document->loopCueSlot = nullptr;
        document->update();
        // All the option strips are hidden first, so the code need not know which ones the
        // previous category had shown.
        for (QWidget *Form::*strip : PaletteStrip::optionStrips())
            (form->*strip)->hide();
        // Leaving Optional Loop (or choosing it again) drops its marks.
        if (currentCategory == CategoryOptionalLoop) {
            // This tests the category being left; the block further down tests the one being
            // entered. Choosing Optional Loop while it is current runs both.
            document->clearToolData();
            document->setCue(nullptr);
            performanceStale = true;
        }
        for (QWidget *Form::*strip : PaletteStrip::shownFor(document->toolCategory))
            (form->*strip)->show();
        // Entering Optional Loop begins with no tool data and no cue, whatever tool was used
        // before.
        if (document->toolCategory == CategoryOptionalLoop) {
            document->clearToolData();
            document->setCue(nullptr);
            performanceStale = true;
            document->update();
        }
    }
    // Must come after the tests above, which need the old value. It also runs for tools that are
    // not categories.
    currentCategory = document->toolCategory;
    updateEditActions();
    // Takes the keyboard focus back from the palette, so that the next keys go to the score view.
    form->graphicsView->setFocus(Qt::OtherFocusReason);
}

// Works from its own list, hiddenAtStart, not from the optionStrips list that selectTool hides.
void SorvanelMain::hideSubPalettes()
{
    for (QWidget *Form::*strip : PaletteStrip::hiddenAtStart())
        (form->*strip)->hide();
}

// Turns each row of a strip's table into one button, in table order. retranslatePalettes later
// pairs buttons with rows by position, so that order must be kept. It only adds buttons: a second
// call for the same strip would put a second set beside the first.
QList<NPaletteButton *> SorvanelMain::buildStrip(const PaletteStrip &strip)
{
    QList<NPaletteButton *> made;
    // strip.widget is a pointer to a member of the form, so the same table type can name any strip
    // widget without a lookup by name.
    QWidget *parent = form->*strip.widget;
    const int count = strip.buttons.size();
    for (int i = 0; i < count; ++i) {
        const PaletteStrip::Button &row = strip.buttons.at(i);
        const QKeySequence key = paletteKey(row);
        // The background picture depends on the button's place and on the row count, so adding or
        // removing a row can change the frames of its neighbours. The strip's colour affects the
        // pressed picture only.
        const QString frame = PaletteStrip::frameNumber(i, count);
        auto *button =
            new NPaletteButton(this, parent, 0, row.checked, key, strip.type, strip.toolData(row.value),
                               PaletteStrip::iconPath(row.icon), PaletteStrip::normalFrame(frame),
                               PaletteStrip::pressedFrame(strip.colour, frame), QString(), QString());
        button->setToolTipText(paletteText(row.toolTip));
        made << button;
    }
    return made;
}

// This method and those after it, down to buildSelectPalette, each build one strip from its table.
// To change a strip's buttons, edit the table and not these methods.
void SorvanelMain::buildCategoryPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteTools));
}

void SorvanelMain::buildNoteValuePalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteValues));
}

void SorvanelMain::buildDotPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteDots));
}

void SorvanelMain::buildRestPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteVisibility));
}

void SorvanelMain::buildClefPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteClef));
}

void SorvanelMain::buildClefLockPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteClefLock));
}

void SorvanelMain::buildBeamPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteBeam));
}

void SorvanelMain::buildTiePalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteTie));
}

void SorvanelMain::buildVoicePalette()
{
    // The one strip whose buttons are kept, because setVoiceButtonPictures changes their icons
    // later.
    voiceButtons = buildStrip(PaletteStrip::of(&Form::paletteVoice));
}

void SorvanelMain::buildArticulationPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteArticulation));
}

void SorvanelMain::buildSlurPlacementPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteArticulationLoc));
}

void SorvanelMain::buildGracePalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteOrnament));
}

void SorvanelMain::buildTextPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteText));
}

void SorvanelMain::buildDynamicPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteDynamics));
}

void SorvanelMain::buildDynamicScopePalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteDynamicsAOE));
}

void SorvanelMain::buildTupletDividendPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteTupletDividend));
}

void SorvanelMain::buildTupletDivisorPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteTupletDivisor));
}

void SorvanelMain::buildEraserPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteErasers));
}

void SorvanelMain::buildBarPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteBar));
}

void SorvanelMain::buildNavigationPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteBarSymbols));
}

void SorvanelMain::buildSignaturePalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteKeyRhythm));
}

void SorvanelMain::buildVoiceSelectPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteHandVoice));
}

void SorvanelMain::buildSelectPalette()
{
    buildStrip(PaletteStrip::of(&Form::paletteHand));
}

// Coloured digits when the score shows its voices in colour.
void SorvanelMain::setVoiceButtonPictures()
{
    // With no document the plain digits are used.
    const bool coloured = document && document->colourVoices != 0;
    // Picture numbers start at one: the first button gets 1.png, or 1c.png when coloured.
    for (int i = 0; i < voiceButtons.size(); ++i)
        voiceButtons.at(i)->setIconPicture(QStringLiteral(":/icons/palette/%1%2.png")
                                               .arg(i + 1)
                                               .arg(coloured ? QStringLiteral("c") : QString()));
}

// ---- the accidental strip ------------------------------------------------------

int SorvanelMain::accidentalStripColumns(int symbols, int screenHeight, int *width)
{
    // Each symbol counts for 28 pixels of height, and 200 pixels of the screen are held back. For
    // example, 60 symbols on a screen 768 high need 1680 / 568, which rounds up to 3 columns; the
    // evening below makes that 4, with a width of 120.
    int columns = 0;
    // A screen this low leaves no room to divide.
    if (screenHeight > 200)
        columns = qCeil(float(28 * symbols) / float(screenHeight - 200));
    // Covers a low screen, an empty symbol list and a list that fits in one column. The width of
    // 64 agrees with the formula below: 28 * 2 + 8.
    if (columns < 2) {
        *width = 64;
        return 2;
    }
    // An odd count goes up by one, so the result is always even.
    if (columns % 2)
        ++columns;
    *width = 28 * columns + 8;
    return columns;
}

// Rebuilds the strip from nothing for the current document's symbols. The old buttons go before
// the document is checked, so a window without a document ends with an empty strip.
void SorvanelMain::buildAccidentalButtons()
{
    // qDeleteAll deletes the buttons but leaves their pointers in the list, so the list must be
    // cleared as well.
    qDeleteAll(accidentalButtons);
    accidentalButtons.clear();
    if (!document)
        return;

    const QScreen *screen = QGuiApplication::primaryScreen();
    int width = 0;
    // With no primary screen the height is passed as 0, which gives the two-column layout.
    const int columns = accidentalStripColumns(document->accidentals.size(),
                                               screen ? screen->geometry().height() : 0, &width);
    // Equal minimum and maximum fix the column's width.
    form->palette2->setMinimumWidth(width);
    form->palette2->setMaximumWidth(width);

    const QString pressed = QStringLiteral(":/icons/palette/blue-color-buttons_09.png");
    // This button comes first, starts checked and carries default tool data. Because it takes
    // place 0, the symbol at index i in the document belongs to the button at i + 1.
    auto *clearing = new NPaletteButton(this, form->paletteAccd, 0, true, columns, accidentalKey(0),
                                        SelectAccidental, ToolSelectData(), false, 1.0f,
                                        QPixmap(QStringLiteral(":/icons/palette/no_accd.png")), QString(),
                                        pressed, QString(), QString());
    clearing->setToolTipText(tr("No Accidental"));
    // A child added to a parent that is already visible stays hidden until it is shown, which
    // matters when the strip is rebuilt in an open window.
    clearing->show();
    accidentalButtons << clearing;

    // qAsConst keeps the loop from detaching, and so copying, the shared list.
    for (const AccidentalSymbol &symbol : qAsConst(document->accidentals)) {
        // A picture that cannot be drawn leaves an empty button.
        QPixmap picture;
        picture.loadFromData(symbol.svg, "svg");

        // The height test avoids dividing by zero when the picture did not load; the ratio is then
        // 0 and the box 20. Nearly square symbols get the smaller box: 30 by 30 becomes 12 by 12,
        // while 10 by 40 becomes 5 by 20.
        const float ratio = picture.height() > 0 ? float(picture.width()) / float(picture.height()) : 0.0f;
        const int box = ratio >= 0.95f && ratio <= 1.05f ? 12 : 20;
        const QPixmap icon = picture.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);

        ToolSelectData data;
        data.accidental = symbol.id;
        // The list's size is the index this button is about to take, so the first symbol gets key
        // 1, the letter x. The append at the end of the loop body keeps this right for the next
        // one.
        auto *button = new NPaletteButton(this, form->paletteAccd, 0, false, columns,
                                          accidentalKey(accidentalButtons.size()), SelectAccidental, data,
                                          false, 0.8f, icon, QString(), pressed, QString(), QString());
        button->setToolTipText(accidentalToolTip(symbol));
        button->show();
        accidentalButtons << button;
    }
}

// ---- a new interface language ------------------------------------------------

void SorvanelMain::retranslatePalettes()
{
    // The buttons of a strip are its children in the order of its table.
    for (const PaletteStrip &strip : PaletteStrip::all()) {
        // Only direct children are wanted, so that a button nested deeper cannot shift the pairing
        // with the table's rows.
        const QList<NPaletteButton *> buttons =
            (form->*strip.widget)->findChildren<NPaletteButton *>(QString(), Qt::FindDirectChildrenOnly);
        // Bounded by both lists: a strip with no buttons is passed over, and buttons beyond the
        // table's rows are left alone.
        for (int i = 0; i < buttons.size() && i < strip.buttons.size(); ++i) {
            buttons.at(i)->setToolTipText(paletteText(strip.buttons.at(i).toolTip));
            buttons.at(i)->setBaseShortcut(paletteKey(strip.buttons.at(i)));
        }
    }
    // The accidental strip has no table, so its texts come from the document. Button 0 is the
    // clearing one and button k shows symbol k - 1. If the document is gone or has fewer symbols
    // now, the shortcut is still renewed but the tooltip stays.
    for (int k = 0; k < accidentalButtons.size(); ++k) {
        NPaletteButton *button = accidentalButtons.at(k);
        button->setBaseShortcut(accidentalKey(k));
        if (k == 0)
            button->setToolTipText(tr("No Accidental"));
        else if (document && k - 1 < document->accidentals.size())
            button->setToolTipText(accidentalToolTip(document->accidentals.at(k - 1)));
    }
}
