#pragma once

#include <QGraphicsObject>
#include <QMap>
#include <QPointF>

#include "score/midinotesumm.h"

namespace MidiObjects {

class MidiRoll;

// One note of a piano roll, drawn as a bar with its name. Dragging moves the
// selected notes, or stretches them from either end; the change is recorded
// at the release as one macro of modify commands.
class MidiNote : public QGraphicsObject
{
    Q_OBJECT

public:
    MidiNote(MidiRoll *roll, qint64 start, qint64 length, int key);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setStart(qint64 value);
    void setLength(qint64 value);
    void setKey(int value);

    qint64 start;
    qint64 length;
    quint8 key;
    bool selected = false;
    MidiRoll *roll;
    float noteWidth = 0;
    float noteHeight = 0;
    bool moved = false;
    int dragZone = 0;
    QPointF pressScenePoint;
    QMap<MidiNote *, MidiNoteSumm> dragOrigins;

public slots:
    void selectNote();
    void deselectNote();
    void updateNote();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    int zoneAt(qreal x) const;
};

} // namespace MidiObjects
