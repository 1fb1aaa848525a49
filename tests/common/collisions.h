#pragma once

#include <QStringList>

class QGraphicsItem;

namespace NObjects {
class NPaper;
class NBarSlot;
} // namespace NObjects

// Engraving collisions in a laid-out score, found on the ink that is drawn
// rather than on item boxes: each finding is one line that says where.
namespace Collisions {

// Whether the painted ink of two items overlaps (antialiased edges count
// from half coverage on, at a sixteenth of a scene unit).
bool inksOverlap(const QGraphicsItem *a, const QGraphicsItem *b);
// Whether their ink comes within `margin` scene units of each other.
bool inksWithin(const QGraphicsItem *a, const QGraphicsItem *b, qreal margin);

// Flags that cross a note head of their own chord.
QStringList flagsOverHeads(const QList<NObjects::NBarSlot *> &slotList);
// Rests that touch (come within a quarter space of) or cross a head of a
// chord of another voice at the same time.
QStringList restsOverHeads(const QList<NObjects::NBarSlot *> &slotList);
// Staff and group names of a line that cover one another.
QStringList namesOverNames(NObjects::NPaper *paper);
// Heads and accidentals of two chords of a bar drawn over one another,
// unless the chords are voices sounding together (which share their heads
// by design).
QStringList headsOverHeads(const QList<NObjects::NBarSlot *> &slotList);
// Syllables of one verse on one staff of a line that come closer to one
// another than a space of their font, so that they read as one word.
QStringList syllablesOverSyllables(const QList<NObjects::NBarSlot *> &slotList);
// Texts of the title block (the printed titles, the first line's tempo marks
// and the texts attached to its bars) that come within `gap` of a title or
// touch one another, so that they overprint or read as one line. The texts
// of one row, attached to one bar or chord, are one line by design.
QStringList headerTextsTooClose(NObjects::NPaper *paper, qreal gap);

// Every chord and rest of the score.
QList<NObjects::NBarSlot *> allSlots(NObjects::NPaper *paper);
// All kinds over a whole score.
QStringList inScore(NObjects::NPaper *paper);
// How many findings of each kind, with the first of each: short enough for
// a test's failure message.
QString summary(const QStringList &findings);

} // namespace Collisions
