#pragma once

#include <QGraphicsScene>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstddef>
#include <cstdint>

#include "common/scoregenerator.h"
#include "common/scoreplaces.h"

namespace NObjects {
class NPaper;
}

// Edits a user makes, as steps of a script or of fuzz bytes, on scores
// written and read back as a file is opened. Each edit goes through the
// undo stack and every deferred event is run after it, as the event loop
// would. ScoreEdits carries them out.
namespace SpannerEdits {

enum class Op {
    EraseBar,      // a column taken out alone (the erase command of a bar)
    EraseBarNotes, // its chords, then the column, as the eraser of bars does
    InsertBar,     // a new column at a line and a column index
    ToggleBreak,   // a line break set or cleared after a column
    EraseChord,    // a chord, by its place in the score
    EraseStart,    // the first chord of a spanner, by its place in the score
    EraseEnd,      // its last chord
    Undo,          // one step or more
    Redo,
    AddChord, // a chord put before another of its voice
    Slur,     // a slur, tuplet or hairpin from a chord to one later in its voice
    Tuplet,
    Hairpin,
    EraseSlur, // a slur, tuplet or hairpin of the score, by its place among them
    EraseTuplet,
    EraseHairpin,
    Beam,          // a beam from a chord to one later in its voice and bar
    EraseBeam,     // the beam of a chord, or of the next beamed one
    Grace,         // a chord made a grace chord, or a regular one again
    FlipSlur,      // a slur put on the other side
    DeleteBars,    // the chords of columns selected and deleted
    PasteBars,     // the chords of columns copied and pasted at another
    TimeSignature, // from a column on, as the time signature dialog does
    KeySignature,  // from a bar on, one of the score's tunings
    StaffSize,     // a staff's room above and below, as its handles give
    PageSize,      // the page set-up: its size, margins or the staff scale
    UndoAll,
    RedoAll,
    EraseNotes,      // a chord's notes one by one, as the eraser of single notes
    DeleteStaffBars, // the chords of one staff's columns selected and deleted
};

struct Step
{
    Op op = Op::Undo;
    ScorePlaces::Place chord;
    int a = 0;
    int b = 0;
    int c = 0;
};

// The text a score is opened from: as the generator writes it, all bars on
// one line (as an import leaves them), or as the program saves it once
// opened, its lines broken as a user's file has them.
enum class Text { Generated, Saved };

// The score in a scene, laid out and settled.
struct Score
{
    // One staff of 48 bars of quarter notes with three slurs, two tuplets,
    // two hairpins and a letter, over eight lines.
    Score();
    // A score the generator makes, with the edits of a script made on it
    // before it is written (spanners, say), then written and read back.
    explicit Score(const ScoreGenerator::Options &options, const QString &setup = QString(),
                   Text text = Text::Saved);
    ~Score();
    QGraphicsScene scene;
    NObjects::NPaper *paper = nullptr;
};

// The text of a score of the generator with the script's edits.
QString writtenScore(const ScoreGenerator::Options &options, const QString &setup, Text text);
// Opens a saved score in a scene as a file is opened, and settles it.
NObjects::NPaper *open(const QString &text, QGraphicsScene *scene);

// Scores of shapes that real files have and the generator does not make,
// by name ("beamed tuplets": BeamedTuplets; "heading words", "long piece",
// "time changes": PageShapes), and the text of each as the program saves it
// once opened.
QStringList fixtures();
QString fixtureText(const QString &name);

// A score of the shapes users write, different for each seed: one to
// three staves (a pair of them a piano), a second voice, mixed or short
// values, beams, lyrics, grace notes, and slurs, tuplets and hairpins over
// lines.
ScoreGenerator::Options userShape(unsigned seed);
// A shape in words: "user 22" is userShape(22); else the generator's
// options as "bars 24 staves 2 piano second everywhere short eighths
// quarters lyrics grace beamed spanners 2 seed 5", each left out for its
// default.
ScoreGenerator::Options shape(const QString &words);

// Steps written as "erase 45; insert 4 5; break 35; erasenotes 3; chord 17;
// start 2; end 0; undo; redo 2; add 12 8; slur 3/0/1/0 6; tuplet 40 5;
// hairpin 7 12; unslur 0; untuplet 1; unhairpin 0; beam 30 1; unbeam 30;
// grace 9; flip 0; delete 4 2; paste 4 2 10; time 3 1; key 5 0 1;
// staff 1 2; page 3; undoall; redoall; rest 2/0/0/3; deletestaff 4 2 1".
// Columns count over the whole score from 0; a chord is written as
// ScorePlaces::parse reads it.
QVector<Step> parse(const QString &script);
// Steps from arbitrary bytes, two a step, for the fuzz target: the first
// byte chooses the edit and a small number, the second the place.
QVector<Step> fromBytes(const uint8_t *data, size_t size);
QString describe(const Step &step);
QString describe(const QVector<Step> &steps);
// Applies a step (its numbers taken modulo what the score holds), then
// runs the deferred events. False when the step had nothing to act on.
bool apply(NObjects::NPaper *paper, const Step &step);
// Runs the deferred events until none is left.
void settle();

} // namespace SpannerEdits
