// Tie curves from the tied notes of a chord to the next chord of its voice,
// in two halves where the tie crosses a line break.
#include <QBrush>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>
#include <QScopeGuard>

#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

QList<int> tiedLevelsOf(const NBarSlot *chord)
{
    QList<int> levels;
    for (auto it = chord->notes.cbegin(); it != chord->notes.cend(); ++it)
        if (it.value() && it.value()->tied)
            levels.append(it.key());
    return levels;
}

// +1 bends the tie below the heads, -1 above. Voices of a shared bar bend
// away from each other; a lone tie goes opposite the stem unless it is the
// lowest note of its chord; several ties split into a lower and an upper half.
int tieDirectionFor(const NBarSlot *chord, int tiedCount, int rank, int voice)
{
    if (chord->barHasSeveralVoices())
        return voice % 2 != 0 ? 1 : -1;
    if (tiedCount == 1) {
        const NNote *low = chord->notes.value(chord->minLevel);
        const NNote *high = chord->notes.value(chord->maxLevel);
        if (low && low->tied && high && !high->tied)
            return 1;
        return chord->isStemUp() ? 1 : -1;
    }
    return rank <= tiedCount / 2.0 ? 1 : -1;
}

// The tie's height relative to its note: clear of the head, and of the
// staff line it sits on.
float tieLevelOffset(bool flippedHeads, int level)
{
    const bool onLine = level % 2 == 0;
    if (flippedHeads)
        return onLine ? 0.4f : 0.0f;
    return onLine ? 0.8f : 1.6f;
}

float tieY(int topLevel, int level, int direction, bool flippedHeads)
{
    return (float(topLevel - level) + float(direction) * tieLevelOffset(flippedHeads, level)) * 4.0f;
}

} // namespace

void NBarSlot::addTieCurve(const QPointF &start, const QPointF &end, float direction)
{
    const QColor colour = paper ? paper->voiceColor(voice) : QColor(0, 0, 0);
    QGraphicsPathItem *item = spareCurve();
    QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    item->setPen(pen);
    item->setBrush(QBrush(colour));

    const float length = float(QLineF(start, end).length());
    float h;
    if (length < 25)
        h = length * 0.2f;
    else if (length < 140)
        h = length * 0.08f;
    else if (length < 450)
        h = length * 0.05f;
    else
        h = length * 0.02f;
    const float c = h * 1.3333334f;
    const float g = length < 25 ? 0.875f : 1.75f;
    auto control = [](const QPointF &from, float angle, float reach) {
        return QLineF::fromPolar(reach, angle).translated(from).p2();
    };
    QPainterPath path(start);
    path.cubicTo(control(start, -65 * direction, c), control(end, -115 * direction, c), end);
    path.cubicTo(control(end, -115 * direction, c + g), control(start, -65 * direction, c + g), start);
    item->setPath(path);
    tieItems.append(item);
}

void NBarSlot::updateTies(NLineSlot *prevslot, NLineSlot *nextslot)
{
    // Curves of the last update are reshaped rather than made anew: a full
    // layout updates every chord's ties on each pass.
    spareItems = QList<QGraphicsItem *>(tieItems.cbegin(), tieItems.cend());
    tieItems.clear();
    const auto dropUnused = qScopeGuard([this] { dropSpares(); });
    NBar *ownBar = bar();
    NLineSlot *column = ownBar ? ownBar->lineSlot() : nullptr;
    if (!column || noteCount == 0 || voice < 0 || voice >= ownBar->voices.size())
        return;
    const int top = ownBar->topLevel;
    const int staff = column->bars.indexOf(ownBar);
    const QList<NBarSlot *> &ownVoice = ownBar->voices.at(voice);
    const int index = voiceIndex();
    const bool severalVoices = barHasSeveralVoices();

    const QList<int> tied = tiedLevelsOf(this);
    if (!tied.isEmpty()) {
        const float shift = hasFlippedHeads || !isStemUp() ? headWidth() : 0.0f;
        const float base = float(stemLine.x1()) + float(dotCount) * 6.25f + shift;

        NBarSlot *next = nullptr;
        if (index >= 0 && index + 1 < ownVoice.size()) {
            next = ownVoice.at(index + 1);
        } else if (nextslot && nextslot->line() && nextslot->line() == column->line()) {
            NBar *nextBar = nextslot->bars.value(staff);
            if (nextBar && voice < nextBar->voices.size() && !nextBar->voices.at(voice).isEmpty())
                next = nextBar->voices.at(voice).first();
        }
        float end;
        if (next) {
            QGraphicsItem *target = next->leadingCluster && next->hasAccidentals
                                        ? static_cast<QGraphicsItem *>(next->leadingCluster)
                                        : next;
            end = float(mapFromItem(target, QPointF(0, 0)).x()) - 1.5f;
        } else {
            end = float(mapFromItem(ownBar, QPointF(ownBar->width, 0)).x());
        }

        for (int k = 0; k < tied.size(); ++k) {
            const int level = tied.at(k);
            const int d = tieDirectionFor(this, tied.size(), k + 1, voice);
            float start = base + 1.5f;
            float stop = end;
            if (severalVoices && d < 0)
                start = base + 3;
            if (severalVoices && d > 0)
                stop -= 1.5f;
            const float y = tieY(top, level, d, hasFlippedHeads);
            addTieCurve(QPointF(start, y), QPointF(stop, y), float(d));
        }
    }

    // The second half of a tie that left the last chord of the previous line.
    if (index != 0 || !prevslot || !prevslot->line() || !column->line() || prevslot->line() == column->line())
        return;
    NBar *previousBar = prevslot->bars.value(staff);
    if (!previousBar || voice >= previousBar->voices.size() || previousBar->voices.at(voice).isEmpty())
        return;
    NBarSlot *from = previousBar->voices.at(voice).last();
    const QList<int> incoming = tiedLevelsOf(from);
    if (incoming.isEmpty())
        return;
    const float start = float(mapFromItem(ownBar, QPointF(ownBar->leadingWidth(false), 0)).x()) - 5;
    const float end =
        leadingCluster && hasAccidentals ? float(mapFromItem(leadingCluster, QPointF(0, 0)).x()) : 0;
    for (int k = 0; k < incoming.size(); ++k) {
        const int level = incoming.at(k);
        const int d = tieDirectionFor(from, incoming.size(), k + 1, voice);
        const float y = tieY(top, level, d, from->hasFlippedHeads);
        addTieCurve(QPointF(start, y), QPointF(end, y), float(d));
    }
}

} // namespace NObjects
