/*
 * Looks for things in a laid-out score that touch or overlap, and describes each finding as a line
 * of text. Bounding boxes serve as a quick first test; most checks then paint the two items into
 * small images of the same area and compare their pixels. inScore() gathers the chords once and
 * runs the checks that need no gap from the caller, while leadingItemsTooClose() and
 * headerTextsTooClose() are called on their own with one. Findings have the form "kind: details",
 * and summary() groups them by the part before the colon.
 */
#include "common/collisions.h"

#include <QGraphicsSimpleTextItem>
#include <QGraphicsSvgItem>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/ntimesig.h"
#include "score/qcolorgraphicssvgitem.h"

using namespace NObjects;

namespace Collisions {

namespace {

constexpr qreal pixelsPerUnit = 16;
// A rest whose ink comes within a quarter of a space of a head touches it
// to the eye, even where the two do not meet.
constexpr qreal restTouch = 2;
// Texts closer than this touch to the eye.
constexpr qreal textTouch = 2;
// So do the digits of a time signature (a quarter of a space).
constexpr qreal digitTouch = 2;
// The check's raster rounds an edge by up to this much.
constexpr qreal rasterStep = 1 / pixelsPerUnit;

// The item's own painting (not its children) as coverage over an area of
// the scene.
QImage coverage(const QGraphicsItem *item, const QRectF &area)
{
    // Sizes are rounded up so that a partly covered last pixel is kept: a width of 2.1 units gives
    // 34 pixels.
    QImage image(qCeil(area.width() * pixelsPerUnit), qCeil(area.height() * pixelsPerUnit),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.translate(-area.topLeft());
    // Combined with the transform set up above, this takes the item's coordinates to the scene
    // first, then to the area's corner, then to pixels. Without the combine flag it would replace
    // the scale and the shift.
    painter.setTransform(item->sceneTransform(), true);
    QStyleOptionGraphicsItem option;
    // paint() is not const in Qt, hence the cast.
    const_cast<QGraphicsItem *>(item)->paint(&painter, &option, nullptr);
    return image;
}

// Forms the details of a finding. restsOverHeads() also relies on equal slots giving equal text
// when it drops duplicates.
QString where(const NBarSlot *slot)
{
    const QPointF at = slot->scenePos();
    return QStringLiteral("voice %1, value %2 at (%3, %4)")
        .arg(slot->voice)
        .arg(slot->slotValue)
        .arg(at.x(), 0, 'f', 1)
        .arg(at.y(), 0, 'f', 1);
}

QList<const QGraphicsItem *> headsOf(const NBarSlot *slot)
{
    QList<const QGraphicsItem *> heads;
    // A rest has no notes and so yields an empty list, which makes it drop out of the head checks.
    for (const NNote *note : slot->notes)
        if (note && note->glyph)
            heads << note->glyph;
    return heads;
}

// The heads of a chord and the accidentals of the cluster in front of it.
QList<const QGraphicsItem *> inkOf(const NBarSlot *slot)
{
    QList<const QGraphicsItem *> items = headsOf(slot);
    if (slot->leadingCluster && slot->leadingCluster->isVisible())
        for (const NAccidentalCluster::Glyph &glyph : slot->leadingCluster->glyphs)
            if (glyph.first)
                items << glyph.first;
    return items;
}

// The box test comes first because inksWithin() paints both items, which is far more costly. An
// empty list on either side gives false.
bool anyOverlap(const QList<const QGraphicsItem *> &a, const QList<const QGraphicsItem *> &b, qreal margin)
{
    for (const QGraphicsItem *x : a)
        for (const QGraphicsItem *y : b)
            if (x->sceneBoundingRect()
                    .adjusted(-margin, -margin, margin, margin)
                    .intersects(y->sceneBoundingRect()) &&
                inksWithin(x, y, margin))
                return true;
    return false;
}

// Where each chord of a bar starts, in whole notes from the bar's start;
// a grace chord starts with the chord it leads to.
QHash<const NBarSlot *, float> onsetsOf(const NBar *bar)
{
    // For a quarter, a grace chord and a quarter, the onsets are 0, 0.25 and 0.25: the grace chord
    // is entered but does not advance the time.
    QHash<const NBarSlot *, float> onsets;
    for (const QList<NBarSlot *> &voice : bar->voices) {
        float time = 0;
        for (const NBarSlot *slot : voice) {
            onsets.insert(slot, time);
            if (!slot->grace)
                time += slot->length();
        }
    }
    return onsets;
}

} // namespace

// True when some ink of one item lies within the margin, in scene units, of ink of the other. Both
// items are painted over the same area, so equal pixel positions mean equal places in the scene;
// the second item's ink is then thickened and the first's is looked up in it.
bool inksWithin(const QGraphicsItem *a, const QGraphicsItem *b, qreal margin)
{
    if (!a->isVisible() || !b->isVisible())
        return false;
    // The part of the first item's box that can be near the second, widened once more so that the
    // second item's ink just outside it is still painted.
    const QRectF area =
        (a->sceneBoundingRect() & b->sceneBoundingRect().adjusted(-margin, -margin, margin, margin))
            .adjusted(-margin, -margin, margin, margin);
    // The widening alone adds twice the margin to each side, so a size no larger than that means
    // the boxes had nothing in common. It also keeps images of no size from being made.
    if (area.width() <= 2 * margin || area.height() <= 2 * margin)
        return false;
    const QImage first = coverage(a, area);
    const QImage second = coverage(b, area);
    const int w = first.width(), h = first.height();
    auto inked = [](const QImage &image, int x, int y) {
        // A pixel counts as ink from about half coverage, which leaves out the faint fringe of
        // antialiasing.
        return qAlpha(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]) >= 128;
    };
    // The second item's ink grown by the margin, a square of pixels: along
    // the rows, then down the columns, each through running counts.
    const int r = qCeil(margin * pixelsPerUnit);
    QVector<bool> rows(w * h), grown(w * h);
    // count[i] holds how many pixels before i are inked. Entry 0 is never written and stays 0, so
    // the buffer can serve every row and column.
    QVector<int> count(qMax(w, h) + 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            count[x + 1] = count[x] + (inked(second, x, y) ? 1 : 0);
        // The window from x - r to x + r holds ink if the count rises across it. With r = 1 and
        // ink only at 3, x = 2 and x = 4 are set, but at x = 5 both counts are 1 and it stays
        // clear. The cost does not grow with r.
        for (int x = 0; x < w; ++x)
            rows[y * w + x] = count[qMin(w, x + r + 1)] > count[qMax(0, x - r)];
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            count[y + 1] = count[y] + (rows[y * w + x] ? 1 : 0);
        // Run over the widened rows rather than the ink itself, which makes the grown shape a
        // square and not a cross.
        for (int y = 0; y < h; ++y)
            grown[y * w + x] = count[qMin(h, y + r + 1)] > count[qMax(0, y - r)];
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (grown[y * w + x] && inked(first, x, y))
                return true;
    return false;
}

// With no margin nothing is grown, so the two items must ink the same pixel.
bool inksOverlap(const QGraphicsItem *a, const QGraphicsItem *b)
{
    return inksWithin(a, b, 0);
}

// The box of what is really painted, in scene coordinates, which can be tighter than the item's
// bounding rectangle. Unlike inksWithin() it does not look at visibility, so callers pick visible
// items themselves.
QRectF inkBox(const QGraphicsItem *item)
{
    // One unit of room on each side catches ink that spills slightly over the bounding rectangle.
    const QRectF area = item->sceneBoundingRect().adjusted(-1, -1, 1, 1);
    const QImage image = coverage(item, area);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) >= 128)
                ink |= QRect(x, y, 1, 1);
    }
    if (ink.isEmpty())
        return QRectF();
    // QRect's width counts both end pixels, so ink on columns 16 to 47 is 32 pixels wide and gives
    // a box 2 units wide, starting 1 unit into the area.
    return QRectF(area.left() + ink.left() / pixelsPerUnit, area.top() + ink.top() / pixelsPerUnit,
                  ink.width() / pixelsPerUnit, ink.height() / pixelsPerUnit);
}

