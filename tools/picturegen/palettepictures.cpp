/*
 * Builds the picture table of the palette: button frames in several colours and the icons that go
 * on them. An entry holds a path, a size and a function that paints on a Canvas later, after the
 * table is finished, so the functions keep copies of the values they need. Helpers such as
 * glyphIcon and noteIcon return such functions, while shape helpers such as padlock paint at once
 * and are called from lambdas in the table. palettePictures() adds the folder to the icon names
 * and puts the frames, which carry full paths already, in front.
 */
#include "canvas.h"
#include "picturetable.h"

#include <QLinearGradient>

// Palette cells are 28 x 28 pixels; icons keep a margin of about 3 pixels so
// that the frame's rounded corners stay clear.
namespace {

// Most coordinates below are written for this size, with (14, 14) as the centre; a change here
// does not rescale them.
const QSize cell(28, 28);

struct FrameColour
{
    // Goes into the file name as it stands, so it has to match the names under which the pictures
    // are looked up.
    const char *word;
    QColor top;
    QColor bottom;
};

const FrameColour frameColours[] = {
    {"yellow", QColor(255, 232, 140), QColor(244, 196, 60)},
    {"red", QColor(248, 160, 150), QColor(226, 92, 80)},
    {"green", QColor(176, 226, 160), QColor(104, 184, 96)},
    {"blue", QColor(170, 205, 248), QColor(92, 146, 222)},
    {"gray", QColor(208, 208, 208), QColor(150, 150, 150)},
};

// One bit per corner, so that a shape can combine them with |.
enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };

// Which outer corners of a strip a frame number rounds.
struct FrameShape
{
    // Kept as text because the leading zero belongs to the file name.
    const char *number;
    int corners;
};

// 01 and 02 are the left and right ends of a row, 03 to 06 the four corners of a block. 07 and 08
// have square corners and look the same; 09 stands alone and 10 closes a block at the bottom.
const FrameShape frameShapes[] = {
    {"01", TopLeft | BottomLeft},
    {"02", TopRight | BottomRight},
    {"03", TopLeft},
    {"04", TopRight},
    {"05", BottomLeft},
    {"06", BottomRight},
    {"07", 0},
    {"08", 0},
    {"09", TopLeft | TopRight | BottomLeft | BottomRight},
    {"10", BottomLeft | BottomRight},
};

// Walks clockwise from the top left. At a rounded corner the edge stops radius short and a curve
// bends round the corner point. At a square one the distance is 0, so the line reaches the corner
// and the curve shrinks to nothing.
QPainterPath roundedCell(const QRectF &r, int corners, qreal radius)
{
    QPainterPath path;
    auto corner = [&](int which) { return (corners & which) ? radius : 0.0; };
    path.moveTo(r.left() + corner(TopLeft), r.top());
    path.lineTo(r.right() - corner(TopRight), r.top());
    // With r from 0.5 to 27.5 and radius 7, the top edge stops at x = 20.5 and this curve ends at
    // y = 7.5 on the right edge.
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + corner(TopRight)));
    path.lineTo(r.right(), r.bottom() - corner(BottomRight));
    path.quadTo(r.bottomRight(), QPointF(r.right() - corner(BottomRight), r.bottom()));
    path.lineTo(r.left() + corner(BottomLeft), r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - corner(BottomLeft)));
    path.lineTo(r.left(), r.top() + corner(TopLeft));
    path.quadTo(r.topLeft(), QPointF(r.left() + corner(TopLeft), r.top()));
    path.closeSubpath();
    return path;
}

