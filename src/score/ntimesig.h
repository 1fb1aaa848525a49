#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

#include "score/itemkind.h"

class QGraphicsSvgItem;

namespace NObjects {

class NPaper;

// The time signature at the start of a bar: two rows of digit glyphs, or the
// common-time or cut-time symbol. It draws nothing itself; its glyph children do.
// Hidden, it keeps only the size its glyphs would have and makes them when
// first shown: most bars never show theirs.
class NTimeSig : public QGraphicsItem
{
public:
    NTimeSig(NPaper *paper, QGraphicsItem *parent = nullptr);
    ~NTimeSig() override;

    enum { Type = itemType(KindTimeSig) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setSignature(const QString &beatNumber, const QString &beatValue);
    void setSignatureList(const QList<float> &list);
    void rebuild();

    QString beatNumber() const { return beatNumberText; }
    QString beatValue() const { return beatValueText; }
    const QList<float> &signatureList() const { return timeSigList; }
    const QList<QGraphicsSvgItem *> &glyphItems() const { return glyphs; }

    // The score reader's tests for the two texts: a beat value has only the
    // digits 0 to 9; a beat number may also hold "+" (additive meters).
    static bool isDigitsOnly(const QString &text);
    static bool isBeatNumberText(const QString &text);
    // The beats of a beat number, its additive groups ("2+2+2+3") counted
    // together; a group that is no number counts 0. Held at the int range.
    static int beatSum(const QString &beatNumber);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // A glyph's picture and its place in the signature.
    struct Placed
    {
        QString file;
        QPointF pos;
    };
    static void placeRow(const QString &text, float &x, float &maxHeight, float y, QVector<Placed> &row);
    QGraphicsSvgItem *addGlyph(const QString &fileName);
    void deleteGlyphs();

    NPaper *paper;
    float width = 0;
    float height = 0;
    QList<QGraphicsSvgItem *> glyphs;
    QString beatNumberText;
    QString beatValueText;
    QList<float> timeSigList;
};

} // namespace NObjects