// Splits the glyphs into the upper and the lower number. 12/8 has three glyphs: the first two go
// to row 0, the last to row 1. The result is empty when the glyphs do not match the digits, so
// callers can simply loop over it.
QList<QList<const QGraphicsItem *>> timeSignatureRows(const NTimeSig *signature)
{
    const QList<QGraphicsSvgItem *> &glyphs = signature->glyphItems();
    // One glyph per character of each row; the symbols of common and cut
    // time stand alone.
    const int upper = signature->beatNumber().size();
    if (signature->beatNumber() == QLatin1String("0") ||
        glyphs.size() != upper + signature->beatValue().size())
        return {};
    QList<QList<const QGraphicsItem *>> rows{{}, {}};
    for (int i = 0; i < glyphs.size(); ++i)
        rows[i < upper ? 0 : 1] << glyphs.at(i);
    return rows;
}

// Each bar is expected to have a time signature item; its visibility tells whether it is printed.
QList<const NTimeSig *> shownTimeSignatures(NPaper *paper)
{
    QList<const NTimeSig *> shown;
    for (const NLine *line : qAsConst(paper->lines))
        for (const NLineSlot *column : line->lineSlots)
            for (const NBar *bar : column->bars)
                if (bar->timeSig->isVisible())
                    shown << bar->timeSig;
    return shown;
}

