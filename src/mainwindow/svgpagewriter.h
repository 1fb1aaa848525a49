#ifndef SVGPAGEWRITER_H
#define SVGPAGEWRITER_H

#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;
class SvgPageEngine;

// A paint device that writes what is painted on it as an SVG document:
// the same elements a QSvgGenerator writes (paths, polylines, text with its
// font, PNG images), with pen, brush, transform and clip written only when
// they change. The document is built in memory and written to the output
// device once, when painting ends; QPainter::end() reports a failed write.
class SvgPageWriter : public QPaintDevice
{
public:
    SvgPageWriter();
    ~SvgPageWriter() override;

    void setOutputDevice(QIODevice *device);
    // The declared size in pixels at the resolution (dots per inch); the
    // SVG states it in millimetres.
    void setSize(const QSize &size);
    void setResolution(int dotsPerInch);
    void setViewBox(const QRectF &box);
    void setTitle(const QString &title);
    void setDescription(const QString &description);

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class SvgPageEngine;
    QIODevice *output = nullptr;
    QSize size;
    int resolution = 72;
    QRectF viewBox;
    QString title;
    QString description;
    std::unique_ptr<SvgPageEngine> engine;
};

#endif // SVGPAGEWRITER_H
