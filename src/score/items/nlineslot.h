#pragma once

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QVector>

#include "score/itemkind.h"
#include "score/items/nlineslotspacing.h"
#include "score/items/syllablereach.h"
#include "score/staffgrouprecord.h"

class QGraphicsSceneMouseEvent;
class QGraphicsSvgItem;

namespace NObjects {

class NPaper;
class NAccidentalCluster;
class NBar;
class NBarSlot;
class NBeam;
class NLine;
class NTempo;

// One measure column of a system: one bar per shown staff, with what
// belongs to the measure as a whole (time signature, bar lines, tempo mark,
// ending, line break, optional-loop mark).
class NLineSlot : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NLineSlot(NPaper *paper, QGraphicsItem *parent);
    ~NLineSlot() override;

    NPaper *paper;
    float height = 5;
    float width = 0;
    float tempoMarkHeight = 0;
    float endingY = 0;
    int optionalLoopFlag = -1;
    QMap<QUuid, NBar *> barsByStaff;
    QList<NBar *> bars;
    QList<bool> dynamicHeights;
    QList<float> baseTimeSigList;
    QString beatNumber = QStringLiteral("4");
    QString beatValue = QStringLiteral("4");
    NTempo *tempoMark = nullptr;
    bool firstInLine = false;
    bool lastOfScore = false;
    bool neighbourUpdatePending = false;
    // Where the document keeps this column's held update (-1: not held).
    int heldNeighbourUpdatePlace = -1;
    // The chords' ties wait for the column's placing to settle; a full
    // layout that redraws them itself clears this.
    bool tiesPending = false;
    bool repaintPending = false;
    bool endingFromPrevious = false;
    bool endingIntoNext = false;
    bool lineBreak = false;
    int endingNumber = 0;
    // The neighbours of the last placing. Weak: a neighbour may be deleted
    // or parked by an undo command without this column being placed again,
    // and a queued tie or ending update, or this column's own deletion,
    // must then find no column rather than a freed one.
    QPointer<NLineSlot> previousColumn;
    QPointer<NLineSlot> nextColumn;
    QGraphicsSvgItem *lineBreakArrow = nullptr;
    NLineSlotSpacing spacing;
    BarLineType openingBarLine = BarLineNone;
    BarLineType closingBarLine = BarLineSingle;
    QList<QGraphicsSvgItem *> staffHandles;
    QGraphicsSvgItem *pressedHandle = nullptr;
    QGraphicsLineItem resizeGuide;
    int resizeStaffIndex = -1;
    int resizeGroupIndex = -1;
    bool resizeTopHandle = false;
    int resizeStartValue = 0;
    float resizePressY = 0;
    QVector<StaffGroupRecord> resizeGroups;
    QVector<StaffGroupRecord> resizeGroupsAtPress;

    NLine *line() const;
    bool opensWithRepeat() const;
    bool closesWithRepeat() const;
    int repeatCount() const;
    int barNumber() const;
    float tempoBpm() const;

    void setBaseTimeSig(const QString &number, const QString &value);
    void setBaseTimeSigList(const QList<float> &list);
    void setBarLines(BarLineType opening, BarLineType closing);
    void setEndingLine(int number);
    void setLineBreak(bool on);
    void setTempoMark(NTempo *mark);
    void setEndingY(float y);
    void placeBars(const QList<float> &spaceBefore, const QList<float> &extents);
    void updateEndingLinks();
    // Does what the column's own neighbour update event would have done.
    void runNeighbourUpdate();
    // Redraws the ties of every chord of the column against its neighbours.
    void updateChordTies();

    // Measuring and placing, driven by the line layout.
    NLineSlotSpacing computeSpacing(NLineSlot *previous, NLineSlot *next, bool first, bool last,
                                    bool scoreEnd);
    void layout(float factor, float newWidth, const NLineSlotSpacing &record);

    // While held, a column keeps its measurement and gives it again for the
    // same neighbours and place, instead of measuring anew. A line holds
    // them from after its chords are rebuilt until its columns are
    // measured, while columns only move between lines and nothing that a
    // measurement reads can change. A hold taken inside another ends what
    // the outer one kept.
    static void holdMeasurements();
    static void releaseMeasurements();

    // Steps of computeSpacing. The cursors hold, per staff and voice, how
    // many slots of the voice are still to be swept.
    using SweepCursors = QVector<QVector<int>>;
    float leadingWidth(int staff, bool first, NLineSlot *previous, float &barLineMax, float &clefMax,
                       float &keyMax, float &timeMax, BarLineType opening);
    float clefChangeWidth(int staff, bool scoreEnd, NLineSlot *next, BarLineType closing);
    void nextMainSlot(int staff, int voice, SweepCursors &cursors) const;
    bool voiceHasMainSlot(int staff, int voice) const;
    float graceRunBefore(int staff, int voice, const SweepCursors &cursors) const;
    float graceRunAfter(int staff, int voice, const SweepCursors &cursors) const;
    void placeGraceRuns(int staff, int voice, float leftX, float rightX, const SweepCursors &cursors);

