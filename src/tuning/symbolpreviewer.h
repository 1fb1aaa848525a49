#pragma once

#include <QByteArray>
#include <QGraphicsItem>
#include <QObject>
#include <QRectF>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsSvgItem;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;
class QPainter;
class QStyleOptionGraphicsItem;
class QSvgRenderer;
class QWidget;

// The accidental under edit left of a reference note on a five-line staff,
// as large and as far shifted as its scale and offsets say. Dragging the
// picture moves it up or down; dragging the round handle at its lower left
// corner scales it. The new values are reported when the button is released.
// Coordinates are scene units: 8 to a staff space, y downwards.
class SymbolPreviewer : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    SymbolPreviewer();
    ~SymbolPreviewer() override;

    void setSymbolSvg(const QByteArray &svg);
    void setTransforms(float scale, float xOffset, float yOffset);
    void updateTransform();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    float scale() const { return m_scale; }
    float xOffset() const { return m_xOffset; }
    float yOffset() const { return m_yOffset; }
    // The picture's rectangle and the handle's circle in item coordinates.
    QRectF pictureRect() const;
    QRectF handleRect() const;
    bool isHovered() const { return hover; }

signals:
    void transformsChanged(float scale, float xOffset, float yOffset);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum DragMode { NoDrag = 0, MoveDrag = 1, ScaleDrag = 2 };

    QSvgRenderer *renderer;
    QGraphicsSvgItem *symbolItem;
    QGraphicsSvgItem *noteItem;
    QGraphicsLineItem *stem;
    QGraphicsEllipseItem *handle;
    float top = 0, bottom = 100, left = 0, right = 100;
    float m_scale = 1.0f;
    float m_xOffset = 0.0f;
    float m_yOffset = 0.0f;
    bool hover = false;
    int dragMode = NoDrag;
    double grabOffset = 0;
};
