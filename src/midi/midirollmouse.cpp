/*
 * Draws the piano roll and turns mouse input into selections, cursor moves and notes. Time runs
 * across at 320 units to a whole note, and keys run down in rows with the highest on top. A press
 * just records where it began; the release tells a band selection from a plain click by whether a
 * move came in between. Changes to notes go through undoStack, grouped in macros so that one
 * gesture is one undo step.
 */
#include "midi/midiroll.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

#include "midi/midicmdaddnote.h"
#include "midi/midicmdmodifynote.h"
#include "midi/midicmdremovenote.h"
#include "midi/midikeyname.h"
#include "midi/midinote.h"
#include "score/pitch.h"
#include "score/sorvanelclipboard.h"

namespace MidiObjects {

namespace {

// A cosmetic pen of width 0 stays one pixel wide at any zoom.
QPen cosmetic(const QColor &colour)
{
    QPen pen(colour);
    pen.setWidth(0);
    pen.setCosmetic(true);
    return pen;
}

// Vertical lines every `spacing` units across the exposed width.
void drawGrid(QPainter *painter, const QRectF &exposed, float spacing, float height)
{
    // With a spacing of zero or less, x would never get past the right edge and the loop below
    // would not end.
    if (!(spacing > 0))
        return;
    // Starts on the grid line at or left of the exposed area, so lines keep their place when a
    // part is repainted.
    float x = std::floor(float(exposed.left()) / spacing) * spacing;
    while (x <= float(exposed.right())) {
        painter->drawLine(QPointF(x, 0), QPointF(x, height));
        x += spacing;
    }
}

} // namespace

void MidiRoll::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF exposed = option->exposedRect;
    painter->setPen(cosmetic(QColor(0, 0, 0, 20)));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int k = 127; k >= 0; --k) {
        const int r = 127 - k;
        const QRectF row(0, PixelsPerKey * r, rollWidth, PixelsPerKey);
        painter->setPen(Qt::NoPen);
        if (Pitch::isBlackKey(k))
            painter->fillRect(row, QColor(0, 0, 0, 20));
        if (pendingStarts[k] >= 0 || heldKeys[k])
            painter->fillRect(row, QColor(255, 0, 0, 20));
        painter->setPen(cosmetic(QColor(0, 0, 0, 20)));
        painter->drawLine(QPointF(exposed.left(), PixelsPerKey * r),
                          QPointF(exposed.right(), PixelsPerKey * r));
    }
    painter->setPen(cosmetic(QColor(0, 0, 0, 50)));
    if (quantizeValue > 0)
        drawGrid(painter, exposed, 320.0f / float(quantizeValue), rollHeight);
    drawGrid(painter, exposed, 320.0f / float(denominator), rollHeight);
    painter->setPen(cosmetic(QColor(0, 0, 0, 255)));
    drawGrid(painter, exposed, 320.0f * float(numerator) / float(denominator), rollHeight);
    // The name sits on the bottom edge of the hovered row. It is left out while the rubber band
    // shows.
    if (hoverKey < KeyCount && !rubberBand->isVisible()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(QColor(0, 0, 0, 180), 1));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(10);
        painter->setFont(font);
        painter->drawText(QPointF(hoverPoint.x(), (KeyCount - hoverKey) * PixelsPerKey - 1),
                          midiKeyName(hoverKey));
    }
}

void MidiRoll::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    event->accept();
}

void MidiRoll::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setHover(true, event->pos());
    update();
}

void MidiRoll::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    // KeyCount is one past the last key and stands for no hover; paint tests for it.
    hoverKey = KeyCount;
    update();
}

void MidiRoll::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    dragging = false;
    rubberBand->setRect(QRectF());
    rubberBand->show();
    pressPoint = event->pos();
}

void MidiRoll::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    dragging = true;
    // Normalized, so that a drag up or to the left also gives a positive width and height.
    rubberBand->setRect(QRectF(pressPoint, event->pos()).normalized());
    setHover(true, event->pos());
}

