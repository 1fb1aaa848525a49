#pragma once

#include <QList>
#include <QMap>
#include <QRectF>

#include "score/items/nspanner.h"

class QPen;

namespace NObjects {

// A loudness mark on the chords of one staff and voice: a letter at its
// start chord, the words cresc. or dim. alone or before a dotted line, or
// a hairpin from its start chord to its end chord, one item per system
// line it crosses. It gives playback the loudness of a letter and the
// duration of a hairpin.
class NDynamic : public NSpanner
{
    Q_OBJECT

public:
    NDynamic(NPaper *paper, QGraphicsItem *parent);
    ~NDynamic() override;

    enum { Type = itemType(KindDynamic) };
    int type() const override { return Type; }

    DynamicType dynamicType = mF;
    QMap<int, QGraphicsItem *> lineItems;
    bool affectsBothStaves = false;
    // Set by every rebuild: both staves are asked for and a neighbouring
    // staff exists on the chosen side.
    bool betweenStaves = false;
    bool extendToBarStart = false;
    bool extendToBarEnd = false;

    QGraphicsItem *lineItem(int lineIndex) const override;
    bool isLine() const { return isLineType(dynamicType); }
    static bool isLineType(int type) { return type >= CrescendoHairpin && type <= Decrescendo; }
    // The loudness of a letter, 0 for the line types.
    float volumeFactor() const;
    static float volumeFactor(int type);
    static QString glyphPath(int type);
    static float glyphScale(int type);
    // The time the spanned chords last, the last chord not counted (ms).
    float spanDuration(float tempo, bool fixedTempo) const;

signals:
    void lineItemsChanged();
    void dynamicTypeChanged();
    void staffAOEchanged();
    void extensionsChanged();

public slots:
    void setDynamicType(NObjects::DynamicType type);
    void setAffectsBothStaves(bool yes);
    void setExtendToBarStart(bool yes);
    void setExtendToBarEnd(bool yes);
    void updateDynamic(NObjects::UpdateType type);
    void updateDynamic();

protected:
    void buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place) override;
    void finishBuild() override;
    void dropLineItems(int lineIndex) override;
    void attachTo(NBarSlot *slot) override;
    void detachFrom(NBarSlot *slot) override;
    void clearLineItems() override;
    QList<QGraphicsItem *> hitItems() const override;
    bool erasedBy(int eraserMode) const override;
    QUndoCommand *eraseCommand() override;
    QUndoCommand *flipCommand() override;

private:
    // The pen of the lines of a hairpin or of the dots after its words.
    QPen linePen() const;
    // The areas of the letters at a chord on this side and band, drawn on
    // a line, in this item's coordinates.
    QList<QRectF> letterAreas(NBarSlot *slot, int lineIndex) const;
    // Where a letter at an end chord leaves the line dynamic its room.
    float afterLetters(NBarSlot *slot, int lineIndex, float x0) const;
    float beforeLetters(NBarSlot *slot, int lineIndex, float x1) const;
    void placeVertically(QGraphicsItem *item, NBarSlot *ext, bool below);
    void placeBetweenStaves(QGraphicsItem *item, NBarSlot *first, bool below);
    // Stores a changed option, queues the rebuild and announces it.
    void changeOption(bool &field, bool value, void (NDynamic::*changed)());
};

} // namespace NObjects
