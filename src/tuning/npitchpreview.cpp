/*
 * Lists a tuning's levels as rows and lets the user pick one. Each change to the levels or the
 * selection goes through relayout, which derives the row range, the height and the clef position
 * that painting and hit testing then share. A click is turned back into a level with the same row
 * arithmetic and announced by a signal.
 */
#include "tuning/npitchpreview.h"

#include <QColor>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <cmath>

namespace {
constexpr float rowHeight = 20;
constexpr float numberWidth = 45;
} // namespace

NPitchPreview::NPitchPreview() : QObject(), QGraphicsItem(nullptr)
{
    clef = new QGraphicsSvgItem(QStringLiteral(":/clefs/svg/cleftreble.svg"), this);
    clef->setScale(0.45);
    clef->setOpacity(0.3);
    clef->setCacheMode(QGraphicsItem::NoCache);
    // Measured after scaling and in this item's coordinates, because paint places the end of the
    // staff lines, the scale marker and the frequency text by it.
    clefWidth = float(mapRectFromItem(clef, clef->boundingRect()).width());
    relayout();
}

void NPitchPreview::setLevels(const QMap<int, float> &newLevels)
{
    // A new set of levels drops the selection, whereas changing a single frequency keeps it.
    hasSelection = false;
    levels = newLevels;
    relayout();
}

void NPitchPreview::setLevelFrequency(int level, float hz)
{
    levels.insert(level, hz);
    relayout();
}

void NPitchPreview::relayout()
{
    if (levels.isEmpty()) {
        minLevel = maxLevel = 0;
        height = 0;
        clef->hide();
    } else {
        // Level 0 is taken in even when the scale lies wholly above or below it. Levels 3 to 7
        // give rows 0 to 7, so the height is 8 * 20 = 160.
        minLevel = qMin(levels.firstKey(), 0);
        maxLevel = qMax(levels.lastKey(), 0);
        clef->setPos(numberWidth, (maxLevel - 2) * rowHeight - 173);
        clef->show();
        height = (maxLevel - minLevel + 1) * rowHeight;
    }
    prepareGeometryChange();
    update();
    // The scene rectangle follows the item, so it grows and shrinks with the number of rows.
    if (scene())
        scene()->setSceneRect(mapRectToScene(boundingRect()));
}

QRectF NPitchPreview::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void NPitchPreview::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (levels.isEmpty())
        return;
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(13);
    painter->setFont(font);
    const int first = levels.firstKey();
    const int last = levels.lastKey();
    for (int i = minLevel; i <= maxLevel; ++i) {
        const float y = (maxLevel - i) * rowHeight;
        const bool isSelected = hasSelection && i == selectedLevel;
        // The five staff lines run through the middle of their rows, and only across the clef's
        // width.
        if (i == 0 || i == 2 || i == 4 || i == 6 || i == 8) {
            painter->setPen(QPen(Qt::black));
            painter->drawLine(QPointF(numberWidth, y + 10), QPointF(numberWidth + clefWidth, y + 10));
        }
        painter->setPen(Qt::NoPen);
        const QColor row = isSelected ? QColor(10, 90, 250, 180) : QColor(0, 0, 0, i % 2 == 0 ? 50 : 20);
        painter->setBrush(row);
        painter->drawRect(QRectF(numberWidth, y, width - numberWidth, rowHeight));
        // This bar marks the rows between the scale's first and last level, which sets them apart
        // from rows added just to reach level 0.
        if (i >= first && i <= last) {
            painter->setBrush(QColor(0, 0, 0, 130));
            painter->drawRect(QRectF(numberWidth + clefWidth, y, 3, rowHeight));
        }
        painter->setBrush(QColor(0, 0, 0, 7));
        painter->drawRect(QRectF(0, y, numberWidth, rowHeight));
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawText(QRectF(0, y, 42, rowHeight), Qt::AlignRight | Qt::AlignVCenter, QString::number(i));
        if (levels.contains(i)) {
            painter->setPen(isSelected ? Qt::white : Qt::black);
            painter->drawText(QRectF(54 + clefWidth, y, width - 54 - clefWidth, rowHeight),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              QString::number(double(levels.value(i)), 'f', 6) + QStringLiteral(" Hz"));
        }
    }
}

void NPitchPreview::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void NPitchPreview::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (levels.isEmpty())
        return;
    // The factor 0.05 is one over the row height. With maxLevel 8, a click at y 45 gives
    // floor(2.25) = 2 and so level 6, the row painted from 40 to 60.
    const int level = maxLevel - int(std::floor(0.05 * event->pos().y()));
    if (level < levels.firstKey() || level > levels.lastKey())
        return;
    // The selection is stored and laid out before the signal goes out, so a receiver already finds
    // the new state here.
    selectedLevel = level;
    hasSelection = true;
    relayout();
    emit selected(level);
}
