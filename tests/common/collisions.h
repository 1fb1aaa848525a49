#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>

class QGraphicsItem;

namespace NObjects {
class NPaper;
class NBarSlot;
class NTimeSig;
} // namespace NObjects

// Engraving collisions in a laid-out score, found on the ink that is drawn
// rather than on item boxes: each finding is one line that says where.
namespace Collisions {

// Whether the painted ink of two items overlaps (antialiased edges count
// from half coverage on, at a sixteenth of a scene unit).
bool inksOverlap(const QGraphicsItem *a, const QGraphicsItem *b);
// Whether their ink comes within `margin` scene units of each other.
bool inksWithin(const QGraphicsItem *a, const QGraphicsItem *b, qreal margin);
// The box, in the scene, of what an item itself paints; empty when nothing.
QRectF inkBox(const QGraphicsItem *item);

// The time signatures a score shows.
QList<const NObjects::NTimeSig *> shownTimeSignatures(NObjects::NPaper *paper);
// The glyphs of each row of a time signature of digits, in order.
QList<QList<const QGraphicsItem *>> timeSignatureRows(const NObjects::NTimeSig *signature);
// Neighbouring glyphs in a row of a shown time signature with less than a
// quarter of a space between the end of one's ink and the start of the
// next one's, so that they read as one shape.
QStringList timeDigitsTouching(NObjects::NPaper *paper);
// At the start of each line, the clef, the time signature and the thick
// line of an opening repeat whose inks come closer than `gap`.
QStringList leadingItemsTooClose(NObjects::NPaper *paper, qreal gap);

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
