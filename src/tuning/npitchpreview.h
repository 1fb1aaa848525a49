#pragma once

#include <QGraphicsItem>
#include <QMap>
#include <QObject>

class QGraphicsSvgItem;

// The levels of one tuning as 20-pixel rows of a tall staff, highest at the
// top, each with its number and frequency; a click on a level of the scale
// selects it. The rows always reach level 0, the bottom line of the staff.
class NPitchPreview : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NPitchPreview();

    float width = 280;
    float height = 0;
    float clefWidth = 0;
    int minLevel = 0;
    int maxLevel = 0;
    QMap<int, float> levels;
    bool hasSelection = false;
    int selectedLevel = 0;
    QGraphicsSvgItem *clef;

    void setLevels(const QMap<int, float> &newLevels);
    void setLevelFrequency(int level, float hz);
    void relayout();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void selected(int level);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
