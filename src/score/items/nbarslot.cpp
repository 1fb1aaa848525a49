#include "score/items/nbarslot.h"

#include "score/items/nbar.h"

namespace NObjects {

NBarSlot::NBarSlot(float x, int voice, NPaper *paper, QGraphicsItem *parent)
    : QObject(), QGraphicsItem(parent), paper(paper), voice(voice)
{
    setData(1, 7);
    setPos(x, 0);
}

NBar *NBarSlot::bar() const
{
    QGraphicsItem *parent = parentItem();
    if (parent && parent->data(1).toInt() == 9)
        return static_cast<NBar *>(parent);
    return nullptr;
}

void NBarSlot::setParentBar(NBar *newBar)
{
    setParentItem(newBar);
}

void NBarSlot::setMarked(bool on, const QColor &colour)
{
    marked = on;
    markerColor = colour;
    update();
}

int NBarSlot::restPosition(int value, int lineCount)
{
    const int n = lineCount;
    const int band = value <= 2 ? 0 : (value <= 4 ? 1 : 2);
    if (n >= 4)
        return band == 0 ? 2 * n - 5 : (band == 1 ? 2 * n - 3 : 2 * n - 4);
    if (n == 3)
        return band == 0 ? 3 : (band == 1 ? 5 : 4);
    if (n == 2)
        return band == 0 ? 1 : (band == 1 ? 3 : 2);
    if (band == 0)
        return value <= 1 ? 2 * n - 3 : 2 * n - 1;
    return band == 1 ? 3 : 2 * n;
}

float NBarSlot::lengthFor(int value, int dots, QList<NTuplet *> *)
{
    if (value <= 0)
        return 0.0f;
    const float v = float(value);
    float len = 1.0f / v;
    if (dots >= 1)
        len += 0.5f / v;
    for (int i = 2; i <= dots; ++i)
        len += 1.0f / (float(1 << i) * v);
    return len;
}

} // namespace NObjects