QStringList timeDigitsTouching(NPaper *paper)
{
    // The limit is scaled from the paper's units to the scene's, then eased by one raster step so
    // that rounding alone is not reported. At scale 1 it is 2 - 0.0625 = 1.9375.
    const qreal margin = digitTouch * paper->sceneTransform().m11() - rasterStep;
    QStringList found;
    for (const NTimeSig *signature : shownTimeSignatures(paper))
        for (const QList<const QGraphicsItem *> &row : timeSignatureRows(signature))
            for (int i = 1; i < row.size(); ++i)
                if (inkBox(row.at(i)).left() - inkBox(row.at(i - 1)).right() < margin) {
                    const QPointF at = signature->scenePos();
                    found << QStringLiteral("time signature digits touching: %1/%2 at (%3, %4)")
                                 .arg(signature->beatNumber(), signature->beatValue())
                                 .arg(at.x(), 0, 'f', 1)
                                 .arg(at.y(), 0, 'f', 1);
                }
    return found;
}

// Looks at the first column of each line, where a clef, a time signature and an opening repeat can
// stand side by side. The gap is in the paper's units.
QStringList leadingItemsTooClose(NPaper *paper, qreal gap)
{
    const qreal margin = gap * paper->sceneTransform().m11() - rasterStep;
    QStringList found;
    for (const NLine *line : qAsConst(paper->lines)) {
        // value(0) gives null for a line without columns, and the loop below then runs over an
        // empty list.
        const NLineSlot *column = line->lineSlots.value(0);
        for (const NBar *bar : column ? column->bars : QList<NBar *>()) {
            const QGraphicsItem *clef = bar->clef->isVisible() ? bar->clef->glyph : nullptr;
            QList<const QGraphicsItem *> signature;
            if (bar->timeSig->isVisible())
                for (const QGraphicsItem *glyph : bar->timeSig->glyphItems())
                    signature << glyph;
            const QPointF at = bar->scenePos();
            const QString where =
                QStringLiteral(" at (%1, %2)").arg(at.x(), 0, 'f', 1).arg(at.y(), 0, 'f', 1);
            if (clef && anyOverlap({clef}, signature, margin))
                found << QStringLiteral("clef and time signature too close:") + where;
            if (bar->openingBarLine != BarLineRepeat)
                continue;
            // The thick line's left edge, as the bar paints it.
            const qreal thick = bar->mapToScene(QPointF(bar->repeatStartX - 0.625, 0)).x();
            // Minus infinity stands for nothing before the repeat: the distance then becomes
            // infinite and is never below the margin.
            qreal lead = clef ? inkBox(clef).right() : -qInf();
            for (const QGraphicsItem *glyph : qAsConst(signature))
                lead = qMax(lead, inkBox(glyph).right());
            if (thick - lead < margin)
                found << QStringLiteral("opening repeat too close to the items before it:") + where;
        }
    }
    return found;
}

// Compares the flags of a chord with the heads of that same chord; other chords are left to other
// checks.
QStringList flagsOverHeads(const QList<NBarSlot *> &slotList)
{
    QStringList found;
    for (const NBarSlot *slot : slotList)
        for (const QGraphicsItem *flag : slot->glyphItems)
            for (const QGraphicsItem *head : headsOf(slot))
                if (inksOverlap(flag, head)) {
                    found << QStringLiteral("flag over a head: ") + where(slot);
                    // One finding per flag is enough, however many heads it covers.
                    break;
                }
    return found;
}

