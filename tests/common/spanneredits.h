#pragma once

#include <QGraphicsScene>
#include <QString>
#include <QVector>
#include <cstddef>
#include <cstdint>

namespace NObjects {
class NPaper;
}

// Edits a user makes around spanners, on a score made for them: one staff
// of 48 bars of quarter notes with three slurs, two tuplets, two hairpins
// and a letter over eight lines, written and read back as a file is opened.
// Each edit goes through the undo stack and every deferred event is run
// after it, as the event loop would.
namespace SpannerEdits {

enum class Op {
    EraseBar,      // a column taken out alone (the erase command of a bar)
    EraseBarNotes, // its chords, then the column, as the eraser of bars does
    InsertBar,     // a new column at a line and a column index
    ToggleBreak,   // a line break set or cleared after a column
    EraseChord,    // a chord of the staff, by its place in the staff
    EraseStart,    // the first chord of a spanner, by its place in the score
    EraseEnd,      // its last chord
    Undo,
    Redo,
};

struct Step
{
    Op op = Op::Undo;
    int a = 0;
    int b = 0;
};

// The score in a scene, laid out and settled.
struct Score
{
    Score();
    ~Score();
    QGraphicsScene scene;
    NObjects::NPaper *paper = nullptr;
};

// Steps written as "erase 45; insert 4 5; break 35; erasenotes 3; chord 17;
// start 2; end 0; undo; redo". Columns count over the whole score from 0.
QVector<Step> parse(const QString &script);
// Steps from arbitrary bytes, two a step, for the fuzz target.
QVector<Step> fromBytes(const uint8_t *data, size_t size);
QString describe(const Step &step);
// Applies a step (its numbers taken modulo what the score holds), then
// runs the deferred events. False when the step had nothing to act on.
bool apply(NObjects::NPaper *paper, const Step &step);
// Runs the deferred events until none is left.
void settle();

} // namespace SpannerEdits
