// Text placement: the floating texts on their bars and chords, clear of
// what stands there, of each other and of the printed titles; and the first
// line clear of the titles.
#include <QHash>
#include <QSet>
#include <cmath>

#include "kit/rectgrid.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

// Room between two texts that come to stand side by side: three quarters
// of a staff space at staff scale 1 (the step it widens is measured on the
// scene and taken in page units).
constexpr qreal textGap = 0.75 * NPaper::staffSpace;

// The scene y of the highest of what the bars of the anchor's staff on its
// line hold over the staff, among those under the span; infinite under
// none.
qreal contentTopUnder(const QRectF &span, NBar *anchor)
{
    NLineSlot *anchorColumn = anchor->lineSlot();
    NLine *line = anchorColumn ? anchorColumn->line() : nullptr;
    const int staff = anchorColumn ? anchorColumn->bars.indexOf(anchor) : -1;
    qreal top = qInf();
    if (!line || staff < 0)
        return top;
    for (NLineSlot *column : qAsConst(line->lineSlots)) {
        NBar *bar = column->bars.value(staff);
        if (!bar)
            continue;
        const QRectF box = bar->sceneBoundingRect();
        if (box.right() <= span.left() || box.left() >= span.right())
            continue;
        top = qMin(top, bar->mapToScene(QPointF(0, bar->contentTopOverStaff(true))).y());
    }
    return top;
}

// Raises a text above everything the bars under it hold over the staff;
// true when it moved.
bool standAboveStaff(NSyllable *text, NBar *anchor)
{
    const QRectF own = text->sceneBoundingRect();
    const qreal top = contentTopUnder(own, anchor);
    if (top >= own.bottom() - 0.01)
        return false;
    text->moveBy(0, top - own.bottom());
    return true;
}

// Puts a row of texts above a staff on one line, as high as its highest
// text has to stand.
void alignRow(const QList<NSyllable *> &row, NBar *anchor)
{
    qreal bottom = qInf();
    for (const NSyllable *text : row) {
        const QRectF own = text->sceneBoundingRect();
        bottom = qMin(bottom, qMin(own.bottom(), contentTopUnder(own, anchor)));
    }
    for (NSyllable *text : row)
        text->moveBy(0, bottom - text->sceneBoundingRect().bottom());
}

// Where a text's letters stand on the page, without its margins and the
// rest of its width.
QRectF inkOfText(const NSyllable *text)
{
    return text->mapRectToScene(text->lettersRect());
}

// Slides a row of texts above a staff right along its line, past the title
// texts printed over the first system that it would meet, so that it reads
// apart from them. A row with no room there stays: the line then goes down
// under the titles (NPaper::titleClearance). The row is measured from where
// its line stands without that drop (`drop`, on the scene): the drop the
// lines have now follows where the texts stood before they were placed,
// which an import takes from its file.
void clearTitles(const QList<NSyllable *> &row, const QList<QRectF> &titles, const NLine *line, qreal drop)
{
    QRectF own;
    for (const NSyllable *text : row)
        own |= inkOfText(text);
    own.translate(0, -drop);
    const qreal unit = line->sceneTransform().m11();
    const qreal side = NPaper::titleSideGap * unit;
    const qreal below = NPaper::titleLineGap * unit;
    const qreal end = line->mapToScene(QPointF(line->width, 0)).x();
    qreal shift = 0;
    for (bool moved = true; moved;) {
        moved = false;
        const QRectF reach = own.translated(shift, 0).adjusted(-side, -below, side, below);
        for (const QRectF &title : titles)
            if (reach.intersects(title)) {
                shift = title.right() + side - own.left();
                moved = true;
                break;
            }
    }
    if (own.right() + shift > end)
        return;
    for (NSyllable *text : row)
        text->moveBy(shift, 0);
}

} // namespace

