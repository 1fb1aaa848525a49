/*
 * Turns the two texts of a time signature into glyphs: two centred rows, or one symbol. A changed
 * text leads to rebuild, which drops the old glyphs, measures the new ones from their files and
 * creates the items only while the signature is visible. When a hidden one is shown, itemChange
 * runs rebuild again to make them. The static functions at the end work on plain text and touch no
 * item.
 */
#include "ntimesig.h"

#include <QGraphicsSvgItem>
#include <limits>

#include "score/itemkind.h"
#include "score/items/svgglyphs.h"

namespace NObjects {

namespace {
const qreal timeSigGlyphScale = 0.45;
const float timeSigTrailingGap = 3.0f;
// Room between neighbouring glyphs of a row, beyond the font's side
// bearings: with those alone, a quarter of a space, "10" or "16" read as
// one shape where the staff lines cross the gap.
const float timeSigGlyphGap = 2.0f;
} // namespace

NTimeSig::NTimeSig(NPaper *paper, QGraphicsItem *parent) : QGraphicsItem(parent), paper(paper)
{
    setData(ItemKindKey, KindTimeSig);
    setCacheMode(NoCache);
    rebuild();
}

NTimeSig::~NTimeSig()
{
    deleteGlyphs();
}

QRectF NTimeSig::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void NTimeSig::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void NTimeSig::setSignature(const QString &beatNumber, const QString &beatValue)
{
    // Unchanged texts keep their glyph items instead of making them anew.
    if (beatNumber == beatNumberText && beatValue == beatValueText)
        return;
    beatNumberText = beatNumber;
    beatValueText = beatValue;
    rebuild();
}

void NTimeSig::setSignatureList(const QList<float> &list)
{
    // The list is only stored for signatureList to return; the glyphs come from the two texts, so
    // no rebuild is needed.
    if (list != timeSigList)
        timeSigList = list;
}

void NTimeSig::deleteGlyphs()
{
    qDeleteAll(glyphs);
    // The list must end empty, not just its items deleted: itemChange takes an empty list to mean
    // that the glyphs are still to be made.
    glyphs.clear();
}

QGraphicsSvgItem *NTimeSig::addGlyph(const QString &fileName)
{
    // Every bar keeps a time signature: the digits share their renderers
    // instead of each parsing its own picture.
    QGraphicsSvgItem *glyph = SvgGlyphs::createItem(fileName, this);
    glyph->setScale(timeSigGlyphScale);
    glyphs.append(glyph);
    return glyph;
}

// Appends one row to the plan without making items, so that a hidden signature can be measured
// too. The caller starts x and maxHeight at 0; afterwards x holds the row's width and maxHeight
// its tallest glyph.
void NTimeSig::placeRow(const QString &text, float &x, float &maxHeight, float y, QVector<Placed> &row)
{
    for (const QChar c : text) {
        QString file;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            file = QStringLiteral(":/time/svg/time") + c + QStringLiteral(".svg");
        else if (c == QLatin1Char('+'))
            file = QStringLiteral(":/time/svg/timeplus.svg");
        else
            continue; // the readers and the dialog let nothing else through
        // The gap goes before every glyph but the first: two digits 10 wide make a row of 10 + 2 +
        // 10 = 22.
        if (!row.isEmpty())
            x += timeSigGlyphGap;
        const QRectF box = SvgGlyphs::placedBox(file, timeSigGlyphScale, QPointF(x, y));
        row.append({file, QPointF(x, y)});
        x += float(box.width());
        maxHeight = qMax(maxHeight, float(box.height()));
    }
}

void NTimeSig::rebuild()
{
    // Has to come before width and height change, because boundingRect reads them and the scene
    // must learn of the change while the old rectangle still holds.
    prepareGeometryChange();
    deleteGlyphs();
    width = 0;
    height = 0;

    QVector<Placed> placed;
    // Nothing is placed here, so the width stays 0, and itemChange will not try to build glyphs
    // when the item is shown.
    if (beatValueText == QLatin1String("0")) {
        // a hidden time signature
    } else if (beatNumberText == QLatin1String("0")) {
        // A beat number of "0" asks for a symbol, chosen by the beat value: "2" for cut time, "4"
        // for common time. With other values the signature stays empty.
        QString symbol;
        if (beatValueText == QLatin1String("2"))
            symbol = QStringLiteral(":/time/svg/time-cuttime.svg");
        else if (beatValueText == QLatin1String("4"))
            symbol = QStringLiteral(":/time/svg/time-commontime.svg");
        if (!symbol.isEmpty()) {
            const QRectF box = SvgGlyphs::placedBox(symbol, timeSigGlyphScale, QPointF(0, 0));
            placed.append({symbol, QPointF(0, 0)});
            width = float(box.width());
            height = float(box.height());
        }
    } else {
        QVector<Placed> lower;
        float x1 = 0, h1 = 0, x2 = 0, h2 = 0;
        placeRow(beatNumberText, x1, h1, 0, placed);
        // The lower row starts at h1, the height of the upper one, so the upper row has to be
        // placed first.
        placeRow(beatValueText, x2, h2, h1, lower);
        const float d = (x1 - x2) / 2;
        // The narrower row moves right by half the difference, which centres it on the wider one:
        // widths of 20 above and 10 below give d = 5, and the lower row shifts by 5. A negative d
        // shifts the upper row instead.
        for (Placed &glyph : (d >= 0 ? lower : placed))
            glyph.pos += QPointF(qAbs(d), 0);
        placed += lower;
        width = d >= 0 ? x1 : x2;
        height = h1 + h2;
    }

    if (isVisible()) {
        for (const Placed &glyph : qAsConst(placed))
            addGlyph(glyph.file)->setPos(glyph.pos);
    }
    // Added after the centring, so that the gap stays to the right of both rows; an empty
    // signature takes no room at all.
    if (width > 0)
        width += timeSigTrailingGap;
    update();
}

QVariant NTimeSig::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is reported once the item is already visible, so rebuild passes its own
    // isVisible test. Glyphs made earlier survive hiding and are reused.
    if (change == ItemVisibleHasChanged && value.toBool() && glyphs.isEmpty() && width > 0)
        rebuild();
    return QGraphicsItem::itemChange(change, value);
}

bool NTimeSig::isDigitsOnly(const QString &text)
{
    // Only ASCII digits: each one names a glyph file.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

int NTimeSig::beatSum(const QString &beatNumber)
{
    // Summed wide: groups from a file or a dialog ("2147483647+1") must
    // not overflow.
    qint64 count = 0;
    // The cap is applied at each group, so "2147483647+1" gives 2147483647, while "2+2+2+3" gives
    // 9. A single group too large for an int makes toInt return 0 and adds nothing.
    for (const QString &part : beatNumber.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        count = qMin<qint64>(count + qMax(0, part.toInt()), std::numeric_limits<int>::max());
    return int(count);
}

bool NTimeSig::isBeatNumberText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Only the characters are tested, not their order: "2++3" passes, and beatSum skips its
        // empty group and counts 5.
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('+'))
            return false;
    }
    return true;
}

} // namespace NObjects
