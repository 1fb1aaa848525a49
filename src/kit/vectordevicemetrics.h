#pragma once

#include <QPaintDevice>
#include <QSize>

// What Qt asks a paint device that draws into a vector document (a recording,
// an SVG page) before it paints on it: its size in pixels of `dpi` dots per
// inch, true colour, no device pixel ratio.
namespace VectorDeviceMetrics {
int metric(QPaintDevice::PaintDeviceMetric metric, const QSize &size, int dpi);
}