void NPaper::resolveFloatCollisions()
{
    // Texts stand on what the page will show: a layout still waiting (for
    // the beams the window has just made for an import) is done first, or
    // they would stand on the score as it was before it.
    reflowAll(false);
    // What a text may stand on: the tempo marks and the texts on chords,
    // found by where they stand (looking at every item of the scene for
    // each text would grow with the square of a large score). Free texts
    // on chords are among them, and are filed again once placed.
    QVector<QGraphicsItem *> obstacles;
    RectGrid obstacleGrid;
    QHash<const NSyllable *, int> obstacleOfText;
    auto margin = [](const QRectF &box) { return box.adjusted(-1, -1, 1, 1); };
    auto addObstacle = [&](QGraphicsItem *item) {
        obstacleGrid.insert(obstacles.size(), margin(item->sceneBoundingRect()));
        obstacles.append(item);
    };
    if (scene() && !freeTexts.isEmpty()) {
        for (NLine *line : qAsConst(lines))
            for (NLineSlot *column : qAsConst(line->lineSlots)) {
                if (column->tempoMark)
                    addObstacle(column->tempoMark);
                for (NBar *bar : qAsConst(column->bars))
                    for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                        for (NBarSlot *slot : voice)
                            for (QGraphicsItem *child : slot->childItems())
                                if (auto *syllable = qgraphicsitem_cast<NSyllable *>(child)) {
                                    obstacleOfText.insert(syllable, obstacles.size());
                                    addObstacle(syllable);
                                }
            }
    }
    const QSet<const NSyllable *> free(freeTexts.cbegin(), freeTexts.cend());
    // The obstacles that collide with a text, as collidingItems() finds
    // them.
    auto collidingObstacles = [&](NSyllable *text) {
        QVector<QGraphicsItem *> found;
        for (int id : obstacleGrid.intersecting(margin(text->sceneBoundingRect()))) {
            QGraphicsItem *item = obstacles.at(id);
            if (item != text && text->collidesWithItem(item, Qt::IntersectsItemBoundingRect))
                found.append(item);
        }
        return found;
    };

    // The texts placed so far, in their order, by where they stand; and
    // per row of the grid the right end of the rightmost.
    constexpr qreal rowHeight = 128;
    RectGrid placed(rowHeight);
    int placedCount = 0;
    QHash<int, qreal> rowRight;
    // A text that has followed this many others along its line still
    // finds one in its way (hundreds of texts at one place, which only a
    // hostile file holds): it goes past the rightmost of its height at once.
    constexpr int followedOneByOne = 64;
    // The texts above the staff of each bar or chord, which stand in a row.
    QHash<QGraphicsItem *, QList<NSyllable *>> rows;
    for (NSyllable *text : QList<NSyllable *>(freeTexts)) {
        QGraphicsItem *parent = text->parentItem();
        const qreal height = text->boundingRect().height();
        // A text its file places above the staff stands on what the bar
        // holds over its staff, as the others hang under the bar.
        bool above = textsAbove.contains(text);
        qreal x = 0;
        NBar *bar = nullptr;
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(parent)) {
            bar = slot->bar();
            if (!bar)
                continue;
            const float edge = above ? bar->contentTopOverStaff(true) : bar->contentBottom(true);
            text->setPos(0, slot->mapFromItem(bar, QPointF(0, edge)).y() - height);
        } else if ((bar = qgraphicsitem_cast<NBar *>(parent))) {
            if (bar->showClef && bar->keySignature)
                x = bar->mapRectFromItem(bar->keySignature, bar->keySignature->boundingRect()).left();
            NLineSlot *column = bar->lineSlot();
            // A text on a bar with a tempo mark stands over the mark, so
            // over the staff wherever its file places it: it is placed as
            // the texts above are, as the export writes it and an import
            // of that export places it again.
            above = above || (column && column->tempoMark);
            qreal y = (above ? bar->contentTopOverStaff(true) : bar->contentBottom(true)) - height;
            if (column && column->tempoMark)
                y = qMin(y, bar->mapRectFromItem(column->tempoMark, column->tempoMark->boundingRect()).top() -
                                2 - height);
            text->setPos(x, y);
        } else {
            continue;
        }
        // Both rectangles in the parent's coordinates, so that texts on bars
        // and on slots compare alike.
        const qreal ownLeft = text->mapRectToParent(text->boundingRect()).left();
        for (QGraphicsItem *item : collidingObstacles(text)) {
            const bool tempo = qgraphicsitem_cast<NTempo *>(item);
            const bool lyric =
                qgraphicsitem_cast<NSyllable *>(item) && qgraphicsitem_cast<NBarSlot *>(item->parentItem());
            if (!tempo && !lyric)
                continue;
            const QRectF box = parent->mapRectFromItem(item, item->boundingRect());
            if (box.left() < ownLeft || tempo)
                x = qMax(x, box.right());
        }
        text->setPos(x, text->pos().y());
        // A row of lyrics it still stands on lies across its way: it goes
        // below them.
        for (bool moved = !above; moved;) {
            moved = false;
            QVector<QGraphicsItem *> lyrics;
            for (QGraphicsItem *item : collidingObstacles(text)) {
                auto *lyric = qgraphicsitem_cast<NSyllable *>(item);
                if (lyric && !free.contains(lyric))
                    lyrics.append(item);
            }
            // Of several, the first the scene finds.
            if (lyrics.size() > 1) {
                for (QGraphicsItem *item : text->collidingItems(Qt::IntersectsItemBoundingRect))
                    if (lyrics.contains(item)) {
                        lyrics = {item};
                        break;
                    }
            }
            if (!lyrics.isEmpty()) {
                QGraphicsItem *item = lyrics.first();
                text->setPos(x, parent->mapRectFromItem(item, item->boundingRect()).bottom());
                moved = true;
            }
        }
        // Several texts at one place (an import's makam, form and usul
        // words on the first bar) follow one another along the line; one
        // above the staff rises over whatever it passes over.
        int followed = 0;
        for (bool moved = true; moved;) {
            moved = above && standAboveStaff(text, bar);
            const QRectF own = text->sceneBoundingRect();
            const QVector<int> inTheWay = placed.intersecting(own);
            if (inTheWay.isEmpty())
                continue;
            if (++followed <= followedOneByOne) {
                x += placed.rect(inTheWay.first()).right() + textGap - own.left();
            } else {
                qreal right = own.left();
                for (int row = int(std::floor(own.top() / rowHeight));
                     row <= int(std::floor(own.bottom() / rowHeight)); ++row)
                    right = qMax(right, rowRight.value(row, right));
                x += right + textGap - own.left();
            }
            text->setPos(x, text->pos().y());
            moved = true;
        }
        const QRectF own = text->sceneBoundingRect();
        placed.insert(placedCount++, own);
        for (int row = int(std::floor(own.top() / rowHeight));
             row <= int(std::floor(own.bottom() / rowHeight)); ++row)
            rowRight[row] = qMax(rowRight.value(row, own.right()), own.right());
        const auto obstacle = obstacleOfText.constFind(text);
        if (obstacle != obstacleOfText.cend())
            obstacleGrid.insert(*obstacle, margin(own));
        if (above)
            rows[parent].append(text);
    }
    textsAbove.clear();
    // A row stands on one line, as high as its highest text had to go,
    // clear of the titles.
    QList<QRectF> titles;
    for (const NSyllable *title : printedTitles())
        titles << inkOfText(title);
    const qreal drop = mapToScene(QPointF(0, titleDrop)).y() - mapToScene(QPointF(0, 0)).y();
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        NBar *bar = qgraphicsitem_cast<NBar *>(row.key());
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(row.key()))
            bar = slot->bar();
        NLineSlot *column = bar ? bar->lineSlot() : nullptr;
        if (!column || !column->line())
            continue;
        alignRow(*row, bar);
        clearTitles(*row, titles, column->line(), drop);
        alignRow(*row, bar);
    }
    // The first line goes down under the titles where a row still meets
    // them, before anything draws the page.
    repositionLines(UpdateImmediate);
}

