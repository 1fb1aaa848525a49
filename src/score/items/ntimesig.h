#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QString>

namespace NObjects {

class NPaper;

// The time signature at the start of a bar. This version keeps the texts
// and takes no room; the digit glyphs come with the glyph items.
class NTimeSig : public QGraphicsItem
{
public:
    NTimeSig(NPaper *paper, QGraphicsItem *parent);

    NPaper *paper;
    float width = 0;
    float height = 0;
    QString beatNumber;
    QString beatValue;
    QList<float> timeSigList;

    void setSignature(const QString &number, const QString &value);
    void setSignatureList(const QList<float> &list);

    QRectF boundingRect() const override { return QRectF(0, 0, width, height); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace NObjects
