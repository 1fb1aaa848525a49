/*
 * Draws a note as a bar and turns a mouse drag on it into a change of every selected note. The
 * press picks a zone and stores each selected note's values in dragOrigins. Each move works from
 * those stored values, not from the last move, so rounding does not add up. The release hands old
 * and new values to the undo stack.
 */
#include "midi/midinote.h"

#include <QCursor>
#include <QFont>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTextOption>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

#include "midi/midicmdmodifynote.h"
#include "midi/midikeyname.h"
#include "midi/midiroll.h"

namespace MidiObjects {

MidiNote::MidiNote(MidiRoll *owner, qint64 startTick, qint64 ticks, int midiKey)
    : start(startTick), length(ticks), key(quint8(qBound(0, midiKey, 127))), roll(owner)
{
    updateNote();
    setAcceptHoverEvents(true);
}

QRectF MidiNote::boundingRect() const
{
    return QRectF(0, 0, noteWidth, noteHeight);
}

void MidiNote::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(selected ? QColor(50, 125, 240) : QColor(230, 43, 43));
    painter->setPen(QPen(Qt::black, 1));
    painter->drawRect(QRectF(0, 0, noteWidth, noteHeight));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QColor(255, 255, 255, 220));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    painter->setFont(font);
    painter->drawText(QRectF(1, 0, noteWidth - 3, noteHeight - 2), midiKeyName(key), QTextOption());
}

void MidiNote::selectNote()
{
    selected = true;
    updateNote();
}

void MidiNote::deselectNote()
{
    selected = false;
    updateNote();
}

void MidiNote::updateNote()
{
    noteWidth = float(length) * (1.0f / float(MidiRoll::TicksPerPixel));
    noteHeight = float(MidiRoll::PixelsPerKey);
    prepareGeometryChange();
    // Key 127 is the top row, so key 60 lies at y = 67 * 12 = 804; a start of 48000 ticks gives x
    // = 80.
    setPos(double(start) / MidiRoll::TicksPerPixel, (127 - key) * MidiRoll::PixelsPerKey);
    update();
}

void MidiNote::setStart(qint64 value)
{
    const qint64 old = start;
    start = value;
    updateNote();
    // The roll files notes by start, so it needs the old value to find the entry.
    roll->refileNote(old, this);
}

void MidiNote::setLength(qint64 value)
{
    length = value;
    updateNote();
}

void MidiNote::setKey(int value)
{
    key = quint8(qBound(0, value, 127));
    updateNote();
}

// Returns 0 to move, 1 for the left edge, 2 for the right edge. A bar up to 10 units wide has no
// room for two edges of 5, so its left half moves it and the rest stretches the right end: at
// width 8, x = 3 gives 0 and x = 4 gives 2.
int MidiNote::zoneAt(qreal x) const
{
    const qreal w = noteWidth;
    if (w <= 10)
        return (w > 0 && x / w < 0.5) ? 0 : 2;
    if (x <= 5)
        return 1;
    if (w - x <= 5)
        return 2;
    return 0;
}

void MidiNote::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    event->accept();
}

void MidiNote::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(zoneAt(event->pos().x()) == 0 ? Qt::SizeAllCursor : Qt::SizeHorCursor);
}

void MidiNote::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    moved = false;
    dragZone = zoneAt(event->pos().x());
    pressScenePoint = event->scenePos();
    if (event->modifiers() & Qt::ControlModifier)
        roll->addToSelection(this);
    else if (!roll->selectedNotes.contains(this))
        roll->selectOnly(this);
    // Must follow the selection change above, so that the pressed note is in the map too.
    dragOrigins.clear();
    for (MidiNote *n : qAsConst(roll->selectedNotes)) {
        MidiNoteSumm origin;
        origin.start = n->start;
        origin.length = n->length;
        origin.key = n->key;
        dragOrigins.insert(n, origin);
    }
}

// Qt sends this in place of the second press, so a drag that follows needs fresh origins.
void MidiNote::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    mousePressEvent(event);
}

void MidiNote::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (dragOrigins.isEmpty())
        return;
    moved = true;
    const int q = roll->quantizeValue;
    const double dx = event->scenePos().x() - pressScenePoint.x();
    const MidiNoteSumm own = dragOrigins.value(this);
    // The limits that keep every dragged note inside the roll: starts at or
    // after 0, lengths above 0, keys 0 to 127.
    qint64 lowestStart = own.start, shortest = own.length;
    int lowestKey = own.key, highestKey = own.key;
    for (const MidiNoteSumm &o : qAsConst(dragOrigins)) {
        lowestStart = qMin(lowestStart, o.start);
        shortest = qMin(shortest, o.length);
        lowestKey = qMin(lowestKey, int(o.key));
        highestKey = qMax(highestKey, int(o.key));
    }
    if (dragZone == 0 || dragZone == 1) {
        qint64 s = own.start + qint64(std::floor(MidiRoll::TicksPerPixel * dx));
        if (q > 0) {
            qint64 unused = 0;
            roll->quantizeNote(s, length, s, unused, q, false);
        }
        // The group moves by one delta, so its spacing holds. With starts at 1200 and 6000,
        // dragging the second to 0 gives max(-6000, -1200) = -1200, and the first stops at 0.
        qint64 delta = qMax(s - own.start, -lowestStart);
        // The end stays put: what the start gains, the length loses, down to one tick for the
        // shortest note.
        if (dragZone == 1)
            delta = qMin(delta, shortest - 1);
        int dk = 0;
        // Scene y grows downward, hence press minus current: 25 units up is 2 keys. With 120 as
        // the highest key the step stops at 7.
        if (dragZone == 0)
            dk = qBound(
                -lowestKey,
                int(std::floor((pressScenePoint.y() - event->scenePos().y()) / MidiRoll::PixelsPerKey)),
                127 - highestKey);
        // setStart refiles entries in roll->notes, so the loop runs over dragOrigins, which stays
        // unchanged.
        for (auto it = dragOrigins.cbegin(); it != dragOrigins.cend(); ++it) {
            MidiNote *n = it.key();
            n->setStart(it.value().start + delta);
            if (dragZone == 0)
                n->setKey(it.value().key + dk);
            else
                n->setLength(it.value().length - delta);
        }
    } else {
        qint64 newLength = own.length + qint64(std::floor(MidiRoll::TicksPerPixel * dx));
        if (q > 0) {
            qint64 unused = 0;
            roll->quantizeNote(start, newLength, unused, newLength, q, false);
        }
        // Shrinking stops with the shortest note at one tick: a length of 600 allows a delta of
        // -599.
        const qint64 delta = qMax(newLength - own.length, 1 - shortest);
        for (auto it = dragOrigins.cbegin(); it != dragOrigins.cend(); ++it)
            it.key()->setLength(it.value().length + delta);
    }
}

void MidiNote::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (!moved)
        return;
    moved = false;
    roll->undoStack.beginMacro(dragZone == 0 ? tr("Move Notes") : tr("Resize Notes"));
    // The notes already hold their new values; each command also gets the ones from the press.
    for (MidiNote *n : qAsConst(roll->selectedNotes)) {
        const MidiNoteSumm o = dragOrigins.value(n);
        roll->undoStack.push(
            new MidiCmdModifyNote(roll, n, n->start, n->length, n->key, o.start, o.length, o.key));
    }
    roll->undoStack.endMacro();
}

} // namespace MidiObjects
