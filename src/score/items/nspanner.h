#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QRectF>
#include <QVector>

#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/items/stemtally.h"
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
// its own coordinates. A line's layout rebuilds only the spanner's item of
// that line: a long spanner rebuilt whole by every line it crosses would
// cost its lines times its chords.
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
    // Whether two chords may be a spanner's ends: both in the score, on one
    // staff and in one voice, as a score file holds its spanners.
    static bool canSpan(const NBarSlot *first, const NBarSlot *last);
    // Runs the slot list, then rebuilds at once or queues one rebuild (the
    // updateSlur, updateTuplet and updateDynamic of the kinds).
    void requestRebuild(UpdateType type);
    // Chords left the score or came back (a chord erased or put back, the
    // column that holds it taken out or put back): the spanners attached to
    // them or ending on them read their runs again. A chord tells its
    // spanners itself, without a connection to each: a chord under many
    // spanners would search its connections for each of them.
    static void reviewRunsOf(const QList<NBarSlot *> &chords);
    // The same for chords that joined the score, and for the spanners that
    // run over the place where they joined, which hold the chord before it
    // in its staff and voice.
    static void reviewRunsAround(NPaper *paper, const QList<NBarSlot *> &chords);
    // Reads the run again; a run that changed is rebuilt whole, and no
    // line's layout builds its item of the line until then.
    void reviewRun();
    // A chord of the spanner, or one of its ends, is being destroyed.
    void forgetChord(const NBarSlot *slot);
    // Rebuilds the item of one line from the spanner's chords on it, in line
    // order, found in the line's columns firstColumn to lastColumn. Where
    // they are not the run the spanner holds there (an edit added or took
    // chords), the whole spanner is rebuilt at once; where the item changes
    // what the other lines draw (its side, its first or last line), their
    // rebuild is queued.
    void rebuildLine(const NLine *line, int lineIndex, const QList<NBarSlot *> &chords, int firstColumn,
                     int lastColumn);
    // A line that held chords of the spanner at its last layout holds none
    // now: the spanner draws nothing there, as a whole rebuild would not.
    void dropLine(int lineIndex);
    // The whole rebuilds and the line rebuilds so far (for tests of the work
    // a layout does).
    int fullRebuilds = 0;
    int lineRebuilds = 0;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool event(QEvent *event) override;

signals:
    void staffPosChanged();
    void endSlotsChanged();

public slots:
    void removeSignalled();
    void updateSlotList();
    // Queues a whole rebuild, which runs the slot list first.
    void postRebuild();
    // The lines were placed on their pages: each line's items move with
    // their line, or the whole spanner is rebuilt where its lines were
    // numbered anew.
    void followLines();
    void postUpdateEvent();
    void postClearEvent();
    void setStaffPos(NObjects::StemType stemtype);
    void setSlots(NObjects::NBarSlot *start, NObjects::NBarSlot *end);

