#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QObject>

// The paper-colour swatch of the preferences: a filled rectangle that
// announces a click, so that the window can offer the colour dialog.
class NPaperColor : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NPaperColor();

    QColor color{248, 248, 240};
    void setColor(const QColor &newColor);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void colorClicked();

protected:
    // The press is taken so that the release comes to the swatch.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
