/*
 * Answers Qt's paint-device queries from one pixel size and one resolution, used for both axes.
 */
#include "kit/vectordevicemetrics.h"

#include <QtGlobal>
#include <climits>

int VectorDeviceMetrics::metric(QPaintDevice::PaintDeviceMetric metric, const QSize &size, int dpi)
{
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return size.width();
    case QPaintDevice::PdmHeight:
        return size.height();
    case QPaintDevice::PdmWidthMM:
        // Pixels over dots per inch gives inches, and 25.4 makes them millimetres: 960 pixels at
        // 96 dpi give 254. The dpi must not be zero.
        return qRound(size.width() * 25.4 / dpi);
    case QPaintDevice::PdmHeightMM:
        return qRound(size.height() * 25.4 / dpi);
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return dpi;
    case QPaintDevice::PdmDepth:
        return 32;
    case QPaintDevice::PdmNumColors:
        return INT_MAX;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
        return 0x10000; // a ratio of 1 in the fixed point Qt scales it by
    }
    return 0;
}
