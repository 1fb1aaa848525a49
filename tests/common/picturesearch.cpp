/*
 * Finds a picture on a screenshot by trying it at every place where it fits whole and counting the
 * opaque pixels that differ. The place with the fewest misses wins, and its centre is returned. A
 * widget is first drawn into a picture and then looked for in the same way. The staff line search
 * works by itself, on runs of dark pixels in a row.
 */
#include "picturesearch.h"

#include <QImage>
#include <QPixmap>
#include <QVector>
#include <QWidget>
#include <cstdlib>

namespace {

// Channel differences up to this count as equal (the two sides may round a
// blend apart), and a place may miss this share of the opaque pixels.
constexpr int channelTolerance = 8;
constexpr double missedShare = 0.05;

struct Pixel
{
    int x, y;
    QRgb colour;
};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= channelTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= channelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= channelTolerance;
}

} // namespace

QPoint PictureSearch::find(const QImage &screenshot, const QImage &picture)
{
    const QImage shot = screenshot.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    QVector<Pixel> opaque;
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x)
            if (qAlpha(wanted.pixel(x, y)) == 255)
                opaque.append({x, y, wanted.pixel(x, y)});
    if (opaque.isEmpty())
        return QPoint(-1, -1);
    // The best place so far bounds the misses worth counting at the next.
    int best = int(missedShare * opaque.size()) + 1;
    QPoint found(-1, -1);
    // A picture larger than the screenshot never enters these loops, and the result stays (-1,
    // -1).
    for (int top = 0; top + wanted.height() <= shot.height(); ++top) {
        for (int left = 0; left + wanted.width() <= shot.width(); ++left) {
            int missed = 0;
            for (const Pixel &pixel : qAsConst(opaque)) {
                const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(top + pixel.y));
                // With 1000 opaque pixels best starts at 51: a place with 50 misses still passes,
                // and the 51st ends the count.
                if (!near(row[left + pixel.x], pixel.colour) && ++missed >= best)
                    break;
            }
            // Strictly fewer, so of equally good places the first from the top left stays.
            if (missed < best) {
                best = missed;
                found = QPoint(left + wanted.width() / 2, top + wanted.height() / 2);
            }
        }
    }
    return found;
}

QPoint PictureSearch::find(const QImage &screenshot, QWidget *widget)
{
    return find(screenshot, widget->grab().toImage());
}

int PictureSearch::firstStaffLine(const QImage &shot, int left, int *lineLeft)
{
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        bool onPage = false;
        for (int x = left; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) >= 128) {
                run = 0;
                continue;
            }
            // Decided once, at the run's first dark pixel, from the one before it. A run that
            // starts at `left` itself has no such pixel to go by and does not count.
            if (run == 0)
                onPage = x > left && qGray(shot.pixel(x - 1, y)) > 200;
            // A run from x 100 is accepted at its 301st pixel, x 400, and 400 - 301 + 1 gives back
            // 100.
            if (++run > 300 && onPage) {
                *lineLeft = x - run + 1;
                return y;
            }
        }
    }
    return -1;
}
