#pragma once

#include <QPoint>

class QImage;
class QWidget;

// Finds a widget on a screenshot of the real program by the widget's own
// picture: the same widget, made and drawn in the test's process, looked
// for pixel by pixel. Its transparent pixels (what shows through from its
// parent) are left out, and a few pixels may differ (a hover shade).
namespace PictureSearch {
// The centre of the place of the screenshot most like the picture, or
// (-1, -1) when no place matches well enough.
QPoint find(const QImage &screenshot, const QImage &picture);
// The same for a widget drawn as it stands now.
QPoint find(const QImage &screenshot, QWidget *widget);
// The top staff line of the first staff right of `left`: the first row with
// a long dark run that starts on the light page (the dark grey around the
// page makes long runs too, above the page and beside it), and in
// `lineLeft` where it starts; -1 when there is none.
int firstStaffLine(const QImage &shot, int left, int *lineLeft);
} // namespace PictureSearch
