#include "score/items/linecompression.h"

#include <algorithm>

namespace NObjects {

LineCompression::Fit LineCompression::fit(const QVector<Position> &positions, float room)
{
    const int n = positions.size();
    QVector<float> widths(n);
    QVector<float> floors(n);
    double naturalSum = 0;
    double floorSum = 0;
    for (int p = 0; p < n; ++p) {
        const Position &position = positions.at(p);
        widths[p] = position.natural;
        floors[p] = position.duration > 0 ? std::min(position.natural, std::max(position.minimum + gap, 0.0f))
                                          : position.natural;
        naturalSum += position.natural;
        floorSum += floors.at(p);
    }
    if (floorSum > room)
        return scaledFloors(positions, floors, room);
    if (naturalSum > room)
        widths = compressedWidths(positions, floors, room);
    Fit result;
    float x = 0;
    for (int p = 0; p < n; ++p) {
        result.starts.append(x);
        x += widths.at(p);
    }
    return result;
}

// Every position gives up the same width per unit of duration: positions
// reach their floors in the order of their room per duration, and the
// rest share what is still too much.
QVector<float> LineCompression::compressedWidths(const QVector<Position> &positions,
                                                 const QVector<float> &floors, float room)
{
    const int n = positions.size();
    QVector<int> compressible;
    QVector<float> capacity(n, 0.0f);
    double fixed = 0;
    double natural = 0;
    double duration = 0;
    for (int p = 0; p < n; ++p) {
        if (positions.at(p).natural > floors.at(p)) {
            capacity[p] = (positions.at(p).natural - floors.at(p)) / positions.at(p).duration;
            compressible.append(p);
            natural += positions.at(p).natural;
            duration += positions.at(p).duration;
        } else {
            fixed += floors.at(p);
        }
    }
    std::sort(compressible.begin(), compressible.end(),
              [&capacity](int a, int b) { return capacity.at(a) < capacity.at(b); });
    double loss = 0;
    for (int p : qAsConst(compressible)) {
        if (fixed + natural - capacity.at(p) * duration <= room) {
            loss = (fixed + natural - room) / duration;
            break;
        }
        fixed += floors.at(p);
        natural -= positions.at(p).natural;
        duration -= positions.at(p).duration;
        loss = capacity.at(p);
    }
    QVector<float> widths(n);
    for (int p = 0; p < n; ++p)
        widths[p] = std::max(floors.at(p), float(positions.at(p).natural - loss * positions.at(p).duration));
    return widths;
}

// The largest scale at which the chords of every position, which reach at
// most their floor past their start, still end within the room.
LineCompression::Fit LineCompression::scaledFloors(const QVector<Position> &positions,
                                                   const QVector<float> &floors, float room)
{
    const int n = positions.size();
    double scale = 1;
    double before = 0; // floors before the position
    double leads = 0;  // leads up to the position
    for (int p = 0; p < n; ++p) {
        leads += positions.at(p).lead;
        // Its start is scale * before + (1 - scale) * leads.
        const double free = room - floors.at(p) - leads;
        if (before > leads)
            scale = std::min(scale, free / (before - leads));
        else if (free < 0)
            scale = 0;
        before += floors.at(p);
    }
    Fit result;
    result.scale = float(std::max(0.0, std::min(scale, 1.0)));
    before = 0;
    leads = 0;
    for (int p = 0; p < n; ++p) {
        leads += positions.at(p).lead;
        result.starts.append(float(result.scale * before + (1 - result.scale) * leads));
        before += floors.at(p);
    }
    return result;
}

} // namespace NObjects
