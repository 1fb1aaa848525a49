/*
 * Draws one score symbol by wrapping a coloured SVG child whose file and scale come from a fixed
 * table indexed by the symbol type. The constructor builds the child, boundingRect reports the
 * child's scaled box, and placeAt uses that box to align the symbol and keep it off the staff. A
 * type outside the table leaves the glyph null, and the item then has an empty box and draws
 * nothing.
 */
#include "score/items/nsymbol.h"

#include <cmath>

#include "score/itemkind.h"
#include "score/npaper.h"
#include "score/qcolorgraphicssvgitem.h"

namespace NObjects {

namespace {

// A row's index is the type number, so inserting or reordering rows changes what existing type
// values mean.
struct SymbolGlyphRow
{
    const char *word;
    const char *file;
    float scale;
};

// The words are the score format's; types 3 and 14 differ from their files.
const SymbolGlyphRow symbolGlyphRows[NSymbol::typeCount] = {
    {"staccato", ":/articulations/svg/staccato.svg", 0.2f},
    {"plus", ":/articulations/svg/plus.svg", 0.325f},
    {"fermata", ":/articulations/svg/fermata.svg", 0.3f},
    {"inverted-fermata", ":/articulations/svg/inverted_fermata.svg", 0.3f},
    {"accent", ":/articulations/svg/accent.svg", 0.125f},
    {"tenuto", ":/articulations/svg/tenuto.svg", 0.15f},
    {"trill", ":/articulations/svg/trill.svg", 0.35f},
    {"mordent", ":/articulations/svg/mordent.svg", 0.17f},
    {"inverted-mordent", ":/articulations/svg/inverted-mordent.svg", 0.17f},
    {"turn", ":/articulations/svg/turn.svg", 0.17f},
    {"inverted-turn", ":/articulations/svg/inverted-turn.svg", 0.17f},
    {"marcato", ":/articulations/svg/marcato.svg", 0.2f},
    {"inverted-marcato", ":/articulations/svg/inverted-marcato.svg", 0.2f},
    {"staccatissimo", ":/articulations/svg/staccatissimo.svg", 0.16f},
    {"inverted-staccatisimo", ":/articulations/svg/inverted-staccatissimo.svg", 0.16f},
    {"up-arrow", ":/articulations/svg/up-arrow.svg", 0.35f},
    {"down-arrow", ":/articulations/svg/down-arrow.svg", 0.35f},
    {"comma-centered", ":/articulations/svg/comma-centered.svg", 0.45f},
    {"comma-left", ":/articulations/svg/comma-left.svg", 0.45f},
    {"comma-right", ":/articulations/svg/comma-right.svg", 0.45f},
    {"coda", ":/symbols/svg/coda.svg", 0.6f},
    {"segno", ":/symbols/svg/segno.svg", 0.475f},
    {"fine", ":/symbols/svg/fine.svg", 0.475f},
    {"son", ":/symbols/svg/son.svg", 0.475f},
    {"ds-al-coda", ":/symbols/svg/ds-al-coda.svg", 0.475f},
    {"dc-al-coda", ":/symbols/svg/dc-al-coda.svg", 0.475f},
    {"al-coda", ":/symbols/svg/al-coda.svg", 0.475f},
    {"ds", ":/symbols/svg/ds.svg", 0.475f},
    {"ds-al-fine", ":/symbols/svg/ds-al-fine.svg", 0.475f},
    {"dc-al-fine", ":/symbols/svg/dc-al-fine.svg", 0.475f},
    {"kodaya", ":/symbols/svg/kodaya.svg", 0.475f},
    {"senyoya", ":/symbols/svg/senyoya.svg", 0.475f},
};

// Guards each table access, so a negative or too large type gets a fallback instead of reading
// outside the rows.
bool symbolTypeKnown(int type)
{
    return type >= 0 && type < NSymbol::typeCount;
}

} // namespace

NSymbol::NSymbol(NPaper *paper, QGraphicsItem *parent, int type, int voice)
    : QObject(), QGraphicsItem(parent), paper(paper), symbolType(type)
{
    setData(ItemKindKey, KindSymbol);
    setCacheMode(NoCache);
    const QColor colour = paper ? paper->voiceColor(voice) : QColor(0, 0, 0);
    if (symbolTypeKnown(type)) {
        glyph = new QcolorGraphicsSvgItem(glyphPath(type), colour, this);
        glyph->setScale(glyphScale(type));
        glyph->setCacheMode(NoCache);
    }
}

// Deleting a child item takes it off this item's child list, so the base destructor does not
// delete the glyph a second time.
NSymbol::~NSymbol()
{
    delete glyph;
}

QString NSymbol::word(int type)
{
    return symbolTypeKnown(type) ? QString::fromLatin1(symbolGlyphRows[type].word) : QString();
}

QString NSymbol::glyphPath(int type)
{
    return symbolTypeKnown(type) ? QString::fromLatin1(symbolGlyphRows[type].file) : QString();
}

float NSymbol::glyphScale(int type)
{
    return symbolTypeKnown(type) ? symbolGlyphRows[type].scale : 1.0f;
}

// Scene y grows downward and one staff level is 4 units. The y passed in is the symbol's lower
// edge when above is set and its upper edge otherwise.
void NSymbol::placeAt(float width, float x, float y, int topPosition, int bottomLineLevel, int lineCount,
                      bool above, bool centre, bool rightAlign)
{
    const QRectF own = boundingRect();
    const float w = float(own.width());
    // Centring wins when both flags are set. With width 30 and a symbol 10 wide, centring adds 10
    // to x and right alignment adds 20.
    if (centre)
        x += (width - w) / 2;
    else if (rightAlign)
        x += width - w;

    // The limits lie one level outside the outer lines. With topPosition 20, bottomLineLevel 3 and
    // five lines, r1 is (20 - 12) * 4 = 32 and r2 is (20 - 2) * 4 = 72. A y exactly on a limit
    // counts as outside.
    const float r1 = (topPosition - (bottomLineLevel + 2 * lineCount - 1)) * 4.0f;
    const float r2 = (topPosition - (bottomLineLevel - 1)) * 4.0f;
    const bool withinStaff = r1 < y && y < r2;
    if (withinStaff && symbolType == SymbolStaccato) {
        // A dot on a line moves into the next space, then leans to the note.
        const int k = int(std::round(topPosition - y / 4.0f));
        // An even distance from the bottom line means a line. With the numbers above, y 44 gives k
        // = 9, distance 6, so with above set y becomes 40 and then 41.
        if ((k - bottomLineLevel) % 2 == 0)
            y += above ? -4.0f : 4.0f;
        y += above ? 1.0f : -1.0f;
    } else if (withinStaff && symbolType > SymbolStaccato && symbolType < typeCount) {
        // Other known types do not fit between the lines, so they move to the limit on their side.
        y = above ? r1 : r2;
    }
    if (above)
        y -= float(mapRectToParent(own).height());
    setPos(x, y);
}

QRectF NSymbol::boundingRect() const
{
    if (!glyph)
        return QRectF(0, 0, 0, 0);
    return glyph->mapRectToParent(glyph->boundingRect());
}

} // namespace NObjects