    bool event(QEvent *event) override;
    enum { Type = itemType(KindLineSlot) };
    int type() const override { return Type; }
    QRectF boundingRect() const override { return QRectF(0, 0, width, height); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Lays the resize guide across the page, 10 below y (column coordinates).
    void showResizeGuide(qreal y);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    // The chords' ties were redrawn against these neighbours.
    void tieUpdate(NObjects::NLineSlot *prevslot, NObjects::NLineSlot *nextslot);
    void repositioned();
    void slotChanged();
    void tempoMarkChanged();
    void baseTimeSigChanged();
    void timeSignatureRequested();
    void endingLineChanged();

public slots:
    void updateSlotBars();
    void triggerNeighboringUpdate();
    void markDirty();
    void updateVisibility();
    void updateLineBreakArrow();
    void updateStaffHandles();
    void updateStaffHandlePos();
    void postUpdateEvent();

private:
    // The measurement of the current hold, with what it was asked for.
    struct KeptMeasurement
    {
        quint64 hold = 0; // 0: none
        NLineSlot *previous = nullptr;
        NLineSlot *next = nullptr;
        bool first = false;
        bool scoreEnd = false;
        bool onFirstLine = false;
        NLineSlotSpacing record;
    };
    KeptMeasurement keptMeasurement;
    // What the sweep reads of a chord that the layout can change (its
    // rebuild, its beam); the rest changes only by an edit, never during a
    // layout.
    struct SweptChord
    {
        const NBarSlot *chord = nullptr;
        const NBeam *beam = nullptr;
        // Whether it starts or ends its beam, which gives the gap before it.
        bool beamStart = false;
        bool beamEnd = false;
        float width = 0;
        float stemX = 0;
        float headWidth = 0;
        float offset = 0;
        int value = 0;
        // With its dots and tuplets, which come and go with spanner edits.
        float length = 0;
        int notes = 0;
        bool stemUp = false;
        bool accidentals = false;
        bool flippedHeads = false;
        bool grace = false;
        bool graceBefore = false;
        // How far its syllables reach past its ends: the one thing the
        // sweep reads of the chords around it.
        SyllableReach syllableReach;
        bool operator==(const SweptChord &o) const;
    };
    // A column keeps the time sweep of its chords for the rest of the
    // running layout and takes it again while its chords stand as they were
    // swept. The sweep's part of the record, with the chords it was taken
    // from.
    struct KeptSweep
    {
        quint64 run = 0; // 0: none
        QVector<SweptChord> chords;
        // The part of the record the sweep writes, as in NLineSlotSpacing.
        int positionCount = 0;
        float totalDuration = 0;
        float contentWidth = 0;
        QMap<NBarSlot *, float> slotX;
        QMap<NBarSlot *, int> slotPosition;
        QVector<float> positionTimes;
        QVector<float> positionStarts;
        QVector<float> positionMinimums;
        QVector<float> positionInkMinimums;
        QVector<NBarSlot *> clusterSlots;
        QVector<QMap<int, QUuid>> clusterAccidentals;
        QVector<QMap<int, int>> clusterVoices;
        QMap<int, QMap<int, int>> clusterIndex;
        bool readsLines = false;
    };
    KeptSweep keptSweep;
    QVector<SweptChord> sweptChords() const;
    bool takeKeptSweep(const QVector<SweptChord> &chords);
    // Set by a measurement that looked at the chords after the column,
    // which depend on the lines the columns stand in: it is not kept.
    bool measurementReadsLines = false;
    bool onFirstLine() const;

    void measure(NLineSlot *previous, NLineSlot *next, bool first, bool last, bool scoreEnd);
    void sweepPositions(SweepCursors &cursors);
    void placeChords(float factor, const NLineSlotSpacing &record);
    void placeClusters(const NLineSlotSpacing &record, QHash<NBar *, QList<NAccidentalCluster *>> &spares);
    void paintLoopBand(QPainter *painter) const;
    void paintEnding(QPainter *painter) const;
    // Staff resize by dragging a handle: press, move and release.
    bool startResize(const QPointF &scenePos);
    void continueResize(const QPointF &scenePos);
    void releaseBarTool(QGraphicsSceneMouseEvent *event);
    void eraseColumn();
    void setTempoFromTool();
};

} // namespace NObjects
