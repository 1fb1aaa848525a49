#pragma once

#include <QGraphicsItem>
#include <QList>

#include "score/levelaccidental.h"

namespace NObjects {

class NPaper;
class NBar;

// A group of accidental glyphs (a key signature, or the accidentals in front
// of a chord). This version keeps the accidentals it is given and takes no
// room; the glyph layout comes with the accidental cluster itself.
class NAccidentalCluster : public QGraphicsItem
{
public:
    NAccidentalCluster(NPaper *paper, QGraphicsItem *parent);

    NPaper *paper;
    QList<LevelAccidental> accidentals;
    bool keySignature = false;

    void setAccidentals(const QList<LevelAccidental> &list, NBar *bar, bool isKeySignature);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace NObjects
