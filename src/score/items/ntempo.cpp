/*
 * Lays out a metronome mark as child items: a note head with stem, flags and dots, an equals sign,
 * and a text item for the number. updateTempo throws away and rebuilds the glyphs whenever the
 * values change, while the number item lives as long as the mark and is only moved. The layout
 * runs left to right from a running width, and its result sets the bounding box. Mouse handling
 * lets the eraser tool remove the mark through an undo command.
 */
#include "score/items/ntempo.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPen>
#include <cmath>

#include "score/commands/ncmderasetempomark.h"
#include "score/itemkind.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/svgglyphs.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {
// Note values a tempo glyph can show; file values beyond them would take
// log2 of nothing or draw flags without end.
constexpr int tempoMinValue = 1;
constexpr int tempoMaxValue = 128;
constexpr int tempoMaxDots = 3;
} // namespace

// The number item must exist before updateTempo runs, because the layout measures and moves it.
NTempo::NTempo(NPaper *paper, NLineSlot *column, const QString &text, int value, int dotCount)
    : QObject(), QGraphicsItem(column), paper(paper), noteValue(value), dots(dotCount)
{
    setData(ItemKindKey, KindTempo);
    setCacheMode(NoCache);
    numberText = new NSyllable(paper, this, 2, -1, false, false);
    numberText->setPlainText(text, true);
    numberText->appendString(text);
    updateTempo();
}

NTempo::~NTempo()
{
    qDeleteAll(glyphs);
    glyphs.clear();
    delete numberText;
}

// A quarter gives log2(4) - 2 = 0, an eighth 1 and a 128th 5, while a whole note gives -2. Values
// that are not powers of two round to the nearest exponent, so 6 counts as 8.
int NTempo::flagCount(int value)
{
    value = qBound(tempoMinValue, value, tempoMaxValue);
    return int(std::lround(std::log2(double(value)))) - 2;
}

// The stem grows by the flag spacing of 3.5 for each flag past the second: a 16th keeps 14, a 32nd
// gets 17.5.
float NTempo::stemLength(int value)
{
    const int flags = flagCount(value);
    return flags > 2 ? 14 + (flags - 2) * 3.5f : 14;
}

// The value is stored as given and limited only when used. Unchanged values return early, so no
// rebuild or signal follows.
void NTempo::setValues(int value, int dotCount)
{
    if (value == noteValue && dotCount == dots)
        return;
    noteValue = value;
    dots = dotCount;
    updateTempo();
    emit valuesChanged();
}

void NTempo::updateTempo()
{
    qDeleteAll(glyphs);
    glyphs.clear();

    const int value = qBound(tempoMinValue, noteValue, tempoMaxValue);
    const int flags = flagCount(value);
    const float s = stemLength(value);

    const QString headPath = value < 2    ? QStringLiteral(":/notes/svg/wholenote.svg")
                             : value == 2 ? QStringLiteral(":/notes/svg/halfnote.svg")
                                          : QStringLiteral(":/notes/svg/quarternote.svg");
    QGraphicsSvgItem *head = SvgGlyphs::createItem(headPath, this);
    // The head is scaled to 6 units high and centred on y = s, the foot of the stem. An empty box,
    // as from an image that failed to load, keeps scale 1 and avoids a division by zero.
    const QRectF headBox = head->boundingRect();
    const qreal headScale = headBox.height() > 0 ? 6 / headBox.height() : 1;
    head->setScale(headScale);
    head->setPos(0, s - headBox.height() * headScale / 2);
    glyphs.append(head);
    float w = headBox.width() * headScale;

    if (value > 1) {
        auto *stem = new QGraphicsLineItem(w - 0.5, 0, w - 0.5, s, this);
        QPen pen(QColor(0, 0, 0));
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::RoundCap);
        stem->setPen(pen);
        glyphs.append(stem);
    }

    if (flags > 0) {
        for (int i = 0; i < flags; ++i) {
            // Flags run downward from the stem's top, and only the lowest uses the full tail. A
            // 32nd places them at y -1, 2.5 and 6.
            const bool full = i == flags - 1;
            QGraphicsSvgItem *flag = SvgGlyphs::createItem(full ? QStringLiteral(":/notes/svg/tail.svg")
                                                                : QStringLiteral(":/notes/svg/tailshort.svg"),
                                                           this);
            flag->setScale(0.05);
            flag->setPos(w - 0.5, i * 3.5 - 1);
            glyphs.append(flag);
        }
        w += 3;
    }

    float dotX = w + 2.25f;
    // A negative count draws no dots and a count of 5 draws three.
    for (int i = 0; i < qBound(0, dots, tempoMaxDots); ++i) {
        auto *dot = new QGraphicsEllipseItem(dotX, s, 2.25, 2.25, this);
        dot->setPen(Qt::NoPen);
        dot->setBrush(QColor(0, 0, 0));
        glyphs.append(dot);
        dotX += 4.5f;
    }

    auto *equals = new QGraphicsSimpleTextItem(QStringLiteral("="), this);
    // Measured before the font is set, so the sign's y depends on the default font's height; its
    // width is read later, in the final font.
    const qreal plainHeight = equals->boundingRect().height();
    equals->setPos(w + 6, s - 6 - plainHeight / 2);
    QFont font(SharedConstants::tempoFontFamily);
    font.setPointSizeF(16);
    equals->setFont(font);
    glyphs.append(equals);

    const QRectF numberBox = numberText->boundingRect();
    numberText->setPos(w + 6 + equals->boundingRect().width() + 6, s - 3 - numberBox.height() / 2);

    // boundingRect returns width and height, so the scene must be told before either changes or
    // its index goes stale.
    prepareGeometryChange();
    width = numberText->pos().x() + numberBox.width();
    float bottom = s;
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(head), static_cast<QGraphicsItem *>(equals),
                                static_cast<QGraphicsItem *>(numberText)})
        bottom = qMax(bottom, float(item->mapRectToParent(item->boundingRect()).bottom()));
    height = bottom;
    update();
}

bool NTempo::eraserTakesIt() const
{
    return paper && paper->toolCategory == 3 && (paper->toolEraser == 0 || paper->toolEraser == 12);
}

void NTempo::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt sends the release only to an item that accepted the press; ignoring it lets items beneath
    // have the click.
    if (eraserTakesIt())
        event->accept();
    else
        event->ignore();
}

void NTempo::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Checked again because the tool may have changed between press and release.
    if (!eraserTakesIt()) {
        event->ignore();
        return;
    }
    auto *column = qgraphicsitem_cast<NLineSlot *>(parentItem());
    if (!column) {
        event->ignore();
        return;
    }
    paper->undoStack.push(new NCmdEraseTempoMark(paper, column, this));
    event->accept();
}

} // namespace NObjects
