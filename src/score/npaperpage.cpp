// The page item: painting, title placement, page layout, metadata and
// printing mode.
#include <QGraphicsView>
#include <QPainter>
#include <algorithm>

#include "score/items/nbarslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

QRectF NPaper::boundingRect() const
{
    // The margin of 15 holds the shadow: its widest pen is 28 across, of which 14 lie outside the
    // paper. A wider shadow in paint() needs a larger margin here, or traces of it stay on the
    // screen.
    return QRectF(-15, -15, paperWidth + 30, paperHeight + 30);
}

void NPaper::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    const QRectF paper(0, 0, paperWidth, paperHeight);
    if (!printing) {
        if (pageShadow) {
            painter->setBrush(Qt::NoBrush);
            // Strokes go from wide and faint to narrow and dark, with an alpha from 0 at w = 14 to
            // 10 at w = 0. They overlap, so the shadow deepens towards the edge of the paper.
            for (int w = 14; w >= 0; --w) {
                QPen pen(QColor(0, 0, 0, int((15 - w) * 2.0 / 3.0)));
                pen.setWidth(2 * w);
                painter->setPen(pen);
                painter->drawRoundedRect(paper, 3, 3, Qt::AbsoluteSize);
            }
        }
        // The sheet is filled after the shadow, covering the half of each stroke that falls inside
        // it.
        painter->setPen(Qt::NoPen);
        painter->setBrush(paperColor);
        painter->drawRect(paper);
        QPen dotted(QColor(0, 0, 0, 100));
        dotted.setStyle(Qt::DotLine);
        dotted.setWidth(2);
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        // The separators start at page 2, since the first page has no edge above it: three pages
        // of height 800 get lines at 800 and 1600.
        for (int i = 2; i <= pageCount; ++i)
            painter->drawLine(QPointF(0, (i - 1) * pageHeight), QPointF(pageWidth, (i - 1) * pageHeight));
    }
    // Outside the printing test, so numbers appear on screen and on paper alike. A single page
    // carries none, and the scale must be positive because the sizes below are divided by it.
    if (pageCount > 1 && pageNumbers && staffScale > 0) {
        QFont font(QStringLiteral("Arial"));
        // Dividing cancels the scale of the page item: at 0.5 the font is 32 pixels and shows as
        // 16. The lower bound of 1 is there because Qt refuses a pixel size of 0.
        font.setPixelSize(qMax(1, int(16 / staffScale)));
        painter->setFont(font);
        painter->setPen(QColor(0, 0, 0));
        const float band = 87 / staffScale;
        for (int i = 1; i <= pageCount; ++i)
            painter->drawText(QRectF(0, i * pageHeight - band, pageWidth, band),
                              Qt::AlignHCenter | Qt::AlignTop, QString::number(i));
    }
    painter->restore();
}

void NPaper::positionTitles()
{
    // Does nothing until all title items exist, so it can be called while they are still being
    // made.
    const auto titles = titleItems();
    if (std::find(titles.cbegin(), titles.cend(), nullptr) != titles.cend())
        return;
    const float w = pageWidth - (leftMargin + rightMargin);
    float y = topMargin;

    // The width is set before measuring because the wrapping decides the height. The box comes
    // back in page coordinates, with the item's own scale already applied.
    auto place = [this](NSyllable *item, float textWidth, float x, float top) {
        item->setTextWidth(textWidth);
        item->setPos(x, top);
        return mapRectFromItem(item, item->boundingRect());
    };

    // The text width is given in the item's units: titles are scaled by 1 / staffScale, so 500 *
    // 0.8 = 400 covers 500 on the page. This first placement only measures; the next line centres
    // the box.
    QRectF box = place(titleItem, w * staffScale, 0, y);
    titleItem->setPos((w - box.width()) / 2 + leftMargin, y);
    // A hidden title is still placed but takes no height, so what follows moves up.
    if (titleVisible)
        y += box.height();
    box = place(subtitleItem, w * staffScale, 0, y);
    subtitleItem->setPos((w - box.width()) / 2 + leftMargin, y);
    if (subtitleVisible)
        y += box.height();

    const QRectF lyricistBox = place(lyricistItem, w * staffScale / 2, leftMargin, y);
    const QRectF composerBox = place(composerItem, w * staffScale / 2, leftMargin + w / 2, y);
    // Lyricist and composer share a row, left and right. The taller visible one sets its height:
    // 20 and 35 move y by 35, and two hidden ones leave it in place.
    const qreal lyricistHeight = lyricistVisible ? lyricistBox.height() : 0;
    const qreal composerHeight = composerVisible ? composerBox.height() : 0;
    if (lyricistHeight > 0 || composerHeight > 0)
        y += qMax(lyricistHeight, composerHeight);

    place(maqamItem, w * staffScale / 2, leftMargin, y);
    place(usulItem, w * staffScale / 2, leftMargin + w / 2, y);
    // The first line keeps clear of the titles as they now stand.
    repositionLines();
}

PageLayout NPaper::pageLayout() const
{
    // The values are matched by position, so their order must follow the members of PageLayout. A
    // new layout field also needs a line in setPageLayout.
    return {pageWidth,   pageHeight,   leftMargin,      rightMargin,     topMargin,       bottomMargin,
            titleHeight, titleVisible, subtitleVisible, composerVisible, lyricistVisible, maqamVisible,
            usulVisible, staffScale,   extraPages,      barNumbers,      pageNumbers};
}

