#include "score/items/nbarslot.h"

#include <QBrush>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsEllipseItem>
#include <QHash>
#include <QPen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "kit/disconnectboth.h"
#include "kit/postonce.h"
#include "score/drawingconstants.h"
#include "score/itemkind.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/ndynamic.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

namespace NObjects {

NBarSlot::NBarSlot(float height, int voice, NPaper *paper, QGraphicsItem *parent, bool buildLater)
    : QObject(), QGraphicsItem(nullptr), paper(paper), height(height), voice(voice)
{
    setData(ItemKindKey, KindBarSlot);
    setParentBar(parent);
    setCacheMode(NoCache);
    if (paper)
        paper->enlistChord(this);
    if (NBar *b = bar()) {
        dynamicBandTop = b->topLineY();
        dynamicBandBottom = b->bottomLineY();
    }
    setAcceptHoverEvents(true);
    updateSlot(buildLater ? UpdateDeferred : UpdateImmediate);
}

NBarSlot::~NBarSlot()
{
    // In a document being dropped this only lets go of the beam (see
    // setUnbeamed): the beam goes too, without reading its members.
    if (beam)
        setUnbeamed();
    deleteAttachedItems();
    delete accidentalCluster;
    accidentalCluster = nullptr;
    if (heldRebuildPlace >= 0 && paper)
        paper->schedule.chordRebuilds.forget(heldRebuildPlace);
    // A document being dropped takes its spanners first, without letting
    // go of their chords one by one.
    if (enlisted && !paper->beingDropped)
        for (NSpanner *spanner : spannersHere())
            spanner->forgetChord(this);
    if (enlisted)
        paper->dropChord(this);
}

void NBarSlot::deleteAttachedItems()
{
    // Each item with its object, in the order of the lists, which are
    // emptied before anything dies.
    QVector<QPair<const QGraphicsItem *, QObject *>> items;
    for (ArticulationLocation location :
         {LocationAbove, LocationAboveInner, LocationBelow, LocationBelowInner}) {
        for (NSymbol *symbol : qAsConst(articulations[location]))
            items.append(qMakePair<const QGraphicsItem *, QObject *>(symbol, symbol));
        articulations[location].clear();
    }
    for (NSyllable *syllable : qAsConst(syllables))
        items.append(qMakePair<const QGraphicsItem *, QObject *>(syllable, syllable));
    syllables.clear();
    QHash<const QGraphicsItem *, QObject *> held;
    held.reserve(items.size());
    for (const auto &item : qAsConst(items))
        held.insert(item.first, item.second);
    // A child that dies is looked up in its parent's list of children:
    // taken in that list's own order, each is found at its front, where in
    // the order of the lists (the marks above before those below) each
    // would be searched for past all those left before it.
    const QList<QGraphicsItem *> children = childItems();
    for (QGraphicsItem *child : children)
        if (QObject *object = held.take(child))
            disconnectAndDelete(this, object);
    // Any that another item holds go as before, in the lists' order.
    for (const auto &item : qAsConst(items))
        if (QObject *object = held.take(item.first))
            disconnectAndDelete(this, object);
}

// ---- rebuild scheduling -------------------------------------------------

void NBarSlot::updateSlot(UpdateType type)
{
    if (type == UpdateImmediate) {
        const bool stands = !rebuildPending && standsAsRebuilt();
        rebuildPending = false;
        if (!stands) {
            rebuild();
            return;
        }
        // The layout asks every chord of a line again after its beams; a
        // chord that stands gets back the extents its rebuild left, which
        // the stages then widen as they did.
        prepareGeometryChange();
        topY = rebuiltTopY;
        bottomY = rebuiltBottomY;
        return;
    }
    if (!rebuildPending && paper && paper->holdsChordRebuilds()) {
        rebuildPending = true;
        if (heldRebuildPlace < 0)
            paper->schedule.chordRebuilds.hold(this, heldRebuildPlace);
        return;
    }
    postOnce(this, rebuildPending, RebuildEvent, 1);
}

void NBarSlot::postHeldRebuild()
{
    heldRebuildPlace = -1;
    if (!rebuildPending)
        return;
    rebuildPending = false;
    postOnce(this, rebuildPending, RebuildEvent, 1);
}

bool NBarSlot::event(QEvent *event)
{
    if (event->type() == QEvent::Type(RebuildEvent)) {
        if (rebuildPending) {
            rebuildPending = false;
            rebuild();
        }
        return true;
    }
    return QObject::event(event);
}

// ---- setters ------------------------------------------------------------

template <typename T> bool NBarSlot::changeAndRebuild(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    updateSlot(UpdateDeferred);
    return true;
}

int NBarSlot::headTypeFor(int value)
{
    return NNote::headTypeFor(value);
}

void NBarSlot::setSlotValue(int slotvalue)
{
    if (slotValue == slotvalue)
        return;
    slotValue = slotvalue;
    const QList<QGraphicsItem *> children = childItems();
    for (QGraphicsItem *child : children)
        if (auto *note = qgraphicsitem_cast<NNote *>(child))
            note->setHeadType(headTypeFor(slotValue), voice);
    updateSlot(UpdateDeferred);
    announce(&NBarSlot::valueChanged);
}

void NBarSlot::setDotCount(int dotcount)
{
    if (changeAndRebuild(dotCount, dotcount))
        announce(&NBarSlot::dotChanged);
}

void NBarSlot::setStemType(StemType newType)
{
    if (changeAndRebuild(stemType, newType))
        announce(&NBarSlot::stemChanged);
}

void NBarSlot::setStemTypeAndRebuild(StemType newType)
{
    if (stemType != newType) {
        stemType = newType;
        // What the posted rebuild marks: the update below then rebuilds.
        rebuildPending = true;
        announce(&NBarSlot::stemChanged);
    }
    updateSlot(UpdateImmediate);
}

void NBarSlot::setBeamDir(BeamDir beamdir)
{
    if (changeAndRebuild(beamDir, beamdir))
        announce(&NBarSlot::beamDirChanged);
}

void NBarSlot::setBreaksBeam(bool breaks)
{
    if (changeAndRebuild(breaksBeam, breaks))
        announce(&NBarSlot::beamBreakChanged);
}

void NBarSlot::setGrace(bool isGrace)
{
    if (changeAndRebuild(grace, isGrace))
        announce(&NBarSlot::graceChanged);
}

void NBarSlot::setGraceBeforeNote(bool before)
{
    if (changeAndRebuild(graceBeforeNote, before))
        announce(&NBarSlot::graceChanged);
}

void NBarSlot::setGraceSlash(bool slashed)
{
    if (changeAndRebuild(graceSlash, slashed))
        announce(&NBarSlot::graceChanged);
}

void NBarSlot::setTremoloCount(int count)
{
    if (changeAndRebuild(tremoloCount, count))
        announce(&NBarSlot::tremoloChanged);
}

void NBarSlot::setGlobalHorizontalOffset(float offset)
{
    if (globalHorizontalOffset == offset)
        return;
    globalHorizontalOffset = offset;
    announce(&NBarSlot::horizontalOffsetChanged);
}

void NBarSlot::setLocalHorizontalOffset(float offset)
{
    if (localHorizontalOffset == offset)
        return;
    localHorizontalOffset = offset;
    announce(&NBarSlot::horizontalOffsetChanged);
}

void NBarSlot::setRestVisible(bool visible)
{
    restVisible = visible;
    updateRestVisibility();
}

void NBarSlot::setCoincidents(QMap<int, NBarSlot *> &newCoincidents)
{
    coincidents = newCoincidents;
    updateSlot(UpdateDeferred);
}

void NBarSlot::setGlobalCoincidents(QList<NBarSlot *> newGlobalCoincidents)
{
    globalCoincidents = newGlobalCoincidents;
}

// ---- beam membership ----------------------------------------------------

void NBarSlot::setBeamed(NBeam *newBeam, float y, bool active)
{
    if (newBeam == beam) {
        beamY = y;
        // A beam of one lets its chord draw its flags again: the chord is
        // as wide as the flags make it.
        if (active != beamActive) {
            beamActive = active;
            updateSlot(UpdateDeferred);
        }
        return;
    }
    beamActive = active;
    beam = newBeam;
    beamY = y;
    announce(&NBarSlot::beamChanged, this);
}

void NBarSlot::setUnbeamed()
{
    beamActive = false;
    beam = nullptr;
    // Its beam is going with the whole document: nothing is left to redraw.
    if (paper && paper->beingDropped)
        return;
    if (stemType != StemAuto) {
        stemType = StemAuto;
        updateSlot(UpdateDeferred);
        announce(&NBarSlot::stemChanged);
    }
    updateSlot(UpdateDeferred);
    announce(&NBarSlot::beamChanged, this);
}

// ---- notes --------------------------------------------------------------

void NBarSlot::addNote(int level, QUuid accidental)
{
    NNote *note = notes.value(level);
    if (!note) {
        note = new NNote(paper, this);
        note->setPos(0, 0);
        note->setLevel(level);
        note->setHeadType(headTypeFor(slotValue), voice);
        notes.insert(level, note);
    }
    note->setAccidental(accidental);
    note->setVoice(voice);
    noteCount = notes.size();
    updateSlot(UpdateDeferred);
    announce(&NBarSlot::noteAdded);
}

void NBarSlot::removeNote(int level)
{
    NNote *note = notes.value(level);
    if (!note)
        return;
    delete note;
    notes.remove(level);
    noteCount = notes.size();
    updateSlot(UpdateDeferred);
    announce(&NBarSlot::noteRemoved);
}

void NBarSlot::setNoteTie(int level, bool tied)
{
    NNote *note = notes.value(level);
    if (!note)
        return;
    note->setTied(tied);
    updateSlot(UpdateDeferred);
    announce(&NBarSlot::tieChanged);
}

void NBarSlot::repositionNotes()
{
    for (NNote *note : qAsConst(notes))
        if (note)
            note->reposition();
    updateSlot(UpdateDeferred);
    emit notesShifted();
}

// ---- attachments --------------------------------------------------------

template <typename T>
void NBarSlot::attachSpanner(QList<T *> &list, T *item, bool held, void (NBarSlot::*attached)())
{
    if (!item || (held && list.contains(item)))
        return;
    list.append(item);
    announce(attached);
}

template <typename T> void NBarSlot::detachSpanner(QList<T *> &list, T *item, void (NBarSlot::*attached)())
{
    // A chord holds a spanner once; the spanners let go in the order they
    // came, so the one sought stands near the front.
    if (!item || !list.removeOne(item))
        return;
    announce(attached);
}

QList<NSpanner *> NBarSlot::spannersHere() const
{
    QList<NSpanner *> here;
    here.reserve(slurs.size() + dynamics.size() + tuplets.size() + spannerEnds.size());
    for (NSlur *slur : slurs)
        here.append(slur);
    for (NDynamic *dynamic : dynamics)
        here.append(dynamic);
    for (NTuplet *tuplet : tuplets)
        here.append(tuplet);
    // An end is attached too while its run is in the score.
    for (NSpanner *spanner : spannerEnds)
        if (!here.contains(spanner))
            here.append(spanner);
    return here;
}

void NBarSlot::attachSlur(NSlur *slur, bool held)
{
    attachSpanner(slurs, slur, held, &NBarSlot::slurAttached);
}

void NBarSlot::detachSlur(NSlur *slur)
{
    detachSpanner(slurs, slur, &NBarSlot::slurAttached);
}

void NBarSlot::attachDynamic(NDynamic *dynamic, bool held)
{
    attachSpanner(dynamics, dynamic, held, &NBarSlot::dynamicAttached);
}

void NBarSlot::detachDynamic(NDynamic *dynamic)
{
    detachSpanner(dynamics, dynamic, &NBarSlot::dynamicAttached);
}

void NBarSlot::attachTuplet(NTuplet *tuplet, bool held)
{
    attachSpanner(tuplets, tuplet, held, &NBarSlot::tupletAttached);
}

void NBarSlot::detachTuplet(NTuplet *tuplet)
{
    detachSpanner(tuplets, tuplet, &NBarSlot::tupletAttached);
}

void NBarSlot::attachArticulation(NSymbol *articulation, ArticulationLocation location, int index)
{
    QList<NSymbol *> &list = articulations[location];
    if (!articulation || holds(list, articulation))
        return;
    if (index < 0 || index > list.size())
        list.append(articulation);
    else
        list.insert(index, articulation);
    articulation->setParentItem(this);
    announce(&NBarSlot::articulationsChanged);
}

void NBarSlot::detachArticulation(NSymbol *articulation, ArticulationLocation location)
{
    if (!articulations[location].removeAll(articulation))
        return;
    articulation->setParentItem(nullptr);
    announce(&NBarSlot::articulationsChanged);
}

void NBarSlot::attachSyllable(NSyllable *syllable, int index)
{
    if (!syllable || holds(syllables, syllable))
        return;
    if (index < 0 || index > syllables.size())
        syllables.append(syllable);
    else
        syllables.insert(index, syllable);
    syllable->setParentItem(this);
    connect(syllable, &NSyllable::textChanged, this, [this]() { announce(&NBarSlot::syllableEdited); });
    connect(syllable, &NSyllable::fontChanged, this, [this]() { announce(&NBarSlot::syllableFontChanged); });
    connect(syllable, &QObject::destroyed, this, qOverload<QObject *>(&NBarSlot::detachSyllable));
    announce(&NBarSlot::syllableAttached);
}

void NBarSlot::detachSyllable(NSyllable *syllable)
{
    if (!syllable || !syllables.removeAll(syllable))
        return;
    disconnectBoth(this, syllable);
    announce(&NBarSlot::syllableAttached);
}

void NBarSlot::detachSyllable(QObject *syllable)
{
    // Called while the syllable is destroyed: compare by address only.
    for (int i = syllables.size() - 1; i >= 0; --i) {
        if (static_cast<QObject *>(syllables.at(i)) == syllable) {
            syllables.removeAt(i);
            announce(&NBarSlot::syllableAttached);
        }
    }
}

// ---- marking ------------------------------------------------------------

void NBarSlot::setMarked(bool on, const QColor &colour)
{
    marked = on;
    if (on)
        markerColor = colour;
    update();
}

void NBarSlot::setMarked(bool on)
{
    setMarked(on, QColor());
}

void NBarSlot::setUnmarked()
{
    setMarked(false, QColor());
}

void NBarSlot::setBlue()
{
    setMarked(true, NPaper::selectionColor);
}

void NBarSlot::blinkRed()
{
    const QColor red = hoverAlertColour();
    // A refusal during the flash lengthens it but keeps the mark of before.
    if (!blinking || !marked || markerColor != red)
        markedBeforeBlink = marked;
    blinking = true;
    setMarked(true, red);
    const int serial = ++blinkSerial;
    QTimer::singleShot(1000, this, [this, serial, red]() {
        if (serial != blinkSerial)
            return;
        blinking = false;
        // A mark set or cleared during the flash stands.
        if (!marked || markerColor != red)
            return;
        if (markedBeforeBlink)
            setBlue();
        else
            setUnmarked();
    });
}

void NBarSlot::hideNoteGuide()
{
    if (noteGuide)
        noteGuide->hide();
}

QGraphicsEllipseItem *NBarSlot::noteGuideItem()
{
    if (noteGuide)
        return noteGuide;
    // Right after the accidental cluster, as when every chord made its
    // guide at once.
    noteGuide = newNoteGuide(this, {accidentalCluster});
    return noteGuide;
}

QGraphicsEllipseItem *NBarSlot::newNoteGuide(QGraphicsItem *owner,
                                             std::initializer_list<const QGraphicsItem *> earlier)
{
    auto *guide = new QGraphicsEllipseItem(0, 0, 12, 8, owner);
    guide->hide();
    guide->setPen(Qt::NoPen);
    guide->setBrush(noteGuideColour());
    const QList<QGraphicsItem *> children = owner->childItems();
    for (QGraphicsItem *child : children)
        if (child != guide && std::find(earlier.begin(), earlier.end(), child) == earlier.end())
            guide->stackBefore(child);
    return guide;
}

void NBarSlot::followToolOrPrinting()
{
    updateRestVisibility();
    hideNoteGuide();
}

void NBarSlot::followAccidentalSymbols()
{
    announce(&NBarSlot::accidentalsChanged);
}

void NBarSlot::tellBar()
{
    if (listingBar && !(paper && paper->toldAlready(listingBar->toldInHold)))
        emit listingBar->slotChanged();
}

// ---- placement ----------------------------------------------------------

void NBarSlot::moveTo(const QPointF &point)
{
    setPos(point);
    emit slotMoved();
}

void NBarSlot::setParentBar(QGraphicsItem *newBar)
{
    if (parentItem() == newBar)
        return;
    // The leading cluster belongs to the old bar's layout, which may delete
    // it; the new bar's next layout hands out its own.
    leadingCluster = nullptr;
    setParentItem(newBar);
    followBarHeight();
    emit parentChanged();
    // The spanners over the chord read their runs again: it left the run,
    // or came back to it.
    if (!slurs.isEmpty() || !dynamics.isEmpty() || !tuplets.isEmpty() || !spannerEnds.isEmpty())
        NSpanner::reviewRunsOf({this});
}

void NBarSlot::followBarHeight()
{
    // Whoever made the chord, and whatever the bar's staff was then, it is
    // as tall as a chord read into the bar now: its bounds start from it.
    const NBar *owner = bar();
    if (!owner || owner->height == height)
        return;
    prepareGeometryChange();
    height = owner->height;
}

// ---- queries ------------------------------------------------------------

NBar *NBarSlot::bar() const
{
    return qgraphicsitem_cast<NBar *>(parentItem());
}

int NBarSlot::voiceIndex() const
{
    const NBar *owner = bar();
    if (!owner || voice < 0 || voice >= owner->voices.size())
        return -1;
    const QList<NBarSlot *> &list = owner->voices.at(voice);
    if (voiceIndexSeen >= 0 && voiceIndexSeen < list.size() && list.at(voiceIndexSeen) == this)
        return voiceIndexSeen;
    // The voice changed since: one pass notes every chord's place, so that
    // asking each chord of a bar in turn (beams, ties) stays linear.
    int found = -1;
    for (int i = 0; i < list.size(); ++i) {
        list.at(i)->voiceIndexSeen = i;
        if (list.at(i) == this)
            found = i;
    }
    return found;
}

bool NBarSlot::isStemUp() const
{
    if (notes.isEmpty())
        return true;
    if (stemType == StemAuto)
        return autoStemUp;
    return stemType == StemUp;
}

float NBarSlot::headWidth() const
{
    if (slotValue <= 1 && !notes.isEmpty())
        return headColumnWidth - 4;
    return headColumnWidth;
}

float NBarSlot::stemX() const
{
    float x = StemInset + float(stemLine.x1());
    x += (notes.isEmpty() || isStemUp()) ? StemInset : headColumnWidth - StemInset;
    if (slotValue <= 1 && notes.size() > 1)
        x -= 4;
    return x;
}

bool NBarSlot::barHasSeveralVoices() const
{
    NBar *b = bar();
    if (!b)
        return false;
    int used = 0;
    for (const QList<NBarSlot *> &list : qAsConst(b->voices))
        if (!list.isEmpty())
            ++used;
    return used > 1;
}

namespace {

// One formula for both precisions: the float lengths lay the score out, the
// double ones time the performance.
template <typename Real> Real lengthOf(int value, int dots, const QList<QPair<int, int>> &ratios)
{
    if (value <= 0)
        return Real(0);
    const Real v = Real(value);
    Real len = Real(1) / v;
    if (dots >= 1)
        len += Real(0.5) / v;
    // Beyond 2^150 the halving terms are zero in single precision; a
    // damaged dot count must not loop on.
    const int lastDot = qMin(dots, 150);
    for (int i = 2; i <= lastDot; ++i)
        len += Real(1) / (std::ldexp(Real(1), i) * v);
    for (const QPair<int, int> &ratio : ratios) {
        // A ratio read from a damaged file must not make the length infinite.
        if (ratio.first > 0 && ratio.second > 0)
            len = len / Real(ratio.first) * Real(ratio.second);
    }
    return len;
}

QList<QPair<int, int>> ratiosOf(const QList<NTuplet *> *tupletList)
{
    QList<QPair<int, int>> ratios;
    if (tupletList)
        for (NTuplet *tuplet : *tupletList)
            ratios.append(qMakePair(tuplet->dividend, tuplet->divisor));
    return ratios;
}

} // namespace

float NBarSlot::lengthForRatios(int value, int dots, const QList<QPair<int, int>> &ratios)
{
    return lengthOf<float>(value, dots, ratios);
}

double NBarSlot::exactLengthForRatios(int value, int dots, const QList<QPair<int, int>> &ratios)
{
    return lengthOf<double>(value, dots, ratios);
}

float NBarSlot::lengthFor(int value, int dots, QList<NTuplet *> *tupletList)
{
    return lengthForRatios(value, dots, ratiosOf(tupletList));
}

float NBarSlot::length() const
{
    return lengthFor(slotValue, dotCount, const_cast<QList<NTuplet *> *>(&tuplets));
}

float NBarSlot::durationMs(float bpm) const
{
    float ms = length() * (240000.0f / bpm);
    if (grace)
        ms *= graceSlash ? 0.125f : 0.5f;
    return ms;
}

double NBarSlot::exactDurationMs(double bpm) const
{
    double ms = lengthOf<double>(slotValue, dotCount, ratiosOf(&tuplets)) * (240000.0 / bpm);
    if (grace)
        ms *= graceSlash ? 0.125 : 0.5;
    return ms;
}

int NBarSlot::restPosition(int value, int lineCount)
{
    const int n = lineCount;
    if (n >= 4 || n == 3 || n == 2) {
        const int offsets[3][3] = {{2 * n - 5, 2 * n - 3, 2 * n - 4}, {3, 5, 4}, {1, 3, 2}};
        const int row = n >= 4 ? 0 : (n == 3 ? 1 : 2);
        const int column = value <= 2 ? 0 : (value <= 4 ? 1 : 2);
        return offsets[row][column];
    }
    if (value <= 0)
        return 3;
    if (value == 1)
        return 2 * n - 3;
    if (value == 2)
        return 2 * n - 1;
    return value <= 4 ? 3 : 2 * n;
}

int NBarSlot::restLevelFor() const
{
    NBar *b = bar();
    return restPosition(slotValue, b ? b->lineCount : 5);
}

bool NBarSlot::sharesSlur(NBarSlot *a, NBarSlot *b)
{
    if (!a || !b)
        return false;
    for (NSlur *slur : qAsConst(a->slurs))
        if (b->slurs.contains(slur))
            return true;
    return false;
}

QRectF NBarSlot::markerRect() const
{
    const QRectF r = boundingRect();
    return QRectF(r.x(), markerTop, r.width(), markerBottom - markerTop);
}

QRectF NBarSlot::hitRect(NBarSlot *slot, QGraphicsItem *item)
{
    return slot->mapRectFromItem(item, item->boundingRect()).adjusted(-4, -4, 4, 4);
}

} // namespace NObjects
