/*
 * Paints the artwork that is not a palette button: the logo, the splash and about pictures, the
 * time display's background and some small icons. imagePictures() pairs a path and a pixel size
 * with a drawing function, which runs later with a Canvas of that size. The drawing functions
 * mostly use fixed coordinates, so a size in the table and the numbers in its function have to
 * change together. Several leave their pen and brush set, which relies on a fresh painter for the
 * next picture.
 */
#include "canvas.h"
#include "picturetable.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace {

const QColor slate(52, 62, 76);
const QColor brandTop(44, 92, 170);
const QColor brandBottom(20, 40, 92);
const QColor gold(246, 190, 60);

// The program's mark: a rounded square with a staff, a note and a
// microtonal flat before it.
void drawLogo(Canvas &c, const QRectF &box)
{
    // Measures are fractions of the width, so box is expected to be square. At 120 pixels the
    // corner radius is 26.4.
    const qreal s = box.width();
    QLinearGradient ground(box.topLeft(), box.bottomLeft());
    ground.setColorAt(0, brandTop);
    ground.setColorAt(1, brandBottom);
    c.painter.save();
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(ground);
    c.painter.drawRoundedRect(box, s * 0.22, s * 0.22);
    c.painter.restore();
    for (int i = 0; i < 5; ++i) {
        const qreal y = box.top() + s * (0.36 + i * 0.09);
        // The lower limit keeps the staff visible in small logos: at 48 pixels the computed width
        // would be 0.576, at 120 it is 1.44.
        c.line(QPointF(box.left() + s * 0.08, y), QPointF(box.right() - s * 0.08, y), qMax(1.0, s * 0.012),
               QColor(255, 255, 255, 80));
    }
    c.glyph("accidentals/svg/bakiyye_b.svg",
            QRectF(box.left() + s * 0.16, box.top() + s * 0.3, s * 0.22, s * 0.42), gold);
    // The stem runs from the head at 0.64 of the side up to 0.18, well above the top staff line at
    // 0.36.
    c.note(QPointF(box.left() + s * 0.56, box.top() + s * 0.64), 4, s * 0.2, s * 0.46, Qt::white);
}