void NPaper::setPageLayout(const PageLayout &layout)
{
    // Asks for a repaint of the old area while the old size still stands; the second update
    // further down covers the new one.
    update(boundingRect());
    pageWidth = layout.pageWidth;
    pageHeight = layout.pageHeight;
    leftMargin = layout.leftMargin;
    rightMargin = layout.rightMargin;
    topMargin = layout.topMargin;
    bottomMargin = layout.bottomMargin;
    titleHeight = layout.titleHeight;
    titleVisible = layout.titleVisible;
    subtitleVisible = layout.subtitleVisible;
    composerVisible = layout.composerVisible;
    lyricistVisible = layout.lyricistVisible;
    maqamVisible = layout.maqamVisible;
    usulVisible = layout.usulVisible;
    // A scale of 0 or below would collapse the page and divide by zero.
    staffScale = layout.staffScale > 0 ? layout.staffScale : 1.0f;
    extraPages = qMax(0, layout.extraPages);
    barNumbers = layout.barNumbers;
    pageNumbers = layout.pageNumbers;

    // The order must be that of titleItems(), since flags and items are paired by index. The items
    // are used without a null check, so they must exist before a layout is set.
    const bool visible[] = {titleVisible,    subtitleVisible, composerVisible,
                            lyricistVisible, maqamVisible,    usulVisible};
    const auto titles = titleItems();
    for (size_t i = 0; i < titles.size(); ++i)
        titles[i]->setVisible(visible[i]);

    // The page takes the scale and the titles its inverse, which keeps their size: 0.5 * 2 = 1.
    setScale(staffScale);
    for (NSyllable *item : titles)
        item->setScale(1.0 / staffScale);

    // Qt needs this call before boundingRect() changes, and that depends on the two sizes set
    // next.
    prepareGeometryChange();
    paperWidth = pageWidth;
    paperHeight = pageCount * pageHeight;
    update(boundingRect());

    emit layoutChanged();
    reflowAll(false);
    repositionLines();
    positionTitles();
}

void NPaper::setMetaData(const QString &newAuthor, const QString &newDescription, const QString &newKeywords)
{
    author = newAuthor;
    description = newDescription;
    keywords = newKeywords;
}

void NPaper::setTitleTexts(const QString &title, const QString &subtitle, const QString &composer,
                           const QString &lyricist, const QString &maqam, const QString &usul)
{
    // Listed in the order of titleItems() and titlePlaceholders, which are read by the same index.
    const QString texts[] = {title, subtitle, composer, lyricist, maqam, usul};
    const auto items = titleItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const QString &text = texts[i];
        NSyllable *item = items[i];
        // An empty text shows the placeholder and counts as not edited, which is what keeps it out
        // of printedTitles().
        item->setPlainText(text.isEmpty() ? titlePlaceholders.at(int(i)) : text, true);
        item->setEdited(!text.isEmpty());
    }
}

void NPaper::retranslate()
{
    // The old placeholders are kept aside, because they are needed to recognise the entries in
    // each text's history that must change language.
    const QStringList old = titlePlaceholders;
    titlePlaceholders = placeholderTexts();
    const auto items = titleItems();
    for (int i = 0; i < int(items.size()); ++i) {
        NSyllable *item = items[size_t(i)];
        if (!item)
            continue;
        // An undo back to the placeholder shows the new one.
        for (QString &text : item->textHistory)
            if (text == old.at(i))
                text = titlePlaceholders.at(i);
        if (!item->edited)
            item->setPlainText(titlePlaceholders.at(i), true);
    }
}

bool NPaper::isTitleItem(const NSyllable *item) const
{
    const auto titles = titleItems();
    // Null is ruled out first: a title item not yet made would otherwise match it.
    return item && std::find(titles.cbegin(), titles.cend(), item) != titles.cend();
}

bool NPaper::showsPlaceholder(const NSyllable *item) const
{
    return isTitleItem(item) && !item->edited;
}

QList<NSyllable *> NPaper::printedTitles() const
{
    QList<NSyllable *> printed;
    for (NSyllable *title : titleItems())
        if (title && title->isVisible() && !showsPlaceholder(title))
            printed << title;
    return printed;
}

// Asking for the current mode again does nothing, whereas applyPrintingMode always runs the whole
// switch with its signal.
void NPaper::setPrinting(bool on)
{
    if (on != printing)
        applyPrintingMode(on);
}

void NPaper::applyPrintingMode(bool on)
{
    // Set first, so that listeners and chords told below already see the new mode.
    printing = on;
    if (on) {
        // Printing works at scale 1; leaving it brings the staff scale back. The cue marker is
        // hidden so that it does not reach the paper.
        setScale(1.0);
        cueMarker.hide();
    } else {
        setScale(staffScale);
        updateCueMarker();
    }
    emit printingChanged();
    tellChords(&NBarSlot::followToolOrPrinting);
}

// Also switches the page shadow, which paint() reads. Without a view that is the only effect.
void NPaper::setAntialiasing(bool on)
{
    if (view) {
        view->setRenderHint(QPainter::Antialiasing, on);
        view->setRenderHint(QPainter::TextAntialiasing, on);
        view->setRenderHint(QPainter::SmoothPixmapTransform, on);
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        view->setRenderHint(QPainter::HighQualityAntialiasing, on);
        QT_WARNING_POP
    }
    pageShadow = on;
    update(boundingRect());
}

void NPaper::setDisplayFlag(bool on)
{
    hairlinePens = on;
    update(boundingRect());
}

void NPaper::setBackgroundColor(const QColor &colour)
{
    // An invalid colour leaves the present one in place.
    if (!colour.isValid())
        return;
    paperColor = colour;
    update(boundingRect());
}

} // namespace NObjects
