/*
 * One constant table describes the tool palette strip by strip: the form widget, the tool type,
 * the frame colour, and a row per button with its text, key, value, icon and whether it starts
 * chosen. The functions below turn such rows into the parts a button needs, namely the tool
 * record, the frame pictures and the icon path, and tell which strips belong to a category. Strips
 * are named by pointers to members of the form, so the table needs no window to exist. Exactly one
 * row in each strip is marked as chosen.
 */
#include "mainwindow/palettestrip.h"

#include <QtGlobal>

#include "mainwindow/sorvanelmainform.h"
#include "score/scoreenums.h"

using namespace NObjects;
using Form = Ui_SorvanelMain;

namespace {

// Leaves the literal as it is, so the table holds source text and a translation has to be looked
// up under the context "NPaletteButton". The keys are wrapped like the names, which lets a
// language move a key; the no-sharing rule below then has to hold for the translated keys too.
#define PB(text) QT_TRANSLATE_NOOP("NPaletteButton", text)

// Keys follow the keyboard rows so that the strips shown together never
// share one: the categories take the digit row, a category's first option
// strip the row from "q", the second strip the row from "a", the rest
// visibility the bottom row and the voices Alt and a digit.
const QVector<PaletteStrip> strips = {
    {&Form::paletteTools,
     SelectCategory,
     "yellow",
     {
         {PB("Note"), PB("1"), CategoryNote, "note8.png", true},
         {PB("Rest"), PB("2"), CategoryRest, "rest4.png", false},
         {PB("Beam"), PB("3"), CategoryBeam, "beam.png", false},
         {PB("Tuplet"), PB("4"), CategoryTuplet, "tuplet.png", false},
         {PB("Flip"), PB("5"), CategoryFlip, "flip.png", false},
         {PB("Tie & Slur"), PB("6"), CategoryTieSlur, "curve.png", false},
         {PB("Articulation"), PB("7"), CategoryArticulation, "fermata.png", false},
         {PB("Ornament"), PB("8"), CategoryOrnament, "grace-before-slashed.png", false},
         {PB("Dynamic"), PB("9"), CategoryDynamic, "mf.png", false},
         {PB("Text"), PB("0"), CategoryText, "text.png", false},
         {PB("Clef"), PB("-"), CategoryClef, "clefbass.png", false},
         {PB("Key & Rhythm"), PB("="), CategoryKeyRhythm, "signatures.png", false},
         {PB("Bar"), PB("shift+1"), CategoryBar, "bar.png", false},
         {PB("Navigation Symbol"), PB("shift+2"), CategoryNavigation, "segno.png", false},
         {PB("Tempo Mark"), PB("shift+3"), CategoryTempo, "metronome.png", false},
         {PB("Hand"), PB("shift+4"), CategoryHand, "hand-select.png", false},
         {PB("Eraser"), PB("shift+5"), CategoryEraser, "eraser.png", false},
         {PB("Cursor"), PB("shift+6"), CategoryCursor, "cue.png", false},
         {PB("Optional Loop"), PB("shift+7"), CategoryOptionalLoop, "optional_loop.png", false},
     }},
    {&Form::paletteValues,
     SelectNoteValue,
     "red",
     {
         {PB("Whole Note"), PB("q"), 1, "note1.png", false},
         {PB("Half Note"), PB("w"), 2, "note2.png", false},
         {PB("Quarter Note"), PB("e"), 4, "note4.png", true},
         {PB("Eighth Note"), PB("r"), 8, "note8.png", false},
         {PB("16th Note"), PB("t"), 16, "note16.png", false},
         {PB("32nd Note"), PB("y"), 32, "note32.png", false},
         {PB("64th Note"), PB("u"), 64, "note64.png", false},
         {PB("128th Note"), PB("i"), 128, "note128.png", false},
     }},
    {&Form::paletteDots,
     SelectDots,
     "green",
     {
         {PB("No Rhythm Dot"), PB("a"), 0, "dot0.png", true},
         {PB("Rhythm Dot"), PB("s"), 1, "dot1.png", false},
         {PB("Double Rhythm Dot"), PB("d"), 2, "dot2.png", false},
         {PB("Triple Rhythm Dot"), PB("f"), 3, "dot3.png", false},
     }},
    {&Form::paletteVisibility,
     SelectRestVisibility,
     "blue",
     {
         {PB("Visible Rest"), PB("z"), true, "rest4.png", true},
         {PB("Hidden Rest"), PB("x"), false, "invisible-rest4.png", false},
     }},
    {&Form::paletteClef,
     SelectClef,
     "red",
     {
         {PB("Treble Clef"), PB("q"), ClefTreble, "cleftreble.png", false},
         {PB("Bass Clef"), PB("w"), ClefBass, "clefbass.png", true},
         {PB("Alto Clef"), PB("e"), ClefAlto, "clefalto.png", false},
         {PB("Neutral Clef"), PB("r"), ClefNeutral, "clefneutral.png", false},
     }},
    {&Form::paletteClefLock,
     SelectClefLock,
     "green",
     {
         {PB("Lock clef to default line on staff"), PB("a"), true, "locked.png", true},
         {PB("Place clef on any staff line"), PB("s"), false, "unlocked.png", false},
     }},
    {&Form::paletteBeam,
     SelectBeamTool,
     "red",
     {
         {PB("Beam notes"), PB("q"), 0, "beam.png", true},
         {PB("Change direction of secondary beams"), PB("w"), 1, "beamdir.png", false},
         {PB("Create break in secondary beams"), PB("e"), 2, "beambreak.png", false},
     }},
    {&Form::paletteTie,
     SelectTieTool,
     "red",
     {
         {PB("Tie notes"), PB("q"), 0, "tienotes.png", true},
         {PB("Break note ties"), PB("w"), 1, "breaktie.png", false},
         {PB("Create slur"), PB("e"), 2, "slur.png", false},
     }},
    {&Form::paletteVoice,
     SelectVoice,
     "gray",
     {
         {PB("Work with voice 1"), PB("alt+1"), 0, "1.png", true},
         {PB("Work with voice 2"), PB("alt+2"), 1, "2.png", false},
         {PB("Work with voice 3"), PB("alt+3"), 2, "3.png", false},
         {PB("Work with voice 4"), PB("alt+4"), 3, "4.png", false},
     }},
    // The "Staccatissimo" button shows the wedge wide at the top and sends
    // the symbol whose file word is "inverted-staccatisimo"; the inverted
    // one the other way round.
    {&Form::paletteArticulation,
     SelectArticulation,
     "red",
     {
         {PB("Accent"), PB("q"), SymbolAccent, "accent.png", true},
         {PB("Staccato"), PB("w"), SymbolStaccato, "staccato.png", false},
         {PB("Fermata"), PB("e"), SymbolFermata, "fermata.png", false},
         {PB("Inverted Fermata"), PB("r"), SymbolInvertedFermata, "inverse-fermata.png", false},
         {PB("Plus"), PB("t"), SymbolPlus, "plus.png", false},
         {PB("Tenuto"), PB("y"), SymbolTenuto, "tenuto.png", false},
         {PB("Marcato"), PB("u"), SymbolMarcato, "marcato.png", false},
         {PB("Inverted Marcato"), PB("i"), SymbolInvertedMarcato, "inverted-marcato.png", false},
         {PB("Staccatissimo"), PB("o"), SymbolInvertedStaccatissimo, "inverted-staccatissimo.png", false},
         {PB("Inverted Staccatissimo"), PB("p"), SymbolStaccatissimo, "staccatissimo.png", false},
         {PB("Up Arrow"), PB("["), SymbolUpArrow, "up-arrow.png", false},
         {PB("Down Arrow"), PB("]"), SymbolDownArrow, "down-arrow.png", false},
         {PB("Turn"), PB("shift+q"), SymbolTurn, "turn.png", false},
         {PB("Inverted Turn"), PB("shift+w"), SymbolInvertedTurn, "inverted-turn.png", false},
         {PB("Mordent"), PB("shift+e"), SymbolMordent, "mordent.png", false},
         {PB("Inverted Mordent"), PB("shift+r"), SymbolInvertedMordent, "inverted-mordent.png", false},
         {PB("Trill"), PB("shift+t"), SymbolTrill, "trill.png", false},
         {PB("Centered Breath Mark"), PB("shift+y"), SymbolCommaCentered, "comma-centered.png", false},
         {PB("Left-aligned Breath Mark"), PB("shift+u"), SymbolCommaLeft, "comma-left.png", false},
         {PB("Right-aligned Breath Mark"), PB("shift+i"), SymbolCommaRight, "comma-right.png", false},
     }},
    {&Form::paletteArticulationLoc,
     SelectArticulationPlacement,
     "green",
     {
         {PB("Place articulation inside slur"), PB("a"), true, "slur-within.png", true},
         {PB("Place articulation outside slur"), PB("s"), false, "slur-beyond.png", false},
     }},
    {&Form::paletteOrnament,
     SelectOrnament,
     "red",
     {
         {PB("Turn into slashed grace note placed before regular note"), PB("q"), 3,
          "grace-before-slashed.png", true},
         {PB("Turn into slashed grace note placed after regular note"), PB("w"), 2, "grace-after-slashed.png",
          false},
         {PB("Turn into grace note placed before regular note"), PB("e"), 0, "grace-before.png", false},
         {PB("Turn into grace note placed after regular note"), PB("r"), 1, "grace-after.png", false},
         {PB("2 Tremolos"), PB("t"), 4, "tremolo1.png", false},
         {PB("4 Tremolos"), PB("y"), 5, "tremolo2.png", false},
         {PB("8 Tremolos"), PB("u"), 6, "tremolo3.png", false},
         {PB("Clear ornaments"), PB("i"), 7, "ornament-clear.png", false},
     }},
    {&Form::paletteText,
     SelectTextTool,
     "red",
     {
         {PB("Lyrics"), PB("q"), 0, "lyrics.png", true},
         {PB("Floating Text"), PB("w"), 1, "freetext.png", false},
         {PB("Change font"), PB("e"), 2, "font.png", false},
         {PB("Move floating text"), PB("r"), 3, "move.png", false},
         {PB("Attach floating text to another object"), PB("t"), 4, "chain.png", false},
     }},
    // Quieter marks on the left, louder on the right.
    {&Form::paletteDynamics,
     SelectDynamic,
     "red",
     {
         {PB("Crescendo Hairpin"), PB("q"), CrescendoHairpin, "crescendo-hairpin.png", true},
         {PB("Decrescendo Hairpin"), PB("w"), DecrescendoHairpin, "decrescendo-hairpin.png", false},
         {PB("Mezzo-piano"), PB("e"), mP, "mp.png", false},
         {PB("Mezzo-forte"), PB("r"), mF, "mf.png", false},
         {PB("Piano"), PB("t"), P, "p.png", false},
         {PB("Forte"), PB("y"), F, "f.png", false},
         {PB("Pianissimo"), PB("u"), PP, "pp.png", false},
         {PB("Fortissimo"), PB("i"), FF, "ff.png", false},
         {PB("Pianississimo"), PB("o"), PPP, "ppp.png", false},
         {PB("Fortississimo"), PB("p"), FFF, "fff.png", false},
         {PB("Subito Fortepiano"), PB("["), sFp, "sfp.png", false},
         {PB("Sforzando"), PB("]"), sFz, "sfz.png", false},
         {PB("Crescendo"), PB("shift+q"), Crescendo, "cresc.png", false},
         {PB("Diminuendo"), PB("shift+w"), Decrescendo, "dim.png", false},
         {PB("Dotted Crescendo"), PB("shift+e"), CrescendoDash, "crescdash.png", false},
         {PB("Dotted Diminuendo"), PB("shift+r"), DecrescendoDash, "dimdash.png", false},
     }},
    {&Form::paletteDynamicsAOE,
     SelectDynamicScope,
     "green",
     {
         {PB("Dynamic affects one staff"), PB("a"), false, "aoe1.png", true},
         {PB("Dynamic affects both staves"), PB("s"), true, "aoe2.png", false},
     }},
    {&Form::paletteTupletDividend,
     SelectTupletDividend,
     "red",
     {
         {PB("Tuplet dividend equal to 1"), PB("q"), 1, "1colon.png", false},
         {PB("Tuplet dividend equal to 2"), PB("w"), 2, "2colon.png", false},
         {PB("Tuplet dividend equal to 3"), PB("e"), 3, "3colon.png", true},
         {PB("Tuplet dividend equal to 4"), PB("r"), 4, "4colon.png", false},
         {PB("Tuplet dividend equal to 5"), PB("t"), 5, "5colon.png", false},
         {PB("Tuplet dividend equal to 6"), PB("y"), 6, "6colon.png", false},
         {PB("Tuplet dividend equal to 7"), PB("u"), 7, "7colon.png", false},
         {PB("Tuplet dividend equal to 8"), PB("i"), 8, "8colon.png", false},
         {PB("Tuplet dividend equal to 9"), PB("o"), 9, "9colon.png", false},
         {PB("Tuplet dividend equal to 10"), PB("p"), 10, "10colon.png", false},
     }},
    {&Form::paletteTupletDivisor,
     SelectTupletDivisor,
     "green",
     {
         {PB("Tuplet divisor equal to 1"), PB("a"), 1, "colon1.png", false},
         {PB("Tuplet divisor equal to 2"), PB("s"), 2, "colon2.png", true},
         {PB("Tuplet divisor equal to 3"), PB("d"), 3, "colon3.png", false},
         {PB("Tuplet divisor equal to 4"), PB("f"), 4, "colon4.png", false},
         {PB("Tuplet divisor equal to 5"), PB("g"), 5, "colon5.png", false},
         {PB("Tuplet divisor equal to 6"), PB("h"), 6, "colon6.png", false},
         {PB("Tuplet divisor equal to 7"), PB("j"), 7, "colon7.png", false},
         {PB("Tuplet divisor equal to 8"), PB("k"), 8, "colon8.png", false},
         {PB("Tuplet divisor equal to 9"), PB("l"), 9, "colon9.png", false},
         {PB("Tuplet divisor equal to 10"), PB(";"), 10, "colon10.png", false},
     }},
    // No eraser removes what 7 would name.
    {&Form::paletteErasers,
     SelectEraser,
     "red",
     {
         {PB("Erase any object"), PB("q"), 0, "asterisk.png", true},
         {PB("Erase single note"), PB("w"), 1, "note4.png", false},
         {PB("Erase notes and rests"), PB("e"), 2, "chord.png", false},
         {PB("Erase beams"), PB("r"), 3, "beam.png", false},
         {PB("Erase tuplets"), PB("t"), 4, "tuplet.png", false},
         {PB("Erase slurs"), PB("y"), 5, "curve.png", false},
         {PB("Erase articulations"), PB("u"), 6, "fermata.png", false},
         {PB("Erase dynamics"), PB("i"), 8, "mf.png", false},
         {PB("Erase lyrics or floating text"), PB("o"), 9, "text.png", false},
         {PB("Erase bars"), PB("p"), 10, "bar.png", false},
         {PB("Erase navigation symbols"), PB("["), 11, "segno.png", false},
         {PB("Erase tempo marks"), PB("]"), 12, "metronome.png", false},
     }},
    // Opens with the repeat line; no bar tool is 8.
    {&Form::paletteBar,
     SelectBarTool,
     "red",
     {
         {PB("Repeat Line"), PB("q"), 3, "barline-repeat.png", true},
         {PB("Double Line"), PB("w"), 1, "barline-double.png", false},
         {PB("Double Thick Line"), PB("e"), 2, "barline-doublethick.png", false},
         {PB("Single Line"), PB("r"), 0, "barline-single.png", false},
         {PB("Dash Line"), PB("t"), 4, "barline-dash.png", false},
         {PB("No Line"), PB("y"), 5, "barline-none.png", false},
         {PB("Ending Number 1"), PB("u"), 6, "ending1.png", false},
         {PB("Ending Number 2"), PB("i"), 7, "ending2.png", false},
         {PB("No Ending Line"), PB("o"), 9, "ending0.png", false},
         {PB("Insert bar"), PB("p"), 10, "addbar.png", false},
         {PB("Repeat once"), PB("["), 14, "bar-repeat1.png", false},
         {PB("Repeat twice"), PB("]"), 15, "bar-repeat2.png", false},
         {PB("Repeat 4 times"), PB("shift+q"), 16, "bar-repeat4.png", false},
         {PB("Remove repeat sign"), PB("shift+w"), 13, "bar-repeat0.png", false},
         {PB("Line Break"), PB("shift+e"), 11, "linebreak.png", false},
         {PB("Resize Staves"), PB("shift+r"), 12, "resize-staves.png", false},
     }},
    // The navigation symbol's symbol type minus 20.
    {&Form::paletteBarSymbols,
     SelectNavigation,
     "red",
     {
         {PB("Coda"), PB("q"), 0, "coda.png", true},
         {PB("Segno"), PB("w"), 1, "segno.png", false},
         {PB("Son"), PB("e"), 3, "son.png", false},
         {PB("Fine"), PB("r"), 2, "fine.png", false},
         {PB("Senyoya"), PB("t"), 11, "senyoya.png", false},
         {PB("D.S."), PB("y"), 7, "ds.png", false},
         {PB("Kodaya"), PB("u"), 10, "kodaya.png", false},
         {PB("Al Coda"), PB("i"), 6, "al-coda.png", false},
         {PB("D.S. al Coda"), PB("o"), 4, "ds-al-coda.png", false},
         {PB("D.C. al Coda"), PB("p"), 5, "dc-al-coda.png", false},
         {PB("D.S. al Fine"), PB("["), 8, "ds-al-fine.png", false},
         {PB("D.C. al Fine"), PB("]"), 9, "dc-al-fine.png", false},
     }},
    {&Form::paletteKeyRhythm,
     SelectSignature,
     "red",
     {
         {PB("Tuning and Key Signature"), PB("q"), 0, "key.png", true},
         {PB("Time Signature"), PB("w"), 1, "tempo-sig.png", false},
     }},
    // Built before the hand modes although the form places it below them.
    {&Form::paletteHandVoice,
     SelectHandVoice,
     "green",
     {
         {PB("Select voice 1"), PB("a"), 0, "1.png", false},
         {PB("Select voice 2"), PB("s"), 1, "2.png", false},
         {PB("Select voice 3"), PB("d"), 2, "3.png", false},
         {PB("Select voice 4"), PB("f"), 3, "4.png", false},
         {PB("Select all voices"), PB("g"), -1, "asterisk.png", true},
     }},
    // Opens with "Select notes" (1), not with the value 0.
    {&Form::paletteHand,
     SelectHandMode,
     "red",
     {
         {PB("Select notes"), PB("q"), 1, "select.png", true},
         {PB("Drag paper"), PB("w"), 0, "hand.png", false},
         {PB("Adjust collective note positions"), PB("e"), 2, "global-h-move.png", false},
         {PB("Adjust individual note position"), PB("r"), 3, "h-move.png", false},
     }},
};

#undef PB

// Holds the strips of the table apart from paletteTools, which carries the categories themselves,
// plus paletteAccd, which has no row in the table. PaletteStrip::of must therefore not be called
// for every entry here. Whatever shownFor can return has to be listed as well, or code that walks
// this list to hide the strips of the previous category would leave one standing.
const QVector<QWidget *Form::*> sharedOptionStrips = {
    &Form::paletteAccd,
    &Form::paletteDots,
    &Form::paletteValues,
    &Form::paletteClef,
    &Form::paletteClefLock,
    &Form::paletteBeam,
    &Form::paletteTie,
    &Form::paletteVoice,
    &Form::paletteArticulation,
    &Form::paletteArticulationLoc,
    &Form::paletteOrnament,
    &Form::paletteText,
    &Form::paletteDynamics,
    &Form::paletteDynamicsAOE,
    &Form::paletteTupletDividend,
    &Form::paletteTupletDivisor,
    &Form::paletteErasers,
    &Form::paletteBar,
    &Form::paletteBarSymbols,
    &Form::paletteKeyRhythm,
    &Form::paletteHand,
    &Form::paletteHandVoice,
    &Form::paletteVisibility,
};

// This is the list above without paletteAccd, paletteDots, paletteValues and paletteVoice, the
// four strips shownFor gives for CategoryNote. Note is the category marked as chosen in the table,
// so choosing another opening category means changing this list to match.
const QVector<QWidget *Form::*> startHidden = {
    &Form::paletteClef,           &Form::paletteClefLock,
    &Form::paletteBeam,           &Form::paletteTie,
    &Form::paletteArticulation,   &Form::paletteArticulationLoc,
    &Form::paletteOrnament,       &Form::paletteText,
    &Form::paletteDynamics,       &Form::paletteDynamicsAOE,
    &Form::paletteTupletDividend, &Form::paletteTupletDivisor,
    &Form::paletteErasers,        &Form::paletteBar,
    &Form::paletteBarSymbols,     &Form::paletteKeyRhythm,
    &Form::paletteHand,           &Form::paletteHandVoice,
    &Form::paletteVisibility,
};

} // namespace

