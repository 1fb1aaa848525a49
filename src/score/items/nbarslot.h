#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QObject>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBar;
class NLineSlot;
class NTuplet;

// A chord or rest of one voice in a bar. This version carries what bars,
// columns and the document use of it; notes, glyphs and editing come with
// the chord slot itself.
class NBarSlot : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NBarSlot(float x, int voice, NPaper *paper, QGraphicsItem *parent);

    NPaper *paper;
    int voice;
    int value = 4;
    int dots = 0;
    bool marked = false;
    QColor markerColor;

    NBar *bar() const;
    void setParentBar(NBar *bar);
    void setMarked(bool on, const QColor &colour);

    // Staff level at which the rest glyph of a note value is anchored.
    static int restPosition(int value, int lineCount);
    // Length as a fraction of a whole note; tuplets are not applied here.
    static float lengthFor(int value, int dots, QList<NTuplet *> *tuplets);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

signals:
    void noteAdded();
    void noteRemoved();
    void accidentalsChanged();
    void dotChanged();
    void valueChanged();
    void stemChanged();
    void tieChanged();
    void graceChanged();
    void tremoloChanged();
    void beamChanged(NObjects::NBarSlot *slot);
    void beamBreakChanged();
    void beamDirChanged();
    void articulationsChanged();
    void syllableAttached();
    void syllableEdited();
    void syllableFontChanged();
    void slurAttached();
    void dynamicAttached();
    void tupletAttached();
    void horizontalOffsetChanged();
    void noteGuideShown();

public slots:
    void updateTies(NObjects::NLineSlot *prevslot, NObjects::NLineSlot *nextslot) {}
    void repositionNotes() {}
    void updateSlot(NObjects::UpdateType type) {}
};

} // namespace NObjects
