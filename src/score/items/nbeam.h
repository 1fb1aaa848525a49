#pragma once

#include <QGraphicsItem>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QVector>

#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/scoreenums.h"

class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;

namespace NObjects {

class NPaper;
class NBarSlot;

// Joins two or more chords of one voice of one bar. The beam decides the
// common stem direction, its slope and the stem ends of its chords, and
// draws the primary beam, the secondary beams and the stubs. It lives in
// its bar; chords are referenced, not owned.
class NBeam : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    static constexpr int RebuildEvent = CustomEvents::Rebuild;
    static constexpr int UpdateEvent = CustomEvents::Repaint;
    static constexpr int ClearEvent = CustomEvents::ClearOldArea;

    NBeam(NPaper *paper, QGraphicsItem *parent);
    ~NBeam() override;

    NPaper *paper;
    float height = 1.0f;
    float width = 1.0f;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    // The members, in their order in the bar's voice. ("slots" is taken by Qt.)
    QList<NBarSlot *> slotList;
    QVector<QLineF> lines; // primary line first, then secondary lines and stubs
    QVector<QPolygonF> shapes;
    int slopeMode = 0; // 0 level, 1 last end higher, 2 first end higher
    StemType stemType = StemAuto;
    bool autoStemUp = true;
    bool rebuildPending = false;
    // Where the document keeps this beam's held rebuild (-1: not held).
    int heldRebuildPlace = -1;
    // One repaint and one repaint of the old area queued at most.
    bool repaintPending = false;
    bool clearPending = false;
    bool clearing = false;
    int hoverState = 0;
    int voice = 0;

    int indexOf(NBarSlot *slot) const { return slotList.indexOf(slot); }
    NBarSlot *slotAt(int index) const { return slotList.at(index); }
    bool isStemUp() const;
    // A beam draws chords of one voice of its own bar, each in no other
    // beam, and never a rest: whether the chord may join a beam of the bar
    // whose members so far are of voice `membersVoice` (-1 before the first).
    static bool canJoin(const QGraphicsItem *bar, const NObjects::NBarSlot *chord, int membersVoice);

    bool event(QEvent *event) override;
    // Does what the beam's own rebuild event would have done.
    void runHeldRebuild();
    enum { Type = itemType(KindBeam) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void slotAdded();
    void slotRemoved();
    void stemChanged();

public slots:
    void setStemType(NObjects::StemType newslotstem);
    bool add(NObjects::NBarSlot *slot);
    bool remove(NObjects::NBarSlot *slot, bool notify);
    void slotBeamChanged(NObjects::NBarSlot *slot);
    void updateBeam(NObjects::UpdateType type);
    void postUpdateEvent();
    void postClearEvent();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void rebuild();
    bool votedStemUp() const;
    void directUnplacedMembers();
    void clearShapes();
    // Puts the members in their order in the bar's voice.
    void sortSlots();
    void insertInVoiceOrder(NBarSlot *slot);
    // Tells every member where its stem meets the primary line; returns how
    // far the beam must move away from the heads for every stem to be long
    // enough (0 when all are).
    float placeStemEnds(const QLineF &primary, bool up, float scale);
    void addSecondaryLines(const QLineF &primary, float away, float levelSpacing);
    void buildShapes(float thickness);
    qreal stemXInBeam(const NBarSlot *slot) const;
};

} // namespace NObjects
