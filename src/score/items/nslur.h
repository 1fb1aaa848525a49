#pragma once

#include <QMap>
#include <QVector>

#include "score/items/nspanner.h"

class QPainterPath;

namespace NObjects {

class SlurCurve;

// A slur: a filled crescent over or under a run of chords of one voice on
// one staff, one curve on every system line it crosses. Its side follows
// the stems unless the user flipped it; its curve clears the chords
// between its ends.
class NSlur : public NSpanner
{
    Q_OBJECT

public:
    NSlur(NPaper *paper, QGraphicsItem *parent);
    ~NSlur() override;

    enum { Type = itemType(KindSlur) };
    int type() const override { return Type; }

    QMap<int, SlurCurve *> lineItems;

    QGraphicsItem *lineItem(int lineIndex) const override;

    // Where an arm of the curve's outline ends: the outer edge of the
    // crescent leaves its end along the arm, beyond the control point by
    // the thickness.
    static QPointF outerArm(const QPointF &end, const QPointF &control, float thickness);

    // The closed outline of a curve from start to end through the control
    // points, thickness apart at its middle.
    static QPainterPath outline(const QPointF &start, const QPointF &c1, const QPointF &c2,
                                const QPointF &end, float thickness);

    // The height of the curve over a chord line from s to e that the outer
    // points of the chords between them ask for: a chord beyond the line
    // raises it; one steep beside an end moves that end outward instead.
    static float liftForChords(QPointF &s, QPointF &e, const QVector<QPointF> &outerPoints, bool below,
                               float base);

signals:
    void slotAdded();
    void slotRemoved();
    void curvesChanged();

public slots:
    void updateSlur(NObjects::UpdateType type);
    void updateSlur();

protected:
    void prepareBuild() override;
    void buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place) override;
    void finishBuild() override;
    void dropLineItems(int lineIndex) override;
    void attachTo(NBarSlot *slot) override;
    void detachFrom(NBarSlot *slot) override;
    void clearLineItems() override;
    QList<QGraphicsItem *> hitItems() const override;
    bool erasedBy(int eraserMode) const override;
    QUndoCommand *eraseCommand() override;
    QUndoCommand *flipCommand() override;
};

} // namespace NObjects