void splash(Canvas &c)
{
    const qreal band = 278;
    QLinearGradient sky(0, 0, c.size.width(), band);
    sky.setColorAt(0, brandTop);
    sky.setColorAt(1, brandBottom);
    c.painter.fillRect(QRectF(0, 0, c.size.width(), band), sky);
    // A staff running across the picture, with a few notes rising on it.
    for (int i = 0; i < 5; ++i) {
        QPainterPath line;
        const qreal y = 190 + i * 10;
        // The curve starts and ends outside the 600 pixel width, which keeps its round caps out of
        // sight.
        line.moveTo(-10, y + 26);
        line.cubicTo(180, y - 40, 380, y + 50, 620, y - 10);
        c.stroke(line, 1.2, QColor(255, 255, 255, 55));
    }
    // Head centres are fixed points chosen for the curve above; they do not follow when the curve
    // is changed.
    const qreal heads[][2] = {{330, 231}, {380, 216}, {430, 211}, {480, 206}, {530, 196}};
    for (const auto &h : heads)
        c.note(QPointF(h[0], h[1]), 4, 11, 38, QColor(255, 255, 255, 110));
    drawLogo(c, QRectF(56, 56, 136, 136));
    c.text(QRectF(222, 60, 360, 110), "Kuvo", 92, Canvas::Bold, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    c.text(QRectF(228, 160, 360, 30), "3.3", 22, Canvas::Plain, gold, Qt::AlignLeft | Qt::AlignVCenter);
    // A light band at the foot, where the version and notice lines stand.
    c.painter.fillRect(QRectF(0, band, c.size.width(), c.size.height() - band), QColor(246, 246, 244));
    // The gold rule overlaps the first three pixels of the light band and so has to be painted
    // after it.
    c.painter.fillRect(QRectF(0, band, c.size.width(), 3), gold);
}

void aboutName(Canvas &c)
{
    drawLogo(c, QRectF(2, 4, 48, 48));
    c.text(QRectF(58, 0, 103, 56), "Kuvo", 34, Canvas::Bold, slate, Qt::AlignLeft | Qt::AlignVCenter);
}

void timeDisplay(Canvas &c)
{
    // The half pixel inset centres the one pixel outline on whole pixels, which keeps it sharp and
    // inside the picture.
    const QRectF body = c.bounds().adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient glass(body.topLeft(), body.bottomLeft());
    glass.setColorAt(0, QColor(214, 226, 204));
    glass.setColorAt(1, QColor(236, 244, 228));
    c.painter.setPen(QPen(QColor(128, 138, 120), 1));
    c.painter.setBrush(glass);
    c.painter.drawRoundedRect(body, 5, 5);
}

void timeSymbol(Canvas &c, const QString &glyph)
{
    // The lines fall at 12, 18, 24, 30 and 36, so the middle one is at the picture's centre, where
    // the glyph is centred too.
    c.staff(4, 44, 12, 6, 5, slate);
    c.glyph(glyph, c.centred(20, 13.5), Canvas::ink());
}

void databasePicture(Canvas &c)
{
    const QColor body(70, 130, 200), top(150, 196, 240);
    // The discs are painted from the bottom up so that a higher one covers the upper part of the
    // one below it.
    for (int i = 2; i >= 0; --i) {
        const qreal y = 3 + i * 4.2;
        c.painter.setPen(QPen(body.darker(140), 0.8));
        c.painter.setBrush(body);
        c.painter.drawRect(QRectF(2.5, y + 1.5, 13, 4.2));
        c.painter.drawEllipse(QRectF(2.5, y + 3.7, 13, 4));
        c.painter.setBrush(top);
        // The lighter cap comes last and hides the top edges of the body's rectangle.
        c.painter.drawEllipse(QRectF(2.5, y, 13, 4));
    }
}

void folderPicture(Canvas &c)
{
    const QPainterPath back =
        Canvas::polyline({{1.5, 4}, {7, 4}, {8.5, 6}, {18.5, 6}, {18.5, 16.5}, {1.5, 16.5}}, true);
    c.painter.setPen(QPen(QColor(168, 122, 24), 0.9));
    c.painter.setBrush(QColor(232, 178, 56));
    c.painter.drawPath(back);
    // The front flap overlaps the back, so it is painted second; the outline pen set above still
    // applies to it.
    const QPainterPath front = Canvas::polyline({{1.5, 16.5}, {4, 9}, {19.5, 9}, {17.5, 16.5}}, true);
    c.painter.setBrush(QColor(250, 212, 110));
    c.painter.drawPath(front);
}

void staffPicture(Canvas &c, bool group)
{
    if (group) {
        c.staff(4, 15, 1.5, 1.3, 5, slate);
        c.staff(4, 15, 9.5, 1.3, 5, slate);
        const QPainterPath bracket = Canvas::polyline({{3, 1}, {1.5, 1}, {1.5, 15}, {3, 15}});
        c.stroke(bracket, 1.2, QColor(36, 110, 200));
    } else {
        c.staff(1, 15, 3.5, 2.2, 5, slate);
        // The head's centre at 8 sits practically on the middle line, which is at 3.5 + 2 * 2.2 =
        // 7.9.
        c.head(QPointF(9, 8), 4, 3, slate);
    }
}

void broomPicture(Canvas &c)
{
    c.painter.save();
    // The origin is placed where handle and bristles meet and turned 35 degrees clockwise: the
    // handle then leans to the upper right and the bristles fan out to the lower left.
    c.painter.translate(34, 34);
    c.painter.rotate(35);
    c.painter.setPen(QPen(QColor(110, 70, 30), 1));
    c.painter.setBrush(QColor(170, 116, 60));
    c.painter.drawRoundedRect(QRectF(-2.5, -32, 5, 36), 2, 2);
    const QPainterPath bristles = Canvas::polyline({{-7, 4}, {7, 4}, {15, 26}, {-15, 26}}, true);
    c.painter.setBrush(QColor(236, 198, 90));
    c.painter.setPen(QPen(QColor(176, 134, 40), 1));
    c.painter.drawPath(bristles);
    for (int i = -3; i <= 3; ++i)
        c.line(QPointF(i * 1.6, 6), QPointF(i * 4, 25), 0.8, QColor(176, 134, 40));
    // The red binding is painted after both parts to cover their joint.
    c.painter.setBrush(QColor(200, 60, 50));
    c.painter.drawRect(QRectF(-7.5, 2, 15, 4));
    // Back to picture coordinates, since the dust specks lie along the bottom edge and must not
    // turn with the broom.
    c.painter.restore();
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(QColor(150, 150, 156, 160));
    for (const QPointF &speck : {QPointF(8, 56), QPointF(14, 59), QPointF(5, 60), QPointF(20, 60)})
        c.painter.drawEllipse(speck, 1.8, 1.8);
}

} // namespace

PictureTable imagePictures()
{
    PictureTable table = {
        {"appicon.png", QSize(128, 128), [](Canvas &c) { drawLogo(c, c.bounds().adjusted(4, 4, -4, -4)); }},
        {"splash33.png", QSize(600, 322), splash},
        {"about-kuvo.png", QSize(161, 56), aboutName},
        {"about-3.3.png", QSize(86, 56),
         [](Canvas &c) { c.text(c.bounds(), "3.3", 34, Canvas::Bold, QColor(36, 110, 200)); }},
        {"time display.png", QSize(164, 21), timeDisplay},
        {"commontime.png", QSize(48, 48), [](Canvas &c) { timeSymbol(c, "time/svg/time-commontime.svg"); }},
        {"cuttime.png", QSize(48, 48), [](Canvas &c) { timeSymbol(c, "time/svg/time-cuttime.svg"); }},
        {"database.png", QSize(18, 18), databasePicture},
        {"openSourceDir.png", QSize(20, 20), folderPicture},
        {"staff-group.png", QSize(16, 16), [](Canvas &c) { staffPicture(c, true); }},
        {"staff.png", QSize(16, 16), [](Canvas &c) { staffPicture(c, false); }},
        {"broom.png", QSize(64, 64), broomPicture},
    };
    // The folder is added in one place, so the table holds bare names; the full path is used for
    // the PNG and in the qrc file.
    for (PictureSpec &picture : table)
        picture.path.prepend(QStringLiteral("pix/img/"));
    return table;
}
