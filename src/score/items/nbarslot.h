#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QTransform>
#include <QUuid>
#include <QVector>
#include <initializer_list>

#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/scoreenums.h"

class QColor;
class QGraphicsEllipseItem;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QGraphicsSceneMouseEvent;
class QUndoCommand;

namespace NObjects {

class NPaper;
class NBar;
class NLineSlot;
class NNote;
class NSymbol;
class NSyllable;
class NSlur;
class LineSlurCurves;
class NDynamic;
class NTuplet;
class NSpanner;
class NBeam;
class NAccidentalCluster;
class QcolorGraphicsSvgItem;

// One chord or rest of one voice at one time position of a bar. It keeps
// the musical state (notes by staff level, value, dots, stem, grace and
// tremolo settings, attachments) and rebuilds its drawing from it.
class NBarSlot : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    // With buildLater the chord waits, as after a change, for the layout to
    // build it: a reader that gives it its notes at once and lays the whole
    // score out after would otherwise build a rest only to drop it.
    NBarSlot(float height, int voice, NPaper *paper, QGraphicsItem *parent, bool buildLater = false);
    ~NBarSlot() override;

    static constexpr int RebuildEvent = CustomEvents::Rebuild;

    NPaper *paper;
    int slotValue = 4;
    int tremoloCount = 0;
    // The height of its bar's area, which it follows from bar to bar and as
    // the bar's staff changes.
    float height;
    float width = 0;
    float headColumnWidth = 0;
    float topY = 0;
    float bottomY = 0;
    float tupletTop = 0;
    float tupletBottom = 0;
    float beamY = 0;
    float graceClusterWidth = 0;
    float slurTop = 0;
    float slurBottom = 0;
    float markerTop = 0;
    float markerBottom = 0;
    float syllableTop = 0;
    float syllableBottom = 0;
    float dynamicBandTop = 0;
    float dynamicBandBottom = 0;
    float withinTop = 0;
    float withinBottom = 0;
    float dynamicTop = 0;
    float dynamicBottom = 0;
    float globalHorizontalOffset = 0;
    float localHorizontalOffset = 0;
    float dragStartOffset = 0;
    QLineF stemLine;
    QLineF graceSlashLine;
    StemType stemType = StemAuto;
    BeamDir beamDir = BeamAuto;
    bool autoStemUp = true;
    bool beamActive = false;
    bool hasFlippedHeads = false;
    bool hasAccidentals = false;
    bool hasTies = false;
    bool breaksBeam = false;
    bool grace = false;
    bool graceBeforeNote = true;
    bool graceSlash = true;
    bool rebuildPending = false;
    // Where the document keeps this chord's held rebuild (-1: not held).
    int heldRebuildPlace = -1;
    // The layout run of the last rebuild (0: outside a layout) and the
    // extents it left, which the stages after it widen.
    quint64 rebuiltInRun = 0;
    float rebuiltTopY = 0;
    float rebuiltBottomY = 0;
    bool restVisible = true;
    int minLevel = 0;
    int maxLevel = 0;
    int dotCount = 0;
    int noteCount = 0;
    int restLevel = 0;
    int voice;
    // Where voiceIndex() last found this chord; trusted only while the
    // voice still holds it there.
    mutable int voiceIndexSeen = -1;
    QMap<int, bool> flippedLevels;
    QList<QGraphicsItem *> glyphItems;
    QList<QGraphicsItem *> restItems;
    QList<QGraphicsItem *> spareItems; // flags, rest pieces and tie curves an update may reuse
    // Flags and rest pieces the last rebuild did not need (a chord that
    // joined a beam), hidden until a rebuild needs them again: freeing them
    // makes a scene without an index search and shift its list of items.
    QList<QGraphicsItem *> parkedItems;
    QList<QGraphicsPathItem *> tieItems;
    QList<NSlur *> slurs;
    QList<NSymbol *> articulations[4];
    QList<NSyllable *> syllables;
    QList<NDynamic *> dynamics;
    QList<NTuplet *> tuplets;
    // The spanners that start or end on this chord, attached to it or not:
    // a spanner whose run left the score holds no chord, and hears through
    // this list when its ends come back.
    QList<NSpanner *> spannerEnds;
    QVector<QLineF> tremoloLines;
    QMap<int, NNote *> notes;
    QMap<int, NBarSlot *> coincidents;
    QList<NBarSlot *> globalCoincidents;
    NAccidentalCluster *leadingCluster = nullptr;
    NBeam *beam = nullptr;
    int hoverState = 0;
    bool marked = false;
    QColor markerColor;
    // The accidentals of a grace chord, in front of it; made when the chord
    // first shows them (most chords never do), then kept and hidden when
    // not needed.
    NAccidentalCluster *accidentalCluster = nullptr;
    // The head that shows where a click would put a note, made when first
    // shown: most chords never see the pointer.
    QGraphicsEllipseItem *noteGuide = nullptr;
    QGraphicsEllipseItem *noteGuideItem();
    // A hidden guide for owner, stacked right after the children it made
    // before (earlier), so that it paints under everything made since.
    static QGraphicsEllipseItem *newNoteGuide(QGraphicsItem *owner,
                                              std::initializer_list<const QGraphicsItem *> earlier);
    // The bar whose voices hold this chord. It hears of each change of the
    // chord's content by a call: a connection for each change signal took
    // more memory than the rest of the chord.
    NBar *listingBar = nullptr;
    // Neighbours in the document's list of its chords, oldest first, by
    // which the document tells them of its own changes.
    NBarSlot *olderChord = nullptr;
    NBarSlot *newerChord = nullptr;
    bool enlisted = false;

