#pragma once

#include <QGraphicsItem>
#include <QObject>

class QGraphicsView;

// The staff dialog's drawing of one staff: its range of levels as
// alternating bands (4 scene units a level, the highest at the top) and its
// lines, the bottom one dark green, the others thin where the alternating
// lines say so.
class NStaffPreview : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    explicit NStaffPreview(QGraphicsView *view);

    int lines = 5;
    int black = -1;
    int max = 18;
    int min = -10;
    float width = 330;
    float height = 112;
    QGraphicsView *view;

    void setLines(int value);
    void setBlack(int value);
    void setMax(int value);
    void setMin(int value);
    // Takes the view's width and the range's height, then redraws.
    void refresh();

    // The pen width of line `line` (0 the bottom one).
    qreal lineWidth(int line) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
