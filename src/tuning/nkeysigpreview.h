#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QObject>

#include "score/levelaccidental.h"

class QGraphicsSvgItem;

namespace NObjects {
class NAccidentalCluster;
class NPaper;
} // namespace NObjects

// A small treble staff of adjustable height with a tuning's key signature,
// on which a click places the current accidental or erases one.
class NKeySigPreview : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NKeySigPreview(NObjects::NPaper *paper, QGraphicsItem *parent);

    int minLevel = 0;
    int maxLevel = 8;
    float width = 300;
    float height = 0;
    QGraphicsSvgItem *clef;
    NObjects::NAccidentalCluster *cluster;

    void setLevelRange(int min, int max);
    // Shows a tuning's key signature (on the tuning's levels) where a
    // treble staff engraves it, for a tuning of levelCount levels to the
    // octave; edits keep the levels the key stores.
    void setKeySignature(const QList<LevelAccidental> &key, int levelCount);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void keySigChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
