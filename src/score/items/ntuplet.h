#pragma once

#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QPointF>

#include "score/items/nspanner.h"

class QGraphicsPathItem;
class QGraphicsSimpleTextItem;

namespace NObjects {

// A tuplet: a run of chords of one voice on one staff played in the ratio
// dividend:divisor, with a bracket and its number on the stem side on
// every system line it crosses. The chords scale their length by it.
class NTuplet : public NSpanner
{
    Q_OBJECT

public:
    NTuplet(NPaper *paper, QGraphicsItem *parent);
    ~NTuplet() override;

    enum { Type = itemType(KindTuplet) };
    int type() const override { return Type; }

    QMap<int, QGraphicsPathItem *> lineItems;
    QMap<int, QGraphicsSimpleTextItem *> numberItems;
    // The ends of the bracket's outer edge (the hook tips moved outward by
    // the number's height) on the last line rebuilt, and on every line.
    QPointF outerStart;
    QPointF outerEnd;
    QMap<int, QPair<QPointF, QPointF>> outerEdges;
    int dividend = 3;
    int divisor = 2;

    QGraphicsItem *lineItem(int lineIndex) const override;
    // The number a bracket shows: the dividend alone for divisors 2 to 4.
    static QString numberText(int dividend, int divisor);

signals:
    void lineItemsChanged();
    void tupletChanged();

public slots:
    void updateTuplet(NObjects::UpdateType type);
    void updateTuplet();
    void setTupletType(int dividend, int divisor);

protected:
    void prepareBuild() override;
    void buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place) override;
    void finishBuild() override;
    void dropLineItems(int lineIndex) override;
    void moveLineItems(int lineIndex, const QPointF &delta) override;
    void attachTo(NBarSlot *slot) override;
    void detachFrom(NBarSlot *slot) override;
    void clearLineItems() override;
    QList<QGraphicsItem *> hitItems() const override;
    bool erasedBy(int eraserMode) const override;
    QUndoCommand *eraseCommand() override;
    QUndoCommand *flipCommand() override;

private:
    // A line's bracket and the number it holds.
    struct LineMark
    {
        QGraphicsPathItem *bracket = nullptr;
        QGraphicsSimpleTextItem *number = nullptr;
    };
    // The marks of lines let go of since the build began, by the line they
    // were drawn on: a line built again takes its own back, or any, so that
    // a rebuild moves items rather than deleting and making them, each a
    // change to the index of a scene of many items.
    QMultiMap<int, LineMark> spareMarks;
    LineMark takeSpareMark(int lineIndex);
    void spareLineMark(int lineIndex);
};

} // namespace NObjects
