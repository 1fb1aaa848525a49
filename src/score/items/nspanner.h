#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/scoreenums.h"

class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;
class QUndoCommand;

namespace NObjects {

class NPaper;
class NBar;
class NBarSlot;
class NLine;
class NLineSlot;

// What slurs, tuplets and dynamics share: two end chords and the run of
// chords of one staff and voice between them, one drawn item per system
// line keyed by the line's index in the document, a deferred rebuild, the
// repaint of the new and the old area, and the clicks of the eraser and
// the flip tool. The spanner is a child of the page; its geometry is in
// its own coordinates.
class NSpanner : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    static constexpr int RebuildEvent = CustomEvents::Rebuild;
    static constexpr int UpdateEvent = CustomEvents::Repaint;
    static constexpr int ClearEvent = CustomEvents::ClearOldArea;

    NSpanner(NPaper *paper, QGraphicsItem *parent, ItemKind kind);
    ~NSpanner() override;

    NPaper *paper;
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    NBarSlot *startSlot = nullptr;
    NBarSlot *endSlot = nullptr;
    QList<NBarSlot *> attachedSlots; // as of the last rebuild
    QList<NBarSlot *> slotList;      // every chord spanned, in score order
    bool autoAbove = false;
    StemType staffPos = StemAuto;
    bool rebuildPending = false;
    // One repaint and one repaint of the old area queued at most.
    bool repaintPending = false;
    bool clearPending = false;
    int hover = 0;
    QRectF oldArea;

    bool isAbove() const;
    // The drawn item of a line, null when the spanner has none there.
    virtual QGraphicsItem *lineItem(int lineIndex) const = 0;
    // Moves the item of a line with its staff after the line moved it.
    void shiftLineItem(int lineIndex, float dy);
    // The index in the document's lines of the line that holds a slot; -1
    // for a slot outside the score.
    int lineIndexOf(const NBarSlot *slot) const;
    // The staff index of the first attached chord within its column; -1
    // without chords.
    int staffIndex() const;
    // Runs the slot list, then rebuilds at once or queues one rebuild (the
    // updateSlur, updateTuplet and updateDynamic of the kinds).
    void requestRebuild(UpdateType type);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool event(QEvent *event) override;

signals:
    void staffPosChanged();
    void endSlotsChanged();

public slots:
    void removeSignalled();
    void updateSlotList();
    void postUpdateEvent();
    void postClearEvent();
    void setStaffPos(NObjects::StemType stemtype);
    void setSlots(NObjects::NBarSlot *start, NObjects::NBarSlot *end);

protected:
    virtual void rebuild() = 0;
    virtual void attachTo(NBarSlot *slot) = 0;
    virtual void detachFrom(NBarSlot *slot) = 0;
    // Deletes the drawn items and empties their maps.
    virtual void clearLineItems() = 0;
    // The items a click is tested against, in order.
    virtual QList<QGraphicsItem *> hitItems() const = 0;
    template <typename Map> static QList<QGraphicsItem *> itemsOf(const Map &items)
    {
        QList<QGraphicsItem *> list;
        for (auto *item : items)
            list.append(item);
        return list;
    }
    virtual bool erasedBy(int eraserMode) const = 0;
    virtual QUndoCommand *eraseCommand() = 0;
    virtual QUndoCommand *flipCommand() = 0;

    // The first steps of every rebuild: announce the change of extent,
    // keep the old area, reset the bounds, drop the items, let go of chords
    // that left the run and attach to the run. Returns the attached chords
    // filed under the index of their line.
    QMultiMap<int, NBarSlot *> beginRebuild();
    // Repaints the old and the new area.
    void endRebuild();
    // Detaches from every attached slot (the destructors of the spanners).
    void detachAll();
    // The bar of a column at the spanner's staff; null when there is none.
    NBar *barAt(const NLineSlot *column, int staff) const;
    // The chords filed under one line, ordered by their x in the spanner.
    QList<NBarSlot *> slotsOfLine(const QMultiMap<int, NBarSlot *> &byLine, int lineIndex) const;
    // A point of a slot or bar in this item's coordinates.
    QPointF mapped(const QGraphicsItem *item, const QPointF &point) const;
    void growBounds(const QRectF &rect);
    // Moves this item so that a point of another item becomes its origin.
    void anchorAt(const QGraphicsItem *item, const QPointF &point);

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    bool hits(const QPointF &scenePos) const;
    void disconnectLines();
    // Only the lines it connected to: walking every line of a long score
    // for each spanner at each layout costs more than the layout.
    QList<QPointer<NLine>> connectedLines;
};

// Turns the chord from start to end so that it makes at most 25 degrees
// with the horizontal: below the notes the higher end moves down, above
// them the lower end moves up.
void clampSlurAngle(QPointF &start, QPointF &end, bool below);

} // namespace NObjects