    // ---- queries ---------------------------------------------------------
    NBar *bar() const;
    // Where this chord sits in its voice of its bar, or -1.
    int voiceIndex() const;
    bool isStemUp() const;
    float headWidth() const;
    float stemX() const;
    // The room at the right end of the chord's width that nothing of its
    // drawing takes.
    float freeRight() const;
    bool barHasSeveralVoices() const;
    // The index in the document's lines of the line that holds the slot;
    // -1 outside the score.
    int lineIndex() const;
    // Every spanner attached to the chord or ending on it, once each.
    QList<NSpanner *> spannersHere() const;
    float length() const;
    float durationMs(float bpm) const;
    // The same in double precision, for the performance's running sums,
    // which must not drift over thousands of notes.
    double exactDurationMs(double bpm) const;
    int restLevelFor() const;
    // A rest beside chords of other voices is placed against their extents;
    // true when those have changed since it was placed.
    bool restPlacementStale() const;
    QRectF markerRect() const;
    // Staff levels of the augmentation dots, and the x of dot i.
    QList<int> dotLevels() const;
    float dotX(int index) const;
    static float lengthFor(int value, int dots, QList<NTuplet *> *tuplets);
    // The length of a value with dots, scaled by tuplet ratios
    // (dividend, divisor) in order.
    static float lengthForRatios(int value, int dots, const QList<QPair<int, int>> &ratios);
    static double exactLengthForRatios(int value, int dots, const QList<QPair<int, int>> &ratios);
    static int restPosition(int value, int lineCount);
    static bool sharesSlur(NBarSlot *a, NBarSlot *b);
    static QRectF hitRect(NBarSlot *slot, QGraphicsItem *item);
    // Head glyph type that shows a note value.
    static int headTypeFor(int value);

    // ---- placement by the column and the bar --------------------------------
    void moveTo(const QPointF &point);
    void setParentBar(QGraphicsItem *bar);
    // The bar's area changed its height.
    void followBarHeight();
    // Moves this time position across all staves by the drag's last step;
    // with commit, as one undo step that returns to dragStartOffset.
    void dragCoincidents(QGraphicsSceneMouseEvent *event, bool commit);

