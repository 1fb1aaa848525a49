#pragma once

#include <QPainterPath>
#include <QVector>

// One row per generated SVG: where its outline comes from and how it is sized
// and anchored for the fixed scale the program draws it at. Scene units: a
// staff space is 8, a staff step 4.
namespace GlyphTable {

enum class Source {
    Music, // a code point of the music font
    Text,  // words outlined from the serif font
    Shape, // a small outline drawn here (icons and handles)
};

enum class TextStyle { Italic, BoldItalic, Bold };

enum class Fit {
    // The music font's own size: one staff space is 8 scene units at `scale`.
    // The box is the ink box; `originBelowTop` (scene units, when >= 0) puts the
    // glyph's origin (its staff position) that far below the box top, moving the
    // glyph down only where its ink would stand above the box.
    Staff,
    // As Staff, but the box spans exactly `boxHeight` scene units centred on the
    // origin and the advance width (time signature digits, which stack).
    StaffAdvance,
    // The ink fills exactly the box `boxWidth` x `boxHeight` (SVG units).
    Box,
    // The program scales the glyph to a height of its own: only the aspect
    // counts; `xStretch` narrows or widens the outline.
    Aspect,
    // One hook of the font's two-hook flag (`hook`), its ink anchored at the
    // top-left corner of the box `boxWidth` x `boxHeight` (SVG units) at the
    // font's size. Both hooks are narrowed alike to fit the box, so that
    // stacked a flag spacing apart they draw the font's own flag; `inkHeight`
    // (scene units, when > 0) shortens a hook to that height.
    FlagHook,
};

enum class Hook { Upper, Lower };

enum class Align { Left, Centre, Right };

struct Row
{
    QString file; // path below the resource root, e.g. "accidentals/svg/natural.svg"
    Source source = Source::Music;
    uint codePoint = 0;
    QString smuflName; // checked against the font's metadata
    QString text;
    TextStyle textStyle = TextStyle::Italic;
    double textEm = 16; // scene units
    QPainterPath (*shape)() = nullptr;
    double scale = 1; // the item scale the program applies
    Fit fit = Fit::Staff;
    double originBelowTop = -1;
    double sizeFactor = 1;   // drawn this much larger or smaller than the font's size
    double boxWidth = 0;     // Box: SVG units; StaffAdvance/Shape: unused or the box
    double boxHeight = 0;    // Box: SVG units; StaffAdvance: scene units
    double xStretch = 1;     // Aspect
    Hook hook = Hook::Lower; // FlagHook
    double inkHeight = 0;    // FlagHook
    double extraWidth = 0;   // scene units of room beside the ink, see `align`
    Align align = Align::Left;
};

const QVector<Row> &rows();

} // namespace GlyphTable
