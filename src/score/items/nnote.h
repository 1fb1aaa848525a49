#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QUuid>

#include "score/itemkind.h"

namespace NObjects {

class NPaper;
class NBarSlot;
class QcolorGraphicsSvgItem;

// One note head of a chord: a staff level with its accidental and tie flag.
// It draws nothing itself; its glyph child draws the head shape. Clicks pass
// through it to the slot.
class NNote : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NNote(NPaper *paper, NBarSlot *slot);
    ~NNote() override;

    NPaper *paper;
    NBarSlot *slot;
    int level = 0;
    QUuid accidental;
    int voice = 0;
    bool flipped = false;
    bool tied = false;
    bool smallHead = false;
    int headType = 0;
    float glyphWidth = 0;
    QcolorGraphicsSvgItem *glyph = nullptr;
    float height = 8.0f;
    float width = 4.0f;

    // Head glyph path for a head type (0 filled, 1 half, 2 whole).
    static QString glyphPath(int headType);
    // Head type that shows a note value.
    static int headTypeFor(int slotValue) { return slotValue == 1 ? 2 : (slotValue == 2 ? 1 : 0); }

    void setHeadType(int headType, int voice);
    void setLevel(int level);
    void setAccidental(const QUuid &id) { accidental = id; }
    void setVoice(int v) { voice = v; }
    void setTied(bool on) { tied = on; }
    void setFlipped(bool on);
    void setGrace(bool grace, int voice);
    void reposition();

    enum { Type = itemType(KindNote) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace NObjects
