/*
 * Turns the natural widths of a line's positions into start offsets within the given room. fit()
 * sums three candidate widths for each position, natural, floor and ink floor, and the sums decide
 * which of them, or which blend, is used; compressedWidths() solves the case between natural and
 * floor. No state is kept between calls, and the starts come back in the order of the positions.
 */
#include "score/items/linecompression.h"

#include <algorithm>

namespace NObjects {

LineCompression::Fit LineCompression::fit(const QVector<Position> &positions, float room)
{
    const int n = positions.size();
    QVector<float> widths(n);
    QVector<float> floors(n);
    QVector<float> inkFloors(n);
    double naturalSum = 0;
    double floorSum = 0;
    double inkSum = 0;
    for (int p = 0; p < n; ++p) {
        const Position &position = positions.at(p);
        const bool moves = position.duration > 0;
        widths[p] = position.natural;
        // A position without duration keeps its natural width at both floors, so it never shrinks
        // and compressedWidths() never divides by a zero duration.
        floors[p] =
            moves ? std::min(position.natural, std::max(position.minimum + gap, 0.0f)) : position.natural;
        inkFloors[p] =
            moves ? std::min(floors.at(p), std::max(position.inkMinimum + gap, 0.0f)) : floors.at(p);
        naturalSum += position.natural;
        floorSum += floors.at(p);
        inkSum += inkFloors.at(p);
    }
    Fit result;
    result.fits = inkSum <= room;
    if (!result.fits) {
        widths = inkFloors;
    } else if (floorSum > room) {
        // Every position gives up the same share of its free room.
        const double share = (floorSum - room) / (floorSum - inkSum);
        // The divisor is above zero here, since inkSum <= room < floorSum. Floors 10 and 20 with
        // ink floors 6 and 14 in a room of 25 give a share of 0.5 and widths 8 and 17.
        for (int p = 0; p < n; ++p)
            widths[p] = float(floors.at(p) - share * (floors.at(p) - inkFloors.at(p)));
    } else if (naturalSum > room) {
        widths = compressedWidths(positions, floors, room);
    }
    float x = 0;
    for (int p = 0; p < n; ++p) {
        result.starts.append(x);
        x += widths.at(p);
    }
    // A compressed line ends on its room exactly, whatever the rounding.
    result.end = result.fits && naturalSum > room ? room : x;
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
        // Naturals 20 and 30, floors 15 and 10, durations 0.25 and 0.5, room 32: the first
        // position reaches its floor at a loss of 20, which leaves 35, still too much. It is fixed
        // at 15, and the other takes a loss of (45 - 32) / 0.5 = 26, ending 17 wide.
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

} // namespace NObjects