void drawFrame(Canvas &c, int corners, const QColor &top, const QColor &bottom, const QColor &edge)
{
    // Half a pixel of inset keeps the one pixel outline inside the cell and on whole pixels.
    const QPainterPath shape = roundedCell(c.bounds().adjusted(0.5, 0.5, -0.5, -0.5), corners, 7);
    QLinearGradient gradient(0, 0, 0, c.size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    c.painter.save();
    c.painter.setBrush(gradient);
    c.painter.setPen(QPen(edge, 1));
    c.painter.drawPath(shape);
    c.painter.restore();
}

// Returns a painter for a centred glyph. The box is a limit and not the final size, because the
// glyph keeps its proportions within it; dx and dy shift it, as for the comma pictures, which move
// 5 pixels to either side.
std::function<void(Canvas &)> glyphIcon(const QString &name, qreal width, qreal height, qreal dx = 0,
                                        qreal dy = 0)
{
    // Captured by copy: the name and measures are gone from the caller by the time the picture is
    // drawn.
    return [=](Canvas &c) { c.glyph(name, c.centred(width, height, dx, dy)); };
}

std::function<void(Canvas &)> noteIcon(int value)
{
    return [=](Canvas &c) {
        // A whole note has no stem to balance, so its head is larger and stands in the centre of
        // the cell.
        if (value == 1)
            c.head(QPointF(14, 14), 1, 8);
        else
            c.note(QPointF(value >= 8 ? 11 : 13, value >= 64 ? 22.5 : 21), value, 6.5,
                   value >= 64 ? 20.5 : 16);
    };
}

// Head and dots are centred as a group. With three dots the width is 23 and left is 5.5: the head
// is at 6.5 and the dots at 14.5, 19.5 and 24.5.
std::function<void(Canvas &)> dotsIcon(int dots)
{
    return [=](Canvas &c) {
        const qreal width = 8 + dots * 5;
        const qreal left = 14 - width / 2 + 3;
        c.head(QPointF(left + 1, 14), 4, 7);
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(Canvas::ink());
        // The dots sit one pixel above the head's centre.
        for (int i = 0; i < dots; ++i)
            c.painter.drawEllipse(QPointF(left + 9 + i * 5, 13), 1.7, 1.7);
        if (dots == 0) {
            // No dot: an empty place where the dot would stand, struck through.
            c.painter.setPen(QPen(Canvas::grey(), 1));
            c.painter.setBrush(Qt::NoBrush);
            c.painter.drawEllipse(QPointF(left + 10, 13), 2.8, 2.8);
            c.line(QPointF(left + 7, 16), QPointF(left + 13, 10), 1, Canvas::grey());
        }
    };
}

std::function<void(Canvas &)> textIcon(const QString &text, qreal pixelSize, int style = Canvas::Bold,
                                       const QColor &colour = Canvas::ink())
{
    return [=](Canvas &c) { c.text(c.bounds(), text, pixelSize, style, colour); };
}

// Two stemmed heads joined by a beam; the secondary beam is whole, sloped
// against the primary, or broken.
enum class SecondBeam { None, Whole, Turned, Broken };

// The stem lengths differ so that the tips follow the slope of the beam: 22 - 15 = 7 on the left
// and 19 - 13 = 6 on the right. Both notes are drawn as quarters, since a smaller value would add
// flags under the beam.
void beamedPair(Canvas &c, SecondBeam second)
{
    const qreal x1 = c.note(QPointF(8, 22), 4, 6, 15);
    const qreal x2 = c.note(QPointF(19, 19), 4, 6, 13);
    // Takes the upper edge at both ends and fills a bar 2.6 thick below it. The ends are cut
    // vertically, as beams are in a score.
    auto beam = [&](qreal y1, qreal y2, qreal from, qreal to) {
        const QPainterPath path =
            Canvas::polyline({{from, y1}, {to, y2}, {to, y2 + 2.6}, {from, y1 + 2.6}}, true);
        c.fill(path);
    };
    // The primary beam starts half a pixel above the stem tips and covers them; 0.6 beyond the
    // stem's middle reaches its outer edge, as the stem is about one pixel wide.
    beam(6.5, 5.5, x1 - 0.6, x2 + 0.6);
    switch (second) {
    case SecondBeam::None:
        break;
    case SecondBeam::Whole:
        beam(10.5, 9.5, x1 - 0.6, x2 + 0.6);
        break;
    case SecondBeam::Turned:
        // The stub drops a whole pixel over about 5 pixels of width, so it is much steeper than
        // the primary beam.
        beam(10.5, 9.5, x1 - 0.6, x1 + 5);
        c.arrowHead(QPointF(x2 - 2, 15), 90, 4);
        // The shaft runs into the arrow head, whose base is at y = 11, so no gap shows between
        // them.
        c.line(QPointF(x2 - 2, 9.5), QPointF(x2 - 2, 12), 1.2);
        break;
    case SecondBeam::Broken:
        // Two stubs with a gap between them; their heights lie roughly on the line that a whole
        // secondary beam would take. The red stroke marks the break.
        beam(10.5, 10.2, x1 - 0.6, x1 + 3.2);
        beam(9.8, 9.5, x2 - 3.2, x2 + 0.6);
        c.line(QPointF(13.5, 8.5), QPointF(13.5, 14.5), 1, QColor(200, 40, 40));
        break;
    }
}

// Two stemmed notes of the same pitch joined by a tie under their heads,
// or with the tie cut.
void tiedNotes(Canvas &c, bool broken)
{
    // The heads end at y = 20.25, so the tie starting at 21.5 stays clear of them.
    c.note(QPointF(7, 17), 4, 6.5, 14);
    c.note(QPointF(21, 17), 4, 6.5, 14);
    c.arc(QPointF(8, 21.5), QPointF(20, 21.5), 4, 1.6);
    if (broken) {
        // Clear makes the pixels transparent whatever colour is given, so the button frame can
        // show through the cut.
        c.painter.setCompositionMode(QPainter::CompositionMode_Clear);
        c.painter.fillRect(QRectF(12.6, 20, 2.8, 8), Qt::transparent);
        // The normal mode has to return before the red stroke: drawn with Clear, the stroke would
        // erase as well.
        c.painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        c.line(QPointF(11.5, 27), QPointF(16.5, 20), 1.4, QColor(200, 40, 40), Qt::RoundCap);
    }
}

// The grace note is an eighth with a head of 4.2 against 6.5 for the main note. Which side it
// stands on depends on graceFirst.
void graceAndNote(Canvas &c, bool graceFirst, bool slashed)
{
    const qreal graceX = graceFirst ? 8 : 21;
    const qreal mainX = graceFirst ? 18 : 9;
    const qreal stem = c.note(QPointF(graceX, 17), 8, 4.2, 10);
    // The stem's x returned by note() places the slash, so it crosses the stem near the flag
    // wherever the grace note stands.
    if (slashed)
        c.line(QPointF(stem - 4, 12.5), QPointF(stem + 3.5, 7.5), 1);
    c.note(QPointF(mainX, 21), 4, 6.5, 16);
}

// The slashes are set 4 pixels apart and spread evenly round one height on the stem: one starts
// from y = 11, two from 9 and 13, three from 7, 11 and 15.
void tremoloIcon(Canvas &c, int slashes)
{
    const qreal x = c.note(QPointF(12, 22), 4, 6.5, 19);
    for (int i = 0; i < slashes; ++i) {
        const qreal y = 11 - (slashes - 1) * 2 + i * 4;
        // A slanted bar 1.6 thick that rises to the right and reaches 4 pixels to either side of
        // the stem.
        const QPainterPath slash =
            Canvas::polyline({{x - 4, y + 1.6}, {x + 4, y - 1.6}, {x + 4, y}, {x - 4, y + 3.2}}, true);
        c.fill(slash);
    }
}

// With the defaults the five lines lie at 6, 10, 14, 18 and 22.
void miniStaff(Canvas &c, qreal top = 6, qreal left = 3, qreal right = 25, qreal spacing = 4)
{
    c.staff(left, right, top, spacing);
}

enum class BarLine { Single, Double, Thick, Repeat, Dashed, None };

void barLineIcon(Canvas &c, BarLine kind)
{
    miniStaff(c);
    // These must equal the first and last line of miniStaff's defaults, or the bar lines would
    // stick out of the staff or fall short of it.
    const qreal top = 6, bottom = 22;
    switch (kind) {
    case BarLine::Single:
        c.line(QPointF(14, top), QPointF(14, bottom), 1.4);
        break;
    case BarLine::Double:
        c.line(QPointF(12.5, top), QPointF(12.5, bottom), 1.2);
        c.line(QPointF(16, top), QPointF(16, bottom), 1.2);
        break;
    case BarLine::Thick:
        c.line(QPointF(11.5, top), QPointF(11.5, bottom), 3);
        c.line(QPointF(16.5, top), QPointF(16.5, bottom), 3);
        break;
    case BarLine::Repeat:
        c.line(QPointF(11, top), QPointF(11, bottom), 3);
        c.line(QPointF(15, top), QPointF(15, bottom), 1.2);
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(Canvas::ink());
        // The dots stand in the two spaces next to the middle line, which is at 14.
        c.painter.drawEllipse(QPointF(19, 12), 1.6, 1.6);
        c.painter.drawEllipse(QPointF(19, 16), 1.6, 1.6);
        break;
    case BarLine::Dashed:
        c.painter.setPen(QPen(Canvas::ink(), 1.4, Qt::CustomDashLine, Qt::FlatCap));
        {
            QPen pen = c.painter.pen();
            // Dash lengths are counted in pen widths: at 1.4 wide, 2.8 pixels of line alternate
            // with 2.1 of gap.
            pen.setDashPattern({2, 1.5});
            c.painter.setPen(pen);
        }
        c.painter.drawLine(QPointF(14, top), QPointF(14, bottom));
        break;
    // A red cross over the empty staff stands for having no bar line.
    case BarLine::None:
        c.line(QPointF(9, 9), QPointF(19, 19), 1.6, QColor(200, 40, 40), Qt::RoundCap);
        c.line(QPointF(19, 9), QPointF(9, 19), 1.6, QColor(200, 40, 40), Qt::RoundCap);
        break;
    }
}

void repeatCountIcon(Canvas &c, const QString &count)
{
    // The staff ends at 16, which leaves the right side of the cell for the count or the cross.
    c.staff(2, 16, 6, 4);
    c.line(QPointF(9, 6), QPointF(9, 22), 2.6);
    c.line(QPointF(12.5, 6), QPointF(12.5, 22), 1.1);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(Canvas::ink());
    c.painter.drawEllipse(QPointF(5.5, 12), 1.4, 1.4);
    c.painter.drawEllipse(QPointF(5.5, 16), 1.4, 1.4);
    // An empty count means no repeat and is drawn as a red cross; otherwise the count follows a
    // multiplication sign, as in ×2.
    if (count.isEmpty()) {
        c.line(QPointF(16, 8), QPointF(25, 20), 1.6, QColor(200, 40, 40), Qt::RoundCap);
        c.line(QPointF(25, 8), QPointF(16, 20), 1.6, QColor(200, 40, 40), Qt::RoundCap);
    } else {
        c.text(QRectF(14, 4, 14, 20), QStringLiteral("\u00d7") + count, 9, Canvas::Bold);
    }
}

// Draws the bracket above a small staff and puts the number, with its dot, under its corner. An
// empty number gives a red cross in the same place.
void endingIcon(Canvas &c, const QString &number)
{
    miniStaff(c, 12, 2, 26, 3);
    const QPainterPath bracket = Canvas::polyline({{5, 11}, {5, 4}, {25, 4}});
    c.stroke(bracket, 1.3);
    // Carries on the bracket's left leg through the staff, from its top line at 12 to the bottom
    // one at 24.
    c.line(QPointF(5, 12), QPointF(5, 24), 1.3);
    if (number.isEmpty()) {
        c.line(QPointF(12, 5.5), QPointF(21, 10.5), 1.5, QColor(200, 40, 40), Qt::RoundCap);
        c.line(QPointF(21, 5.5), QPointF(12, 10.5), 1.5, QColor(200, 40, 40), Qt::RoundCap);
    } else {
        c.text(QRectF(7, 3, 14, 10), number, 8, Canvas::Bold, Canvas::ink(),
               Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void hairpinIcon(Canvas &c, bool opening, bool dashedText)
{
    QPainterPath wedge;
    // The point of the wedge is at narrow: on the left when it opens, on the right when it closes.
    // One path serves both directions.
    const qreal narrow = opening ? 4 : 24, wide = opening ? 24 : 4;
    wedge.moveTo(wide, 8);
    wedge.lineTo(narrow, 14);
    wedge.lineTo(wide, 20);
    c.stroke(wedge, 1.4);
    Q_UNUSED(dashedText);
}

void dashedWordIcon(Canvas &c, const QString &glyphName)
{
    // Left alignment keeps the word at the margin whatever its width; the dashes start at x = 19,
    // where its box ends.
    c.glyph(glyphName, QRectF(2, 6, 17, 12), Canvas::ink(), Qt::AlignLeft | Qt::AlignVCenter);
    c.painter.setPen(QPen(Canvas::ink(), 1.2, Qt::DashLine));
    c.painter.drawLine(QPointF(19, 15), QPointF(27, 15));
    // A new solid pen, as the dashed one would break up the thin line and its end mark.
    c.painter.setPen(QPen(Canvas::ink(), 1.2));
    c.painter.drawLine(QPointF(3, 22), QPointF(26, 22));
    c.painter.drawLine(QPointF(26, 20), QPointF(26, 24));
}

// A dynamic mark between two staves, with an arrow that shows its reach: both ways when both is
// set, otherwise towards the upper staff alone.
void scopeIcon(Canvas &c, bool both)
{
    c.staff(3, 25, 2, 2.2, 5, Canvas::grey(), 0.7);
    c.staff(3, 25, 17.2, 2.2, 5, Canvas::grey(), 0.7);
    c.glyph(QStringLiteral("dynamics/svg/p.svg"), QRectF(4, 11, 8, 6.5));
    const QColor accent(40, 100, 200);
    if (both) {
        // The shaft stops 1.5 short of both tips, so that its flat ends are hidden inside the
        // arrow heads.
        c.line(QPointF(19, 9.5), QPointF(19, 18.5), 1.3, accent);
        c.arrowHead(QPointF(19, 8), -90, 3.5, accent);
        c.arrowHead(QPointF(19, 20), 90, 3.5, accent);
    } else {
        c.line(QPointF(19, 14), QPointF(19, 10), 1.3, accent);
        c.arrowHead(QPointF(19, 8), -90, 3.5, accent);
    }
}

void voiceIcon(Canvas &c, int voice, bool coloured)
{
    static const QColor voiceColours[] = {QColor(77, 86, 86), QColor(180, 0, 0), QColor(0, 180, 0),
                                          QColor(0, 0, 190)};
    // voice counts from 1 and must lie in 1 to 4 when coloured is set, because it indexes the
    // table of four colours.
    const QColor colour = coloured ? voiceColours[voice - 1] : Canvas::ink();
    c.text(c.bounds().adjusted(0, 0, 0, 1), QString::number(voice), 16, Canvas::Bold, colour);
}

void slurPlacementIcon(Canvas &c, bool inside)
{
    c.arc(QPointF(4, 15), QPointF(24, 15), -9, 1.8);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(QColor(40, 100, 200));
    // The slur's outer edge peaks near y = 6.5 and its inner one near 8.2, so a dot at 12 lies
    // under the curve and a dot at 4 above it.
    c.painter.drawEllipse(QPointF(14, inside ? 12 : 4), 2, 2);
    c.head(QPointF(5, 20), 4, 5);
    c.head(QPointF(23, 20), 4, 5);
}

void handShape(Canvas &c, const QRectF &box, bool pointing)
{
    // A simple mitten-like hand: palm, four finger bars and a thumb.
    c.painter.save();
    c.painter.translate(box.topLeft());
    // The shape is laid out on a 20 x 20 grid and stretched to the box. The pen is scaled with it:
    // 1.1 becomes about 1.2 in a box of 22.
    c.painter.scale(box.width() / 20.0, box.height() / 20.0);
    QPainterPath hand;
    // A pointing hand replaces the three left fingers by one longer bar; the last finger, the palm
    // and the thumb are common to both forms.
    if (pointing) {
        hand.addRoundedRect(QRectF(6, 1, 3.6, 11), 1.8, 1.8);
    } else {
        hand.addRoundedRect(QRectF(4, 3, 3, 9), 1.5, 1.5);
        hand.addRoundedRect(QRectF(7.2, 1, 3, 10), 1.5, 1.5);
        hand.addRoundedRect(QRectF(10.4, 1.8, 3, 10), 1.5, 1.5);
    }
    hand.addRoundedRect(QRectF(13.6, 3.6, 2.8, 9), 1.4, 1.4);
    hand.addRoundedRect(QRectF(4, 8, 12.4, 11), 4, 4);
    QPainterPath thumb;
    thumb.moveTo(4.5, 13);
    thumb.lineTo(1, 9.5);
    thumb.quadTo(0, 8.5, 1.5, 8);
    thumb.lineTo(5, 10);
    // Fingers, palm and thumb overlap. Merging them gives a single outline; without it the pen
    // would draw the inner edges, and the path's odd-even rule would leave the overlaps unfilled.
    hand = hand.united(thumb.united(QPainterPath()));
    hand = hand.simplified();
    c.painter.setPen(QPen(Canvas::ink(), 1.1));
    c.painter.setBrush(QColor(255, 255, 255));
    c.painter.drawPath(hand);
    c.painter.restore();
}

void pointerShape(Canvas &c, const QPointF &tip, qreal scale)
{
    const QPainterPath arrow =
        Canvas::polyline({{0, 0}, {0, 14}, {3.5, 10.5}, {6, 16}, {8.2, 15}, {5.8, 9.8}, {10.5, 9.8}}, true);
    c.painter.save();
    c.painter.translate(tip);
    c.painter.scale(scale, scale);
    // Dividing by scale cancels the painter's scaling, and the outline stays 1.2 pixels wide at
    // different sizes.
    c.painter.setPen(QPen(Canvas::ink(), 1.2 / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.painter.setBrush(Qt::white);
    c.painter.drawPath(arrow);
    c.painter.restore();
}

// Three notes stand for moving together and one for a single move; the double arrow below is the
// same for both.
void horizontalMove(Canvas &c, bool collective)
{
    const QColor accent(40, 100, 200);
    if (collective) {
        c.note(QPointF(6, 18), 4, 5, 11);
        c.note(QPointF(14, 16), 4, 5, 11);
        c.note(QPointF(22, 18), 4, 5, 11);
    } else {
        c.note(QPointF(13, 18), 4, 6, 13);
    }
    c.line(QPointF(5, 24.5), QPointF(23, 24.5), 1.3, accent);
    // The heads are 4 long and reach back to 6.5 and 21.5, so they overlap the ends of the shaft.
    c.arrowHead(QPointF(2.5, 24.5), 180, 4, accent);
    c.arrowHead(QPointF(25.5, 24.5), 0, 4, accent);
}

void padlock(Canvas &c, bool locked)
{
    QPainterPath shackle;
    const qreal left = 9, right = 19;
    shackle.moveTo(left, 13);
    shackle.lineTo(left, 9);
    // Qt counts arc angles counterclockwise from three o'clock. Starting at 180 with a sweep of
    // -180 therefore goes from the left leg over the top to the right one.
    shackle.arcTo(QRectF(left, 4, right - left, 10), 180, -180);
    // A closed shackle has both legs running to 13, just inside the body that starts at 12.5.
    if (locked)
        shackle.lineTo(right, 13);
    else
        shackle.lineTo(right, 7.5);
    c.painter.save();
    if (!locked) {
        // Moved to the right and up, the left leg ends at y = 11 above the body, and the lock
        // looks open.
        c.painter.translate(5, -2);
    }
    c.stroke(shackle, 2.2);
    c.painter.restore();
    QPainterPath body;
    body.addRoundedRect(QRectF(6.5, 12.5, 15, 11.5), 2, 2);
    // The body is filled after the shackle to cover the ends of its legs, and the white keyhole
    // follows on top.
    c.fill(body, locked ? QColor(60, 60, 66) : QColor(120, 120, 126));
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(Qt::white);
    c.painter.drawEllipse(QPointF(14, 17.2), 1.6, 1.6);
    c.painter.drawRect(QRectF(13.4, 17.5, 1.2, 3.5));
}

void metronomeShape(Canvas &c, const QRectF &box)
{
    c.painter.save();
    c.painter.translate(box.topLeft());
    // A 20 x 20 grid again, stretched to the box, so the shape can be used at other sizes.
    c.painter.scale(box.width() / 20.0, box.height() / 20.0);
    const QPainterPath body = Canvas::polyline({{7.2, 1}, {12.8, 1}, {17, 19}, {3, 19}}, true);
    c.painter.setPen(QPen(Canvas::ink(), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.painter.setBrush(QColor(214, 170, 110));
    c.painter.drawPath(body);
    c.painter.setBrush(QColor(250, 246, 236));
    c.painter.drawRect(QRectF(6.8, 5, 6.4, 9));
    c.painter.setPen(QPen(Canvas::ink(), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The pendulum is painted over the dial, and the weight follows at a point about two thirds up
    // the rod.
    c.painter.drawLine(QPointF(10, 15.5), QPointF(15.5, 3));
    c.painter.setBrush(Canvas::ink());
    c.painter.drawRect(QRectF(12.2, 7.5, 2.6, 1.8));
    c.painter.restore();
}

void eraserShape(Canvas &c)
{
    c.painter.save();
    // The eraser is drawn about the origin, so the turn of 35 degrees counterclockwise keeps it in
    // the middle of the cell.
    c.painter.translate(14, 14);
    c.painter.rotate(-35);
    QPainterPath body;
    body.addRoundedRect(QRectF(-10, -5, 20, 10), 1.5, 1.5);
    c.painter.setPen(QPen(Canvas::ink(), 1.2));
    c.painter.setBrush(QColor(245, 245, 245));
    c.painter.drawPath(body);
    c.painter.setBrush(QColor(236, 112, 140));
    c.painter.drawRoundedRect(QRectF(-10, -5, 8, 10), 1.5, 1.5);
    c.painter.restore();
    // Drawn after the restore so that the ground line stays level.
    c.line(QPointF(3, 25), QPointF(25, 25), 1, Canvas::grey());
}

void chainShape(Canvas &c)
{
    c.painter.save();
    c.painter.translate(14, 14);
    c.painter.rotate(-40);
    c.painter.setPen(QPen(Canvas::ink(), 2));
    // The links are left unfilled so that both outlines show where they overlap, between -1 and 1.
    c.painter.setBrush(Qt::NoBrush);
    c.painter.drawRoundedRect(QRectF(-11, -3.5, 12, 7), 3.5, 3.5);
    c.painter.drawRoundedRect(QRectF(-1, -3.5, 12, 7), 3.5, 3.5);
    c.painter.restore();
}

void moveArrows(Canvas &c, const QPointF &centre, qreal reach, const QColor &colour)
{
    // The shafts end 2 pixels before reach while the heads are 3.5 long, so the heads cover the
    // blunt ends.
    c.line(centre - QPointF(reach - 2, 0), centre + QPointF(reach - 2, 0), 1.3, colour);
    c.line(centre - QPointF(0, reach - 2), centre + QPointF(0, reach - 2), 1.3, colour);
    c.arrowHead(centre + QPointF(reach, 0), 0, 3.5, colour);
    c.arrowHead(centre - QPointF(reach, 0), 180, 3.5, colour);
    c.arrowHead(centre + QPointF(0, reach), 90, 3.5, colour);
    c.arrowHead(centre - QPointF(0, reach), -90, 3.5, colour);
}

void loopArrow(Canvas &c, const QRectF &box, const QColor &colour)
{
    QPainterPath loop;
    loop.arcMoveTo(box, 110);
    // The sweep of 300 degrees runs counterclockwise from 110 to 410, which is 50, and leaves a
    // gap of 60 degrees at the top for the arrow head.
    loop.arcTo(box, 110, 300);
    c.stroke(loop, 2, colour);
    QPainterPath tip;
    // arcMoveTo serves here to find the point at 50 degrees, where the loop ends. The arrow head's
    // own angle of 150 is counted the other way, clockwise.
    tip.arcMoveTo(box, 50);
    c.arrowHead(tip.currentPosition() + QPointF(1.5, 0.5), 150, 4.5, colour);
}

// A direction in two lines: first line, then the second followed by the coda sign when coda is set.
void twoLineDirection(Canvas &c, const QString &first, const QString &second, bool coda)
{
    const int style = Canvas::Serif | Canvas::Bold | Canvas::Italic;
    // Without a second line the first word and the coda sign share one row: the word is
    // right-aligned up to x = 11 and the sign's box starts at 12.
    if (second.isEmpty()) {
        c.text(QRectF(0, 4, 11, 20), first, 10, style, Canvas::ink(), Qt::AlignRight | Qt::AlignVCenter);
        c.glyph("symbols/svg/coda.svg", QRectF(12, 6, 15, 16));
        return;
    }
    c.text(QRectF(0, 1, 28, 13), first, 10, style);
    if (coda) {
        // The word ends at 13 and the sign starts at 14, so they read as one phrase whatever the
        // word's length.
        c.text(QRectF(0, 14, 13, 13), second, 9, style, Canvas::ink(), Qt::AlignRight | Qt::AlignVCenter);
        c.glyph("symbols/svg/coda.svg", QRectF(14, 14, 12, 12));
    } else {
        c.text(QRectF(0, 14, 28, 13), second, 9, style);
    }
}

// Nine shapes come in grey and in five colours, and 09 in blue alone, which makes 9 + 45 + 1 = 55
// pictures.
PictureTable frames()
{
    PictureTable table;
    for (const FrameShape &shape : frameShapes) {
        // Copied out of the table row so that the function holds a plain number of its own.
        const int corners = shape.corners;
        // The normal frame is light grey; number 09 only exists pressed.
        if (QByteArray(shape.number) != "09")
            table.append({QStringLiteral("icons/palette/color-buttons_%1.png").arg(shape.number), cell,
                          [=](Canvas &c) {
                              drawFrame(c, corners, QColor(242, 242, 242), QColor(214, 214, 214),
                                        QColor(168, 168, 168));
                          }});
        for (const FrameColour &colour : frameColours) {
            // The accidental strip alone uses 09, pressed in blue.
            if (QByteArray(shape.number) == "09" && QByteArray(colour.word) != "blue")
                continue;
            const QColor top = colour.top, bottom = colour.bottom;
            table.append(
                {QStringLiteral("icons/palette/%1-color-buttons_%2.png").arg(colour.word, shape.number), cell,
                 [=](Canvas &c) { drawFrame(c, corners, top, bottom, bottom.darker(150)); }});
        }
    }
    return table;
}

} // namespace

PictureTable palettePictures()
{
    // red marks removing or clearing, accent marks movement; the lambdas that use them take
    // copies, as both are gone when drawing starts.
    const QColor red(200, 40, 40);
    const QColor accent(40, 100, 200);
    PictureTable icons = {
        // Note values, dots and rests.
        {"note1.png", cell, noteIcon(1)},
        {"note2.png", cell, noteIcon(2)},
        {"note4.png", cell, noteIcon(4)},
        {"note8.png", cell, noteIcon(8)},
        {"note16.png", cell, noteIcon(16)},
        {"note32.png", cell, noteIcon(32)},
        {"note64.png", cell, noteIcon(64)},
        {"note128.png", cell, noteIcon(128)},
        {"dot0.png", cell, dotsIcon(0)},
        {"dot1.png", cell, dotsIcon(1)},
        {"dot2.png", cell, dotsIcon(2)},
        {"dot3.png", cell, dotsIcon(3)},
        {"rest4.png", cell, glyphIcon("rests/svg/rest4.svg", 12, 20)},
        {"invisible-rest4.png", cell,
         [](Canvas &c) {
             // The low alpha survives the glyph's recolouring, so the rest appears faint inside
             // its dashed frame.
             c.glyph("rests/svg/rest4.svg", c.centred(12, 18), QColor(24, 24, 28, 70));
             c.painter.setPen(QPen(Canvas::grey(), 1, Qt::DashLine));
             c.painter.drawRoundedRect(c.centred(16, 22), 3, 3);
         }},
        // Clefs.
        {"cleftreble.png", cell, glyphIcon("clefs/svg/cleftreble.svg", 20, 24)},
        {"clefbass.png", cell, glyphIcon("clefs/svg/clefbass.svg", 20, 14, 0, -1)},
        {"clefalto.png", cell, glyphIcon("clefs/svg/clefalto.svg", 20, 18)},
        {"clefneutral.png", cell, glyphIcon("clefs/svg/clefneutral.svg", 20, 14)},
        {"locked.png", cell, [](Canvas &c) { padlock(c, true); }},
        {"unlocked.png", cell, [](Canvas &c) { padlock(c, false); }},
        // Beams, ties and slurs.
        {"beam.png", cell, [](Canvas &c) { beamedPair(c, SecondBeam::None); }},
        {"beamdir.png", cell, [](Canvas &c) { beamedPair(c, SecondBeam::Turned); }},
        {"beambreak.png", cell, [](Canvas &c) { beamedPair(c, SecondBeam::Broken); }},
        {"tienotes.png", cell, [](Canvas &c) { tiedNotes(c, false); }},
        {"breaktie.png", cell, [](Canvas &c) { tiedNotes(c, true); }},
        {"slur.png", cell,
         [](Canvas &c) {
             c.note(QPointF(6, 22), 4, 5.5, 12);
             c.note(QPointF(20, 19), 4, 5.5, 12);
             // The negative bulge makes the slur curve upwards, over the stem tips, which are at
             // 10 and 7.
             c.arc(QPointF(4, 7), QPointF(24, 4), -4, 1.6);
         }},
        {"curve.png", cell,
         [](Canvas &c) {
             c.arc(QPointF(3, 17), QPointF(25, 17), -10, 2);
             c.head(QPointF(5, 21), 4, 5);
             c.head(QPointF(23, 21), 4, 5);
         }},
        {"flip.png", cell,
         [accent](Canvas &c) {
             // The double arrow beside the note shows that its direction can be turned either way.
             c.note(QPointF(9, 20), 4, 6.5, 15);
             QPainterPath turn;
             turn.moveTo(19, 7);
             turn.cubicTo(26, 9, 26, 19, 19, 21);
             c.stroke(turn, 1.4, accent);
             c.arrowHead(QPointF(17.5, 6.6), 195, 4, accent);
             c.arrowHead(QPointF(17.5, 21.4), 165, 4, accent);
         }},
        // Voices.
        {"1.png", cell, [](Canvas &c) { voiceIcon(c, 1, false); }},
        {"2.png", cell, [](Canvas &c) { voiceIcon(c, 2, false); }},
        {"3.png", cell, [](Canvas &c) { voiceIcon(c, 3, false); }},
        {"4.png", cell, [](Canvas &c) { voiceIcon(c, 4, false); }},
        {"1c.png", cell, [](Canvas &c) { voiceIcon(c, 1, true); }},
        {"2c.png", cell, [](Canvas &c) { voiceIcon(c, 2, true); }},
        {"3c.png", cell, [](Canvas &c) { voiceIcon(c, 3, true); }},
        {"4c.png", cell, [](Canvas &c) { voiceIcon(c, 4, true); }},
        // Articulations.
        {"accent.png", cell, glyphIcon("articulations/svg/accent.svg", 16, 12)},
        {"staccato.png", cell, glyphIcon("articulations/svg/staccato.svg", 6, 6)},
        {"fermata.png", cell, glyphIcon("articulations/svg/fermata.svg", 22, 16)},
        {"inverse-fermata.png", cell, glyphIcon("articulations/svg/inverted_fermata.svg", 22, 16)},
        {"plus.png", cell, glyphIcon("articulations/svg/plus.svg", 14, 14)},
        {"tenuto.png", cell, glyphIcon("articulations/svg/tenuto.svg", 16, 4)},
        {"marcato.png", cell, glyphIcon("articulations/svg/marcato.svg", 14, 16)},
        {"inverted-marcato.png", cell, glyphIcon("articulations/svg/inverted-marcato.svg", 14, 16)},
        // The button named after the plain staccatissimo shows the wedge wide at
        // the bottom, the inverted one the wedge wide at the top.
        {"staccatissimo.png", cell, glyphIcon("articulations/svg/inverted-staccatissimo.svg", 8, 14)},
        {"inverted-staccatissimo.png", cell, glyphIcon("articulations/svg/staccatissimo.svg", 8, 14)},
        {"up-arrow.png", cell, glyphIcon("articulations/svg/up-arrow.svg", 14, 20)},
        {"down-arrow.png", cell, glyphIcon("articulations/svg/down-arrow.svg", 14, 20)},
        {"turn.png", cell, glyphIcon("articulations/svg/turn.svg", 22, 12)},
        {"inverted-turn.png", cell, glyphIcon("articulations/svg/inverted-turn.svg", 22, 14)},
        {"mordent.png", cell, glyphIcon("articulations/svg/mordent.svg", 22, 12)},
        {"inverted-mordent.png", cell, glyphIcon("articulations/svg/inverted-mordent.svg", 22, 12)},
        {"trill.png", cell, glyphIcon("articulations/svg/trill.svg", 22, 16)},
        {"comma-centered.png", cell, glyphIcon("articulations/svg/comma-centered.svg", 10, 14)},
        {"comma-left.png", cell, glyphIcon("articulations/svg/comma-left.svg", 10, 14, -5)},
        {"comma-right.png", cell, glyphIcon("articulations/svg/comma-right.svg", 10, 14, 5)},
        {"slur-within.png", cell, [](Canvas &c) { slurPlacementIcon(c, true); }},
        {"slur-beyond.png", cell, [](Canvas &c) { slurPlacementIcon(c, false); }},
        // Grace notes, tremolos.
        {"grace-before-slashed.png", cell, [](Canvas &c) { graceAndNote(c, true, true); }},
        {"grace-after-slashed.png", cell, [](Canvas &c) { graceAndNote(c, false, true); }},
        {"grace-before.png", cell, [](Canvas &c) { graceAndNote(c, true, false); }},
        {"grace-after.png", cell, [](Canvas &c) { graceAndNote(c, false, false); }},
        {"tremolo1.png", cell, [](Canvas &c) { tremoloIcon(c, 1); }},
        {"tremolo2.png", cell, [](Canvas &c) { tremoloIcon(c, 2); }},
        {"tremolo3.png", cell, [](Canvas &c) { tremoloIcon(c, 3); }},
        {"ornament-clear.png", cell,
         [red](Canvas &c) {
             graceAndNote(c, true, true);
             // The cross covers the small grace note on the left and leaves the main note clear.
             c.line(QPointF(3, 4), QPointF(13, 16), 1.8, red, Qt::RoundCap);
             c.line(QPointF(13, 4), QPointF(3, 16), 1.8, red, Qt::RoundCap);
         }},
        // Text.
        {"text.png", cell, textIcon("T", 20, Canvas::Serif)},
        {"lyrics.png", cell,
         [](Canvas &c) {
             c.note(QPointF(12, 13), 4, 5.5, 11);
             c.text(QRectF(0, 15, 28, 13), "la", 10, Canvas::Italic | Canvas::Serif);
         }},
        {"freetext.png", cell,
         [](Canvas &c) {
             c.painter.setPen(QPen(Canvas::grey(), 1, Qt::DashLine));
             // Half pixel coordinates keep the one pixel dashed frame sharp.
             c.painter.drawRect(QRectF(2.5, 7.5, 23, 13));
             c.text(QRectF(2, 7, 24, 14), "Abc", 10, Canvas::Plain);
         }},
        {"font.png", cell,
         [](Canvas &c) {
             c.text(QRectF(1, 2, 16, 24), "A", 19, Canvas::Serif | Canvas::Bold);
             c.text(QRectF(13, 8, 14, 18), "a", 14, Canvas::Italic);
         }},
        {"move.png", cell,
         [accent](Canvas &c) {
             moveArrows(c, QPointF(14, 14), 11.5, accent);
             // The white square has to come between the arrows and the letter: it hides the
             // crossing of the shafts, so the T stays readable.
             c.painter.fillRect(QRectF(8.5, 8.5, 11, 11), Qt::white);
             c.text(QRectF(8, 8, 12, 12), "T", 11, Canvas::Serif | Canvas::Bold);
         }},
        {"chain.png", cell, [](Canvas &c) { chainShape(c); }},
        // Dynamics.
        {"crescendo-hairpin.png", cell, [](Canvas &c) { hairpinIcon(c, true, false); }},
        {"decrescendo-hairpin.png", cell, [](Canvas &c) { hairpinIcon(c, false, false); }},
        {"mp.png", cell, glyphIcon("dynamics/svg/mp.svg", 22, 14)},
        {"mf.png", cell, glyphIcon("dynamics/svg/mf.svg", 22, 14)},
        {"p.png", cell, glyphIcon("dynamics/svg/p.svg", 18, 14)},
        {"f.png", cell, glyphIcon("dynamics/svg/f.svg", 18, 16)},
        {"pp.png", cell, glyphIcon("dynamics/svg/pp.svg", 22, 14)},
        {"ff.png", cell, glyphIcon("dynamics/svg/ff.svg", 22, 16)},
        {"ppp.png", cell, glyphIcon("dynamics/svg/ppp.svg", 24, 14)},
        {"fff.png", cell, glyphIcon("dynamics/svg/fff.svg", 24, 16)},
        {"sfp.png", cell, glyphIcon("dynamics/svg/sfp.svg", 24, 16)},
        {"sfz.png", cell, glyphIcon("dynamics/svg/sfz.svg", 24, 16)},
        {"cresc.png", cell, glyphIcon("dynamics/svg/cresc.svg", 25, 14)},
        {"dim.png", cell, glyphIcon("dynamics/svg/dim.svg", 25, 14)},
        {"crescdash.png", cell, [](Canvas &c) { dashedWordIcon(c, "dynamics/svg/cresc.svg"); }},
        {"dimdash.png", cell, [](Canvas &c) { dashedWordIcon(c, "dynamics/svg/dim.svg"); }},
        {"aoe1.png", cell, [](Canvas &c) { scopeIcon(c, false); }},
        {"aoe2.png", cell, [](Canvas &c) { scopeIcon(c, true); }},
        // Tuplets.
        {"tuplet.png", cell,
         [](Canvas &c) {
             QPainterPath bracket;
             bracket.moveTo(3, 8);
             bracket.lineTo(3, 4);
             bracket.lineTo(10, 4);
             // A second moveTo leaves the bracket open from 10 to 18, where the number stands.
             bracket.moveTo(18, 4);
             bracket.lineTo(25, 4);
             bracket.lineTo(25, 8);
             c.stroke(bracket, 1.1);
             c.text(QRectF(9, -1, 10, 11), "3", 9, Canvas::Bold | Canvas::Italic | Canvas::Serif);
             // Heads at 6, 13.5 and 21 with stems from 23 up to 12; the bar drawn next spans 11 to
             // 13.2 and joins the tips.
             for (int i = 0; i < 3; ++i)
                 c.note(QPointF(6 + i * 7.5, 23), 4, 4.5, 11);
             c.painter.fillRect(QRectF(7.6, 11, 16.4, 2.2), Canvas::ink());
         }},
        // Erasers.
        {"eraser.png", cell, [](Canvas &c) { eraserShape(c); }},
        {"asterisk.png", cell, textIcon("*", 26, Canvas::Bold)},
        {"chord.png", cell,
         [](Canvas &c) {
             // One stem, from 23 up to 4, carries three heads that are 5 pixels high and 5 apart,
             // so that they touch.
             c.note(QPointF(8, 23), 4, 5, 19);
             c.head(QPointF(8, 18), 4, 5);
             c.head(QPointF(8, 13), 4, 5);
             c.glyph("rests/svg/rest4.svg", QRectF(17, 7, 8, 16));
         }},
        // Bars.
        {"bar.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::Single); }},
        {"barline-single.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::Single); }},
        {"barline-double.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::Double); }},
        {"barline-doublethick.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::Thick); }},
        {"barline-repeat.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::Repeat); }},
        {"barline-dash.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::Dashed); }},
        {"barline-none.png", cell, [](Canvas &c) { barLineIcon(c, BarLine::None); }},
        {"ending0.png", cell, [](Canvas &c) { endingIcon(c, QString()); }},
        {"ending1.png", cell, [](Canvas &c) { endingIcon(c, "1."); }},
        {"ending2.png", cell, [](Canvas &c) { endingIcon(c, "2."); }},
        {"addbar.png", cell,
         [](Canvas &c) {
             c.staff(2, 20, 6, 4);
             c.line(QPointF(11, 6), QPointF(11, 22), 1.3);
             c.painter.setPen(Qt::NoPen);
             c.painter.setBrush(QColor(40, 150, 60));
             // The green disc is painted over the end of the staff, and the white plus on it is
             // made of two equal strokes.
             c.painter.drawEllipse(QPointF(20.5, 19.5), 6, 6);
             c.line(QPointF(17.2, 19.5), QPointF(23.8, 19.5), 2, Qt::white);
             c.line(QPointF(20.5, 16.2), QPointF(20.5, 22.8), 2, Qt::white);
         }},
        {"bar-repeat0.png", cell, [](Canvas &c) { repeatCountIcon(c, QString()); }},
        {"bar-repeat1.png", cell, [](Canvas &c) { repeatCountIcon(c, "1"); }},
        {"bar-repeat2.png", cell, [](Canvas &c) { repeatCountIcon(c, "2"); }},
        {"bar-repeat4.png", cell, [](Canvas &c) { repeatCountIcon(c, "4"); }},
        {"linebreak.png", cell,
         [accent](Canvas &c) {
             c.staff(2, 26, 4, 2.5);
             const QPainterPath path = Canvas::polyline({{22, 9}, {22, 17}, {9, 17}});
             c.stroke(path, 1.6, accent);
             // The arrow head's base is at x = 10, so it covers the end of the path at 9.
             c.arrowHead(QPointF(5, 17), 180, 5, accent);
             c.staff(2, 26, 21, 1.5, 3);
         }},
        {"resize-staves.png", cell,
         [accent](Canvas &c) {
             c.staff(3, 25, 1.5, 2.2, 5, Canvas::grey(), 0.7);
             c.staff(3, 25, 17.7, 2.2, 5, Canvas::grey(), 0.7);
             // The arrow stands in the gap between the staves, which runs from 10.3 to 17.7.
             c.line(QPointF(14, 12), QPointF(14, 16), 1.5, accent);
             c.arrowHead(QPointF(14, 11), -90, 4, accent);
             c.arrowHead(QPointF(14, 17.5), 90, 4, accent);
         }},
        // Navigation symbols.
        {"coda.png", cell, glyphIcon("symbols/svg/coda.svg", 22, 22)},
        {"segno.png", cell, glyphIcon("symbols/svg/segno.svg", 18, 22)},
        {"son.png", cell, glyphIcon("symbols/svg/son.svg", 26, 16)},
        {"fine.png", cell, glyphIcon("symbols/svg/fine.svg", 26, 16)},
        {"senyoya.png", cell, glyphIcon("symbols/svg/senyoya.svg", 27, 20)},
        {"ds.png", cell, glyphIcon("symbols/svg/ds.svg", 26, 16)},
        {"kodaya.png", cell, glyphIcon("symbols/svg/kodaya.svg", 27, 20)},
        // The long directions are too small on one line at this size: two lines.
        {"al-coda.png", cell, [](Canvas &c) { twoLineDirection(c, "al", QString(), true); }},
        {"ds-al-coda.png", cell, [](Canvas &c) { twoLineDirection(c, "D.S.", "al", true); }},
        {"dc-al-coda.png", cell, [](Canvas &c) { twoLineDirection(c, "D.C.", "al", true); }},
        {"ds-al-fine.png", cell, [](Canvas &c) { twoLineDirection(c, "D.S.", "al Fine", false); }},
        {"dc-al-fine.png", cell, [](Canvas &c) { twoLineDirection(c, "D.C.", "al Fine", false); }},
        // Signatures and tempo.
        {"signatures.png", cell,
         [](Canvas &c) {
             c.glyph("accidentals/svg/bakiyye_b.svg", QRectF(2, 4, 9, 18));
             c.glyph("time/svg/time4.svg", QRectF(13, 3, 12, 10.5));
             c.glyph("time/svg/time4.svg", QRectF(13, 14.5, 12, 10.5));
         }},
        {"key.png", cell,
         [](Canvas &c) {
             c.staff(2, 26, 6, 4);
             c.glyph("accidentals/svg/bakiyye_b.svg", QRectF(5, 2, 8, 16));
             c.glyph("accidentals/svg/fazla_d.svg", QRectF(14, 6, 8, 16));
         }},
        {"tempo-sig.png", cell,
         [](Canvas &c) {
             c.staff(3, 25, 6, 4);
             // The staff lines go from 6 to 22, so a digit box 8 high fills exactly two spaces and
             // the two digits meet on the middle line at 14.
             c.glyph("time/svg/time3.svg", QRectF(8, 6, 12, 8));
             c.glyph("time/svg/time4.svg", QRectF(8, 14, 12, 8));
         }},
        {"metronome.png", cell, [](Canvas &c) { metronomeShape(c, c.centred(22, 22)); }},
        // Hand, selection and cursor.
        {"hand-select.png", cell,
         [](Canvas &c) {
             c.painter.setPen(QPen(QColor(40, 100, 200), 1, Qt::DashLine));
             c.painter.drawRect(QRectF(2.5, 2.5, 15, 11));
             // The hand has an opaque white fill and comes after the dashed frame, whose corner it
             // covers.
             handShape(c, QRectF(9, 8, 18, 18), false);
         }},
        {"select.png", cell,
         [](Canvas &c) {
             c.painter.setPen(QPen(QColor(40, 100, 200), 1, Qt::DashLine));
             // A low alpha tints the selected area and lets the frame of the button show through.
             c.painter.setBrush(QColor(40, 100, 200, 40));
             c.painter.drawRect(QRectF(2.5, 2.5, 17, 14));
             pointerShape(c, QPointF(12, 9), 1.05);
         }},
        {"hand.png", cell, [](Canvas &c) { handShape(c, c.centred(22, 22), false); }},
        {"global-h-move.png", cell, [](Canvas &c) { horizontalMove(c, true); }},
        {"h-move.png", cell, [](Canvas &c) { horizontalMove(c, false); }},
        {"cue.png", cell,
         [](Canvas &c) {
             c.staff(2, 26, 8, 3.5);
             const QColor cue(30, 140, 70);
             c.line(QPointF(12, 4), QPointF(12, 26), 1.6, cue);
             const QPainterPath flag = Canvas::polyline({{12, 2}, {20, 5}, {12, 8}}, true);
             c.fill(flag, cue);
         }},
        {"optional_loop.png", cell,
         [](Canvas &c) {
             const QColor loop(30, 140, 70);
             // A loop of playback: a circling arrow round a play sign.
             loopArrow(c, QRectF(4, 4, 20, 20), loop);
             // The play sign reaches further right than left of the centre, which makes a triangle
             // look centred in the circle.
             c.fill(Canvas::polyline({{11.5, 9.5}, {18.5, 14}, {11.5, 18.5}}, true), loop);
         }},
        // The clearing button of the accidental strip.
        {"no_accd.png", QSize(20, 20),
         [red](Canvas &c) {
             c.painter.setPen(QPen(Canvas::grey(), 1.2, Qt::DashLine));
             c.painter.drawEllipse(QRectF(3, 3, 14, 14));
             c.line(QPointF(5, 15), QPointF(15, 5), 1.6, red, Qt::RoundCap);
         }},
    };
    // The two numbers of a tuplet ratio: "3:" for the dividend, ":2" for the divisor.
    for (int n = 1; n <= 10; ++n) {
        const QString number = QString::number(n);
        // 10 has two digits and gets a smaller size to fit the same cell.
        const qreal pixels = n < 10 ? 14 : 12;
        icons.append({QStringLiteral("%1colon.png").arg(n), cell, textIcon(number + ":", pixels)});
        icons.append({QStringLiteral("colon%1.png").arg(n), cell, textIcon(":" + number, pixels)});
    }
    // The frames already contain this folder in their paths, so they are joined on after the loop;
    // joined before it, they would get the folder twice.
    for (PictureSpec &icon : icons)
        icon.path.prepend(QStringLiteral("icons/palette/"));
    return frames() + icons;
}