QStringList restsOverHeads(const QList<NBarSlot *> &slotList)
{
    QStringList found;
    for (const NBarSlot *rest : slotList) {
        // A hidden rest (another voice sounds there) covers nothing.
        if (!rest->notes.isEmpty() || !rest->restVisible)
            continue;
        // Only chords listed as coincident with the rest are tested, and the rest itself may be
        // among them.
        for (const NBarSlot *other : rest->coincidents) {
            if (!other || other == rest)
                continue;
            for (const QGraphicsItem *piece : rest->restItems)
                for (const QGraphicsItem *head : headsOf(other))
                    if (inksWithin(piece, head, restTouch))
                        found << QStringLiteral("rest on a head of voice %1: ").arg(other->voice) +
                                     where(rest);
        }
    }
    // Several pieces or heads of one clash produce the same text, which would inflate the counts
    // in summary().
    found.removeDuplicates();
    return found;
}

// Works on bounding boxes alone, so names can be reported although their letters do not meet. The
// line number in the message counts from 1.
QStringList namesOverNames(NPaper *paper)
{
    QStringList found;
    for (int l = 0; l < paper->lines.size(); ++l) {
        const QList<QGraphicsSimpleTextItem *> &names = paper->lines.at(l)->staffNames;
        for (int i = 0; i < names.size(); ++i)
            for (int k = i + 1; k < names.size(); ++k)
                if (names.at(i)->sceneBoundingRect().intersects(names.at(k)->sceneBoundingRect()))
                    found << QStringLiteral("names over names: line %1, \"%2\" over \"%3\"")
                                 .arg(l + 1)
                                 .arg(names.at(i)->text(), names.at(k)->text());
    }
    return found;
}

QStringList headsOverHeads(const QList<NBarSlot *> &slotList)
{
    QStringList found;
    // Filled once per bar, as the onsets of a whole bar are computed together.
    QHash<const NBar *, QHash<const NBarSlot *, float>> onsets;
    for (int i = 0; i < slotList.size(); ++i) {
        const NBarSlot *a = slotList.at(i);
        const NBar *bar = a->bar();
        if (!bar)
            continue;
        if (!onsets.contains(bar))
            onsets.insert(bar, onsetsOf(bar));
        const QList<const QGraphicsItem *> inkA = inkOf(a);
        for (int k = i + 1; k < slotList.size(); ++k) {
            const NBarSlot *b = slotList.at(k);
            if (b->bar() != bar)
                continue;
            // Onsets are sums of floats, so tuplet lengths may not add up exactly; the tolerance
            // still treats them as equal.
            const bool together = a->voice != b->voice && !a->grace && !b->grace &&
                                  qAbs(onsets[bar].value(a) - onsets[bar].value(b)) < 0.0001f;
            if (!together && anyOverlap(inkA, inkOf(b), 0))
                found << QStringLiteral("heads over heads: ") + where(a) + QStringLiteral(" and ") + where(b);
        }
    }
    return found;
}

// Unlike the heads, syllables are compared across bars, since a word can run over a bar line.
QStringList syllablesOverSyllables(const QList<NBarSlot *> &slotList)
{
    QStringList found;
    for (int i = 0; i < slotList.size(); ++i) {
        const NBarSlot *a = slotList.at(i);
        for (int k = i + 1; k < slotList.size(); ++k) {
            const NBarSlot *b = slotList.at(k);
            // Only the verses that both chords have are compared, each with the same verse of the
            // other.
            for (int verse = 0; verse < qMin(a->syllables.size(), b->syllables.size()); ++verse) {
                const NSyllable *x = a->syllables.at(verse);
                const NSyllable *y = b->syllables.at(verse);
                // One verse of one staff lies on one baseline.
                const qreal space = qMin(x->spaceWidth(), y->spaceWidth()) * x->sceneTransform().m11();
                // Centres more than one unit apart in height mean another staff or line. Otherwise
                // the gap must be at least the narrower of the two word spaces, less the raster
                // step.
                if (qAbs(x->sceneBoundingRect().center().y() - y->sceneBoundingRect().center().y()) > 1 ||
                    !anyOverlap({x}, {y}, space - rasterStep))
                    continue;
                found << QStringLiteral("syllables over syllables: \"%1\" and \"%2\" at %3")
                             .arg(x->toPlainText(), y->toPlainText(), where(a));
            }
        }
    }
    return found;
}

