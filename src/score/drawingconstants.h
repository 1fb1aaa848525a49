#pragma once

#include <QColor>

// Sizes and colours that several score items draw with; one place so that a
// chord, its notes, accidentals and beam never disagree.
namespace NObjects {

// Grace chords draw their heads, flags, accidentals and beams at two thirds
// of the regular size.
constexpr float GraceScale = 0.6666667f;

// A stem is drawn with this pen and stands half of it inside the edge of
// the head column.
constexpr float StemPenWidth = 1.1f;
constexpr float StemInset = 0.55f;

// The extra width every whole note of duration receives per unit of a
// line's stretch factor: a chord t whole notes into its column moves
// StretchStep * factor * t to the right of its natural place.
constexpr float StretchStep = 128.0f;

// The rounded highlight of an item under the pointer: green where a click
// acts, red where it erases or is refused.
inline QColor hoverColour()
{
    return QColor(126, 238, 35, 128);
}
inline QColor hoverAlertColour()
{
    return QColor(255, 0, 0, 150);
}

// The translucent head that shows where a click would put a note.
inline QColor noteGuideColour()
{
    return QColor(0, 0, 0, 128);
}

} // namespace NObjects