float NPaper::titleClearance(const NLine *line, float top) const
{
    QList<QRectF> titles;
    for (const NSyllable *title : printedTitles())
        titles << mapRectFromItem(title, title->lettersRect());
    if (titles.isEmpty())
        return 0;
    // What stands over the first staff, in the page's coordinates with the
    // line's top at `top`.
    const QPointF at(leftMargin, top);
    QList<QRectF> header;
    auto add = [&](const QGraphicsItem *item, const QRectF &box) {
        header << line->mapRectFromItem(item, box).translated(at);
    };
    for (const NLineSlot *column : line->lineSlots) {
        if (column->tempoMark)
            add(column->tempoMark, column->tempoMark->boundingRect());
        if (const NBar *bar = column->bars.value(0))
            add(bar, QRectF(0, bar->contentTopOverStaff(true), bar->boundingRect().width(), 0));
    }
    for (const NSyllable *text : freeTexts) {
        const NBar *bar = qgraphicsitem_cast<const NBar *>(text->parentItem());
        if (const auto *slot = qgraphicsitem_cast<const NBarSlot *>(text->parentItem()))
            bar = slot->bar();
        const NLineSlot *column = bar ? bar->lineSlot() : nullptr;
        if (column && column->line() == line && text->isVisible())
            add(text, text->lettersRect());
    }
    float drop = 0;
    for (const QRectF &item : qAsConst(header))
        for (const QRectF &title : qAsConst(titles))
            if (item.left() < title.right() + titleSideGap && item.right() > title.left() - titleSideGap)
                drop = qMax(drop, float(title.bottom() + titleLineGap - item.top()));
    return drop;
}

} // namespace NObjects