protected:
    // Where a line's item stands in the spanner.
    struct LinePlace
    {
        bool first = false;
        bool last = false;
    };
    // Rebuilds the item of every line from the attached chords but of the
    // lines waiting for their layout, which rebuild theirs.
    void rebuild();
    // The state of the whole spanner that each line's item needs (its side),
    // worked out from the attached chords before items are built.
    virtual void prepareBuild() {}
    // Builds the item of one line from its chords, ordered by their x.
    virtual void buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place) = 0;
    // Announces the new items.
    virtual void finishBuild() {}
    // The attached chords with their stems up, as of their lines' last
    // builds: counted again for the line being built only, since looking at
    // every chord of a long spanner for each of its lines costs more than
    // the lines.
    int stemsUp() const { return stems.up(); }
    // Deletes the items of one line.
    virtual void dropLineItems(int lineIndex) = 0;
    // Moves the items of one line by a distance in this item's coordinates.
    virtual void moveLineItems(int lineIndex, const QPointF &delta);
    // Attaches to a chord that does not hold the spanner yet.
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

    // The chords of the run on one line: attachedSlots.mid(from, count).
    struct LineRun
    {
        int line;
        int from;
        int count;
    };
    // The first steps of every rebuild: announce the change of extent,
    // keep the old area, reset the bounds, drop the items, let go of chords
    // that left the run, attach to the run and count its stems. Returns the
    // run line by line.
    QVector<LineRun> beginRebuild();
    // Repaints the old and the new area.
    void endRebuild();
    // Detaches from every attached slot and leaves the ends (the
    // destructors of the spanners).
    void detachAll();
    // The bar of a column at the spanner's staff; null when there is none.
    NBar *barAt(const NLineSlot *column, int staff) const;
    // The chords of one line in run order, ordered by their x in the spanner.
    QList<NBarSlot *> byX(QList<NBarSlot *> chords) const;
    // A point of a slot or bar in this item's coordinates.
    QPointF mapped(const QGraphicsItem *item, const QPointF &point) const;
    // Moves this item so that a point of another item becomes its origin.
    void anchorAt(const QGraphicsItem *item, const QPointF &point);

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    // What a line's item takes from the whole spanner: when it changes, the
    // items of the other lines are built again.
    struct BuildState
    {
        int firstLine = -1;
        int lastLine = -1;
        bool above = false;
        int chords = 0;
        bool operator==(const BuildState &o) const
        {
            return firstLine == o.firstLine && lastLine == o.lastLine && above == o.above &&
                   chords == o.chords;
        }
    };
    // What the chords of a line read of the spanner's item there: its side
    // and where it draws, on the page.
    struct LineFace
    {
        bool above = false;
        QRectF rect;
        QPainterPath path;
        // Alike within what moving with a line adds of rounding.
        bool alike(const LineFace &o) const;
    };
    QMap<int, LineFace> lineFaces() const;
    // The lines whose item a whole rebuild changed lay themselves out again,
    // so that their chords take in the new item, as a layout that built it
    // does; but the line being laid out, whose stages come after.
    void relayoutChangedLines(const QMap<int, LineFace> &before);
    bool hits(const QPointF &scenePos) const;
    // A chord is being destroyed (compared by its address alone).
    void forget(const QObject *gone);
    // Whether the chords of a line are the spanner's run on it.
    bool holdsRun(const NLine *line, int lineIndex, const QList<NBarSlot *> &chords, int firstColumn,
                  int lastColumn) const;
    // What an item draws with its children, in its own coordinates.
    static QRectF drawnRect(const QGraphicsItem *item);
    // Keeps where the items of a line draw, once they are built.
    void recordLine(int lineIndex);
    // The bounds again from what every line draws.
    void foldBounds();
    void setBounds(const QRectF &rect);
    BuildState currentState(int firstLine, int lastLine) const;
    // Whether the run only went on past the line just built, its last.
    bool grewPastLine(const BuildState &state, int lineIndex) const;
    // Whether every line of the run is built as the state says.
    bool linesBuiltAsRun() const;
    // Whether the run stands on one line whose layout is still to come,
    // which builds the spanner whole: a rebuild queued for it meanwhile
    // would be posted ahead of every repaint in the queue, and copy them.
    bool awaitsItsLine() const;
    // Asks the lines of the run for a layout (its ends or side changed).
    void repositionSpannedLines();
    // Counts the stems of the attached chords given again.
    void countStems(const QList<NBarSlot *> &chords);
    // The end chords' lists of the spanners ending on them lose or gain
    // this one.
    void leaveEnds();
    void joinEnds();
    // What the items of each line built draw, in this item's coordinates:
    // the bounds are what the spanner draws, which the scene's index, its
    // hit tests and the repaints of the hover mark go by. Kept line by line
    // so that they are found again after one line is built or moved.
    QMap<int, QRectF> lineBounds;
    // The attached chords, each with its stem as last counted.
    StemTally stems;
    BuildState builtState;
    // The run changed since the last whole rebuild.
    bool runChanged = false;
};

// Turns the chord from start to end so that it makes at most 25 degrees
// with the horizontal: below the notes the higher end moves down, above
// them the lower end moves up.
void clampSlurAngle(QPointF &start, QPointF &end, bool below);

} // namespace NObjects
