#include "score/items/nsymbol.h"

#include <cmath>

namespace NObjects {

NSymbol::NSymbol(NPaper *paper, QGraphicsItem *parent, int type, int)
    : QObject(), QGraphicsItem(parent), paper(paper), symbolType(type)
{
    setData(1, 14);
    setCacheMode(NoCache);
}

void NSymbol::placeAt(float width, float x, float y, int topPosition, int bottomLineLevel, int lineCount,
                      bool above, bool centre, bool rightAlign)
{
    const QRectF box = mapRectToParent(boundingRect());
    const float w = float(box.width());
    if (centre)
        x += (width - w) / 2;
    else if (rightAlign)
        x += width - w;
    const float r1 = (topPosition - (bottomLineLevel + 2 * lineCount - 1)) * 4;
    const float r2 = (topPosition - (bottomLineLevel - 1)) * 4;
    if (r1 < y && y < r2 && symbolType >= 0 && symbolType <= 31) {
        if (symbolType == 0) {
            const int k = int(std::lround(topPosition - y / 4));
            if ((k - bottomLineLevel) % 2 == 0)
                y += above ? -4 : 4;
            y += above ? 1 : -1;
        } else {
            y = above ? r1 : r2;
        }
    }
    if (above)
        y -= float(box.height());
    setPos(x, y);
}

} // namespace NObjects