// Compares the titles, the tempo marks of the first line and the free texts hung on that line. The
// caller's gap applies when a title is involved. Without a first line the result is empty, even if
// there are titles.
QStringList headerTextsTooClose(NPaper *paper, qreal gap)
{
    struct HeaderText
    {
        QString name;
        QList<const QGraphicsItem *> ink;
        const QGraphicsItem *row; // the bar or chord a text hangs on; null for others
        bool title;
    };
    QList<HeaderText> texts;
    for (const NSyllable *title : paper->printedTitles())
        texts.append({title->toPlainText(), {title}, nullptr, true});
    const NLine *first = paper->lines.value(0);
    if (!first)
        return {};
    for (const NLineSlot *column : first->lineSlots)
        if (column->tempoMark) {
            HeaderText tempo{QStringLiteral("tempo mark"), {}, nullptr, false};
            // The mark's pieces are listed one by one because coverage() paints an item without
            // its children.
            for (const QGraphicsItem *piece : column->tempoMark->childItems())
                tempo.ink << piece;
            texts.append(tempo);
        }
    for (const NSyllable *text : qAsConst(paper->freeTexts)) {
        // A free text can hang on a bar or on a chord; for a chord, its bar is used to find the
        // line.
        const NBar *bar = qgraphicsitem_cast<const NBar *>(text->parentItem());
        if (const auto *slot = qgraphicsitem_cast<const NBarSlot *>(text->parentItem()))
            bar = slot->bar();
        if (bar && bar->lineSlot() && bar->lineSlot()->line() == first)
            texts.append({text->toPlainText(), {text}, text->parentItem(), false});
    }
    QStringList found;
    for (int i = 0; i < texts.size(); ++i)
        for (int k = i + 1; k < texts.size(); ++k) {
            const HeaderText &a = texts.at(i);
            const HeaderText &b = texts.at(k);
            // Texts hung on the same bar or chord are not compared with each other. Titles and
            // tempo marks have no row, so this never skips them.
            if (a.row && a.row == b.row)
                continue;
            // With a gap of 8 at scale 1, a title must keep 8 units from a tempo mark, while two
            // free texts need only 2, both less the raster step.
            const qreal margin = (a.title || b.title ? gap : textTouch) * paper->sceneTransform().m11();
            if (anyOverlap(a.ink, b.ink, margin - rasterStep))
                found << QStringLiteral("header texts too close: \"%1\" and \"%2\"").arg(a.name, b.name);
        }
    return found;
}

// Lists the chords and rests by line, column, bar and voice, so the voices of a bar follow one
// another and are not mixed by time.
QList<NBarSlot *> allSlots(NPaper *paper)
{
    QList<NBarSlot *> slotList;
    for (const NLine *line : qAsConst(paper->lines))
        for (const NLineSlot *column : line->lineSlots)
            for (const NBar *bar : column->bars)
                for (const QList<NBarSlot *> &voice : bar->voices)
                    slotList += voice;
    return slotList;
}

QStringList inScore(NPaper *paper)
{
    const QList<NBarSlot *> slotList = allSlots(paper);
    return flagsOverHeads(slotList) + restsOverHeads(slotList) + namesOverNames(paper) +
           headsOverHeads(slotList) + syllablesOverSyllables(slotList) + timeDigitsTouching(paper);
}

// Gives one line per kind, sorted by kind, with the count and the first finding in full. Three
// findings that start with "flag over a head:" become "3 x flag over a head, first ...". No
// findings give an empty string.
QString summary(const QStringList &findings)
{
    QMap<QString, QStringList> byKind;
    // The text before the first colon is the key, so a new message must keep its varying details
    // after the colon. Rest findings name the voice before it and are therefore counted per voice.
    for (const QString &finding : findings)
        byKind[finding.section(QLatin1Char(':'), 0, 0)] << finding;
    QStringList lines;
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        lines << QStringLiteral("%1 x %2, first %3").arg(it.value().size()).arg(it.key(), it.value().first());
    return lines.join(QLatin1Char('\n'));
}

} // namespace Collisions
