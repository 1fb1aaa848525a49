/*
 * Paints the archive's column headers and fits section widths to their titles. titleFont serves
 * both measuring and painting, so the widths fitTitles works out match the text paintSection
 * draws. The sort indicator section matters to both, as its title needs room for the arrow.
 */
#include "archive/myheaderview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

MyHeaderView::MyHeaderView(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
    // A header view built by hand starts neither clickable nor movable, unlike the one a table
    // view makes for itself.
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    setSectionsMovable(true);
}

QFont MyHeaderView::titleFont()
{
    QFont font;
    font.setWeight(75);
    font.setPixelSize(10);
    return font;
}

int MyHeaderView::titleWidth(int logicalIndex) const
{
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The title's inset on the left and as much room on the right; the
    // arrow stands 7 pixels after the title and is 8 wide.
    const int arrow = logicalIndex == sortIndicatorSection() ? 7 + 8 : 0;
    // A title 40 pixels wide needs 48, or 63 while its section is the sorted one.
    return QFontMetrics(titleFont()).horizontalAdvance(title) + 8 + arrow;
}

// Widens sections narrower than their titles, then takes any excess over the available width from
// one section, the giver. A negative giver means that none gives way.
void MyHeaderView::fitTitles(int giver, int available)
{
    int total = 0;
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const int needed = titleWidth(section);
        // A stretching last section takes what is left: it only needs its title.
        if (stretchLastSection() && section == count() - 1) {
            total += needed;
            continue;
        }
        if (sectionSize(section) < needed)
            resizeSection(section, needed);
        // Read after the resize, so the total holds the widened size.
        total += sectionSize(section);
    }
    // With 500 available, a total of 540 and a giver of 200, the giver shrinks to 160, but not
    // below its own title's width.
    if (giver >= 0 && total > available)
        resizeSection(giver, qMax(titleWidth(giver), sectionSize(giver) - (total - available)));
}

void MyHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, m_background);
    painter->setPen(m_text);
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QFont font = titleFont();
    painter->setFont(font);
    painter->drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    const int width = QFontMetrics(font).horizontalAdvance(title);
    if (logicalIndex == sortIndicatorSection()) {
        QPixmap arrow(16, 16);
        arrow.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is drawn, since a pixmap should
            // not be used as a source while it is being painted on.
            QPainter tint(&arrow);
            QSvgRenderer(sortIndicatorOrder() == Qt::DescendingOrder
                             ? QStringLiteral(":/orderSign/svg/sort-descending.svg")
                             : QStringLiteral(":/orderSign/svg/sort-ascending.svg"))
                .render(&tint);
            // SourceIn keeps the arrow's shape and replaces its colour with the grey filled next.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(arrow.rect(), QColor(110, 110, 110));
        }
        // The 16 pixel pixmap is scaled into an 8 pixel square.
        painter->drawPixmap(QRect(rect.left() + width + 7, rect.top() + 7, 8, 8), arrow);
    }
    painter->restore();
    painter->save();
    painter->setPen(QColor(210, 210, 210));
    painter->drawLine(rect.left(), rect.bottom() - 1, rect.right(), rect.bottom() - 1);
    painter->setPen(QColor(100, 100, 100));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (logicalIndex + 1 != count())
        painter->drawLine(rect.right(), rect.bottom() - 4, rect.right(), rect.top() + 4);
    painter->restore();
}