    // ---- geometry ----------------------------------------------------------
    void rebuild();
    // Whether a rebuild now would give what the last one gave: within one
    // layout run, nothing asked for one since, and the chord reads nothing
    // that the run changes (a beam's stem ends, the other voices a rest
    // makes room for, items stacked after its own).
    bool standsAsRebuilt() const;
    enum { Type = itemType(KindBarSlot) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool event(QEvent *event) override;

signals:
    void noteAdded();
    void noteRemoved();
    void accidentalsChanged();
    void valueChanged();
    void dotChanged();
    void stemChanged();
    void beamDirChanged();
    void beamBreakChanged();
    void beamChanged(NObjects::NBarSlot *slot);
    void tieChanged();
    void graceChanged();
    void tremoloChanged();
    void slotMoved();
    void slurAttached();
    void dynamicAttached();
    void tupletAttached();
    void articulationsChanged();
    void syllableAttached();
    void syllableEdited();
    void syllableFontChanged();
    void notesShifted();
    void parentChanged();
    void horizontalOffsetChanged();
    void noteGuideShown();

public slots:
    void addNote(int level, QUuid accidental);
    void removeNote(int level);
    void shiftAllNotes(int level);
    void setNoteTie(int level, bool tied);
    void setSlotValue(int slotvalue);
    void setStemType(NObjects::StemType newType);
    // As setStemType, then updateSlot(UpdateImmediate), without posting the
    // rebuild that the immediate one leaves with nothing to do (while a
    // layout runs, a post of that priority moves every event queued behind).
    void setStemTypeAndRebuild(NObjects::StemType newType);
    void setBeamDir(NObjects::BeamDir beamdir);
    void setDotCount(int dotcount);
    void setRestVisible(bool visible);
    void setGlobalHorizontalOffset(float offset);
    void setLocalHorizontalOffset(float offset);
    void setBeamed(NObjects::NBeam *beam, float y, bool active);
    void setUnbeamed();
    void setBreaksBeam(bool breaks);
    // Beams this chord to the earlier chords of its beat or beat group.
    void autobeam();
    // The same for the chord at `index` of its voice `list`, `pos` whole
    // notes into the bar: a walk over a whole bar passes what it knows, so
    // that beaming a bar of many chords stays linear.
    void autobeamAt(const QList<NBarSlot *> &list, int index, float pos);
    void setMarked(bool marked, const QColor &markerColor);
    void setMarked(bool marked);
    void setUnmarked();
    void blinkRed();
    void setBlue();
    void setGrace(bool isGrace);
    void setGraceBeforeNote(bool before);
    void setGraceSlash(bool slashed);
    void setTremoloCount(int count);
    void setCoincidents(QMap<int, NObjects::NBarSlot *> &coincidents);
    void setGlobalCoincidents(QList<NObjects::NBarSlot *> globalCoincidents);
    void setLeadingCluster(NObjects::NAccidentalCluster *cluster) { leadingCluster = cluster; }
    // The spanners attach themselves with held false: each keeps the chords
    // it is attached to, and a chord shared by many spanners is not searched
    // for each of them.
    void attachSlur(NObjects::NSlur *slur, bool held = true);
    void detachSlur(NObjects::NSlur *slur);
    void attachArticulation(NObjects::NSymbol *articulation, NObjects::ArticulationLocation location,
                            int index);
    void detachArticulation(NObjects::NSymbol *articulation, NObjects::ArticulationLocation location);
    void attachSyllable(NObjects::NSyllable *syllable, int index);
    void detachSyllable(NObjects::NSyllable *syllable);
    void detachSyllable(QObject *syllable);
    void attachDynamic(NObjects::NDynamic *dynamic, bool held = true);
    void detachDynamic(NObjects::NDynamic *dynamic);
    void attachTuplet(NObjects::NTuplet *tuplet, bool held = true);
    void detachTuplet(NObjects::NTuplet *tuplet);
    void updateSlot(NObjects::UpdateType type);
    // Posts the deferred rebuild marked while the document held them, if
    // no rebuild has done it since.
    void postHeldRebuild();
    void updateTies(NObjects::NLineSlot *prevslot, NObjects::NLineSlot *nextslot);
    void updateRestVisibility();
    void updateArticulationsWithin();
    void updateTuplets();
    // `curves`, where given, are those of the chord's line, found once for it.
    void updateSlurs(NObjects::LineSlurCurves *curves = nullptr);
    void updateArticulationsBeyond();
    void updateSyllableOffset();
    void updateSyllables(float syllableOffset);
    // Where a syllable of the chord stands from the chord's left end,
    // centred under the head.
    float syllableX(const NSyllable *syllable) const;
    // Whether the syllables run on into the next chord of the voice (a slur
    // or tie leads there); they start at the chord instead.
    bool syllablesRunOn();
    void setDynamicOffset(float minY, float maxY);
    void updateDynamics();
    void repositionNotes();
    void hideNoteGuide();
    // What the document calls on each of its chords when its tool or
    // printing mode, or its accidental symbols change.
    void followToolOrPrinting();
    void followAccidentalSymbols();
    // Whether another chord stands on the same staff (in any column).
    bool onSameStaff(const NBarSlot *other) const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void tellBar();
    // Emits a change signal of the chord's content, the bar told first (as
    // when it listened by the first connection the chord had).
    template <typename... Args> void announce(void (NBarSlot::*signal)(Args...), Args... args)
    {
        tellBar();
        (this->*signal)(args...);
    }
    // Stores a changed value and posts the rebuild; false when unchanged.
    template <typename T> bool changeAndRebuild(T &field, T value);
    // A hidden rest still shows, faded, where the user can see or edit it.
    bool showsHiddenRest() const;
    // Attaches a spanner once (looked for only where it may be held) and
    // announces it with `attached`.
    template <typename T>
    void attachSpanner(QList<T *> &list, T *item, bool held, void (NBarSlot::*attached)());
    // Detaches a spanner: removes it and announces it with `attached`.
    template <typename T> void detachSpanner(QList<T *> &list, T *item, void (NBarSlot::*attached)());
    void stackArticulations(ArticulationLocation aboveList, ArticulationLocation belowList);
    // Passes of rebuild, in order.
    struct GraceAccidentals
    {
        QMap<int, QUuid> accidentals;
        QMap<int, int> colours;
    };
    void resetGeometry();
    void prepareOwnCluster();
    int readNotes(GraceAccidentals &graceAccidentals);
    static int voicesInUseOf(const NBar *bar);
    bool chooseStemDirection(int levelSum, int lineCount, int voicesInUse);
    float headOrigin(bool up, const GraceAccidentals &graceAccidentals, NBar *bar);
    float chordExtent(float cursor, bool up, int flags) const;
    void buildGraceSlash(bool up);
    void finishWidth(float extent);
    void buildRest(int top, int lineCount);
    int restLevelAmongVoices(int top, int lineCount) const;
    int restLevelClearOf(const QList<NBarSlot *> &chords, int top, int level, bool above) const;
    float buildStem(int top, float x0, int flags, int voicesInUse, float *cursor);
    void buildFlags(int flags);
    // A spare item shown again with the given transform, scale and place;
    // null without one.
    template <typename Item>
    Item *takeSpare(const QTransform &transform = QTransform(), qreal scale = 1,
                    const QPointF &pos = QPointF());
    QcolorGraphicsSvgItem *spareGlyph(const QString &fileName, const QColor &colour,
                                      const QTransform &transform = QTransform(), qreal scale = 1,
                                      const QPointF &pos = QPointF());
    QGraphicsRectItem *spareRect(const QRectF &rect);
    QGraphicsPathItem *spareCurve();
    // Deletes what the update did not take back.
    void dropSpares();
    void parkSpares();
    void buildTremolo(int flags);
    // One tie from start to end, bending below the heads for direction +1.
    void addTieCurve(const QPointF &start, const QPointF &end, float direction);
    void placeHeads(float x0, bool up);
    void paintDots(QPainter *painter, int top) const;
    void paintRestDots(QPainter *painter, int top) const;
    void paintLedgerLines(QPainter *painter, int top, int lineCount) const;
    bool hoverAccepts(bool *showGuide);
    // Mouse editing by tool: whether the press is taken, and the release's
    // edit for each tool category.
    bool pressTakenByTool(QGraphicsSceneMouseEvent *event);
    bool pressTakenByHand();
    // The staff level under a point; false outside the bar's range.
    bool levelAt(const QPointF &pos, int *level) const;
    NSymbol *articulationAt(const QPointF &pos) const;
    void releaseNote(QGraphicsSceneMouseEvent *event);
    void releaseRest(QGraphicsSceneMouseEvent *event);
    void releaseEraser(QGraphicsSceneMouseEvent *event);
    void releaseBeam(QGraphicsSceneMouseEvent *event);
    void releaseTie(QGraphicsSceneMouseEvent *event);
    void releaseArticulation(QGraphicsSceneMouseEvent *event);
    void releaseOrnament(QGraphicsSceneMouseEvent *event);
    void releaseText(QGraphicsSceneMouseEvent *event);
    void releaseDynamic(QGraphicsSceneMouseEvent *event);
    void releaseTuplet(QGraphicsSceneMouseEvent *event);
    void releaseHand(QGraphicsSceneMouseEvent *event);
    // The grace neighbour that forbids this conversion, or null.
    NBarSlot *graceBlocker(bool before) const;
    // The first click of a two-click tool marks this slot in the mark.
    void markAsStart(NBarSlot *&mark);
    // Ends a two-click tool on this slot with the command made for it: a
    // null command refuses with a red flash and keeps the first click.
    void finishTwoClick(NBarSlot *&mark, QUndoCommand *command);
    // A first click whose slot has left the score since counts no more.
    bool dropStaleMark(NBarSlot *&mark);
    // The red flash of a refused edit, and the mark it returns to.
    bool blinking = false;
    bool markedBeforeBlink = false;
    int blinkSerial = 0;
    // Whether one of the chord's lists holds the item. Only a child of the
    // chord can be in one: an item made without a parent is attached
    // without a search, however many the chord holds.
    template <typename T> bool holds(const QList<T *> &list, T *item) const
    {
        return item->parentItem() == this && list.contains(item);
    }
    // Deletes the articulations and syllables the chord holds.
    void deleteAttachedItems();
    float stepOutsideTop() const;
    float stepOutsideBottom() const;
};

} // namespace NObjects
