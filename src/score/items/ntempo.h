#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QObject>

#include "score/itemkind.h"

namespace NObjects {

class NPaper;
class NLineSlot;
class NSyllable;

// A metronome mark above a column: note glyph with flags and dots, "=" and
// the editable number.
class NTempo : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NTempo(NPaper *paper, NLineSlot *column, const QString &text, int noteValue, int dots);
    ~NTempo() override;

    NPaper *paper;
    float height = 0;
    float width = 0;
    QList<QGraphicsItem *> glyphs;
    NSyllable *numberText = nullptr;
    int noteValue = 4;
    int dots = 0;

    void setValues(int value, int dotCount);
    // Flags of the note glyph: 0 for a quarter, negative for half and whole.
    static int flagCount(int value);
    static float stemLength(int value);

    enum { Type = itemType(KindTempo) };
    int type() const override { return Type; }
    QRectF boundingRect() const override { return QRectF(0, 0, width, height); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void valuesChanged();

public slots:
    void updateTempo();

private:
    bool eraserTakesIt() const;
};

} // namespace NObjects
