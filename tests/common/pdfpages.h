#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The pages of a PDF file drawn by poppler's pdftoppm, `dpi` pixels to the
// inch, as RGB32 pictures; none when it could not draw them.
QList<QImage> pdfPages(const QString &path, int dpi);