// Packs a row's plain integer into the one field of the record that belongs to the tool type; the
// other fields keep what ToolSelectData starts with. The type has to travel with the record,
// because a reader can't tell from the record alone which field was written. The switch has no
// default, so a compiler that checks enum switches can point out a type added later without a
// case.
ToolSelectData PaletteStrip::toolData(ToolSelectType type, int value)
{
    ToolSelectData data;
    switch (type) {
    case SelectCategory:
        data.category = value;
        break;
    // Six types share this field, each with its own range. Voices count from 0, so "Work with
    // voice 1" gives 0, and the hand's voice adds -1 for all voices. Note values are the
    // denominator, 8 for an eighth, dots run from 0 to 3, and both tuplet numbers from 1 to 10.
    case SelectVoice:
    case SelectNoteValue:
    case SelectDots:
    case SelectTupletDividend:
    case SelectTupletDivisor:
    case SelectHandVoice:
        data.number = value;
        break;
    // The table writes these rows as true or false, which arrive here as 1 and 0. True stands for
    // the visible rest, the locked clef, the articulation inside the slur and the dynamic that
    // affects both staves.
    case SelectRestVisibility:
    case SelectClefLock:
    case SelectArticulationPlacement:
    case SelectDynamicScope:
        data.flag = value != 0;
        break;
    case SelectClef:
        data.clef = value;
        break;
    case SelectBeamTool:
        data.beamTool = value;
        break;
    case SelectTieTool:
        data.tieTool = value;
        break;
    // The value is a symbol constant, not the row's position, so rows can be reordered without
    // changing what they send.
    case SelectArticulation:
        data.articulation = value;
        break;
    case SelectOrnament:
        data.ornament = value;
        break;
    case SelectTextTool:
        data.textTool = value;
        break;
    case SelectDynamic:
        data.dynamic = value;
        break;
    // The numbers skip 7, so "Erase dynamics" sends 8 although it is the eighth row, at index 7.
    case SelectEraser:
        data.eraser = value;
        break;
    // Row order and value differ here: the first button sends 3 and the fourth sends 0.
    case SelectBarTool:
        data.barTool = value;
        break;
    // Passed on with the offset still taken off: Segno arrives as 1 and stands for symbol type 21.
    case SelectNavigation:
        data.navigation = value;
        break;
    case SelectSignature:
        data.signature = value;
        break;
    case SelectHandMode:
        data.handMode = value;
        break;
    case SelectAccidental: // the accidental strip is built from the score
        break;
    }
    return data;
}

