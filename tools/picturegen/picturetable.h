#pragma once

#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class Canvas;

// One picture of the program's resources: where it goes (the resource path
// without ":/"), its size in pixels, and how it is drawn.
struct PictureSpec
{
    QString path;
    QSize size;
    std::function<void(Canvas &)> draw;
};

using PictureTable = QVector<PictureSpec>;

// Tool palette: button frames and icons.
PictureTable palettePictures();
// Tool bars, transport strips, preference pages and the usul dialog.
PictureTable toolbarPictures();
// Dialog pictures, the splash screen and the about box.
PictureTable imagePictures();
