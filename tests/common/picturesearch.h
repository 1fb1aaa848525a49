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
} // namespace PictureSearch