// The table is filled during static initialisation, so a static object in another source file
// can't count on finding it ready. Afterwards it stays unchanged, and references into it hold
// until the program ends.
const QVector<PaletteStrip> &PaletteStrip::all()
{
    return strips;
}

// Finds a strip's row by comparing member pointers, which works without a form. A widget appears
// at most once in the table, so the first match is the only one. The caller must pass a widget
// that has a row; paletteAccd has none.
const PaletteStrip &PaletteStrip::of(QWidget *Form::*widget)
{
    for (const PaletteStrip &strip : strips)
        if (strip.widget == widget)
            return strip;
    // This is a promise to the compiler, not an error path: in a release build, a widget without a
    // row leads to undefined behaviour and not to the return below.
    Q_UNREACHABLE();
    return strips.first();
}

// Picks the frame piece for a button in a two-column strip from its column and from which cells
// around it are filled, so that the pieces join into one outline. The index counts from 0, row by
// row, and has to be below count. The result keeps its leading zero because it goes straight into
// a file name.
QString PaletteStrip::frameNumber(int index, int count)
{
    const int row = index / 2;
    const bool left = index % 2 == 0;
    // The cell underneath is two places on, so a right-hand button can have nothing below it even
    // when another row follows.
    const bool cellBelow = index + 2 < count;
    const char *number;
    // The order of the tests matters. A strip of one row is settled first, or a single button
    // would count as a lone last one and get "10". That lone test comes next, ahead of the general
    // bottom row. Five buttons give 03, 04, 07, 06, 10: index 3 has no cell 5 below it, and index
    // 4 stands alone. Four give 03, 04, 05, 06, and three give 03, 02, 10. The top left button
    // needs no check below, since with three or more buttons index 2 is always filled.
    if (count <= 2)
        number = left ? "01" : "02";
    else if (left && index == count - 1)
        number = "10";
    else if (row == 0)
        number = left ? "03" : (cellBelow ? "04" : "02");
    else if (cellBelow)
        number = left ? "07" : "08";
    else
        number = left ? "05" : "06";
    return QLatin1String(number);
}