void MidiRoll::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setHover(false, QPointF());
    if (dragging) {
        const QRectF band = rubberBand->rect();
        // A drag straight across or straight down has no area and selects nothing. The band is in
        // the roll's coordinates, while the scene's search wants its own. Touched notes join the
        // existing selection, which a drag does not clear.
        if (band.width() > 0 && band.height() != 0) {
            const QList<QGraphicsItem *> touched =
                scene() ? scene()->items(mapToScene(band), Qt::IntersectsItemShape)
                        : QList<QGraphicsItem *>();
            for (QGraphicsItem *item : touched)
                if (auto *note = dynamic_cast<MidiNote *>(item))
                    addToSelection(note);
        }
    } else {
        selectNone();
        if (!recording) {
            qint64 ticks = qint64(TicksPerPixel * event->pos().x());
            // Rounds down to the grid line at or before the click: with a value of 16 the grid is
            // 12000, and a click at 30000 puts the cursor at 24000.
            if (quantizeValue > 0) {
                const qint64 grid = qint64(192000.0f / float(quantizeValue));
                ticks = qint64(std::floor(float(ticks) / float(grid))) * grid;
            }
            cursorPosition = qMax<qint64>(0, ticks);
        }
        updateRoll();
        emit recordingCursorPosChanged();
    }
    rubberBand->hide();
}

void MidiRoll::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    setHover(false, QPointF());
    const int q = quantizeValue;
    const qint64 length = q > 0 ? qint64(192000.0f / float(q)) : 12000;
    // The band one unit around the rows reaches keys 128 and -1: they are
    // clamped to the nearest row, as are clicks left of the start.
    const qint64 start = qMax<qint64>(0, qint64(TicksPerPixel * event->pos().x()));
    const int key = keyAtY(event->pos().y());
    undoStack.beginMacro(tr("Add Note"));
    auto *add = new MidiCmdAddNote(this, start, length, key);
    undoStack.push(add);
    // Unlike a click's cursor, the new note goes to the nearest grid line. With a value of 4, a
    // click at 30000 gives a note from 48000 to 96000.
    if (q > 0) {
        qint64 newStart = 0, newLength = 0;
        quantizeNote(start, length, newStart, newLength, q, false);
        newStart = qMax<qint64>(0, newStart);
        if (newLength <= 0)
            newLength = length;
        undoStack.push(new MidiCmdModifyNote(this, add->note, newStart, newLength, key, start, length, key));
    }
    undoStack.endMacro();
}

void MidiRoll::removeSelection(bool cut)
{
    undoStack.beginMacro(cut ? tr("Cut") : tr("Delete"));
    // The loop removes entries from selectedNotes, so it has to run over a copy.
    const QList<MidiNote *> chosen = selectedNotes;
    for (MidiNote *note : chosen) {
        selectedNotes.removeAll(note);
        note->deselectNote();
        emit selectionChanged();
        undoStack.push(new MidiCmdRemoveNote(this, note));
    }
    undoStack.endMacro();
}

void MidiRoll::paste()
{
    if (!sharedClipboard || !sharedClipboard->hasMidiContent())
        return;
    const QList<MidiNoteSumm> clip = sharedClipboard->midiNotes();
    if (clip.isEmpty())
        return;
    undoStack.beginMacro(tr("Paste"));
    // The first note lands on the cursor line and the others keep their distance from it: starts
    // of 24000 and 36000 pasted at 96000 become 96000 and 108000. This relies on the clip being in
    // order of start.
    const qint64 base = clip.first().start;
    const qint64 c = qint64(TicksPerPixel * cursorLine->line().x1());
    for (const MidiNoteSumm &record : clip) {
        // A clip made of quantized notes may hold lengths of 0.
        const qint64 start = qMax<qint64>(0, record.start - base + c);
        const qint64 length = qMax<qint64>(1, record.length);
        undoStack.push(new MidiCmdAddNote(this, start, length, qMin<int>(record.key, 127)));
    }
    undoStack.endMacro();
}

} // namespace MidiObjects