// The resting frame takes no colour, so strips of different colours share it: "03" gives
// ":/icons/palette/color-buttons_03.png".
QString PaletteStrip::normalFrame(const QString &number)
{
    return QStringLiteral(":/icons/palette/color-buttons_%1.png").arg(number);
}

// The colour word from the table becomes part of the file name: "red" and "03" give
// ":/icons/palette/red-color-buttons_03.png". A new colour therefore needs a picture for each
// number that frameNumber can give its strips; a QPixmap made from a missing file is null and
// draws nothing.
QString PaletteStrip::pressedFrame(const char *colour, const QString &number)
{
    return QStringLiteral(":/icons/palette/%1-color-buttons_%2.png").arg(QLatin1String(colour), number);
}

// Table icons are bare file names in the same resource folder as the frames, and rows may share
// one: "rest4.png" serves both the Rest category and the visible rest.
QString PaletteStrip::iconPath(const char *icon)
{
    return QStringLiteral(":/icons/palette/") + QLatin1String(icon);
}

// Lists the option strips that go with a category, built anew on each call. It takes a plain int,
// so numbers outside the buttons' categories can be asked for too. Strips returned together are on
// screen together, so their keys must not collide: Clef can pair a strip on the "q" row with one
// on the "a" row, but two strips on the "q" row would clash.
QVector<QWidget * Form::*> PaletteStrip::shownFor(int category)
{
    switch (category) {
    // These are the only categories that show the accidental strip.
    case CategoryNote:
    case CategoryCursor:
        return {&Form::paletteAccd, &Form::paletteDots, &Form::paletteValues, &Form::paletteVoice};
    // Rests take values and dots as notes do, with the visibility choice in place of accidentals.
    case CategoryRest:
        return {&Form::paletteDots, &Form::paletteValues, &Form::paletteVoice, &Form::paletteVisibility};
    case CategoryEraser:
        return {&Form::paletteErasers, &Form::paletteVoice};
    case CategoryBeam:
        return {&Form::paletteBeam, &Form::paletteVoice};
    case CategoryFlip:
    case 19: // no button chooses it; it works in one voice
        return {&Form::paletteVoice};
    case CategoryClef:
        return {&Form::paletteClef, &Form::paletteClefLock};
    // The hand has its own voice strip because it also offers all voices at once, which
    // paletteVoice does not. Its keys are plain letters on the "a" row, not Alt and a digit.
    case CategoryHand:
        return {&Form::paletteHand, &Form::paletteHandVoice};
    case CategoryTieSlur:
        return {&Form::paletteTie, &Form::paletteVoice};
    case CategoryArticulation:
        return {&Form::paletteArticulation, &Form::paletteArticulationLoc, &Form::paletteVoice};
    case CategoryOrnament:
        return {&Form::paletteOrnament, &Form::paletteVoice};
    case CategoryText:
        return {&Form::paletteText, &Form::paletteVoice};
    // The second strip sets whether the mark affects one staff or both.
    case CategoryDynamic:
        return {&Form::paletteDynamics, &Form::paletteDynamicsAOE, &Form::paletteVoice};
    // The two numbers are chosen separately, and the strips open on 3 and 2, a triplet.
    case CategoryTuplet:
        return {&Form::paletteVoice, &Form::paletteTupletDividend, &Form::paletteTupletDivisor};
    // Bars, navigation symbols and signatures get a single strip and no choice of voice.
    case CategoryBar:
        return {&Form::paletteBar};
    case CategoryNavigation:
        return {&Form::paletteBarSymbols};
    case CategoryKeyRhythm:
        return {&Form::paletteKeyRhythm};
    // These are the same two widgets the Note category shows, not copies, so a change to either
    // strip affects both categories.
    case CategoryTempo:
        return {&Form::paletteValues, &Form::paletteDots};
    default: // Optional Loop, and values no button sends
        return {};
    }
}

// Covers what shownFor may return for any category; paletteTools is not among them.
const QVector<QWidget * Form::*> &PaletteStrip::optionStrips()
{
    return sharedOptionStrips;
}

// Applies to the opening state only; once a category is chosen, shownFor gives the strips that
// belong to it.
const QVector<QWidget * Form::*> &PaletteStrip::hiddenAtStart()
{
    return startHidden;
}
