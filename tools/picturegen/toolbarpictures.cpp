/*
 * Builds the table of tool bar, transport and dialog pictures as closures that paint later, when
 * they are called with a Canvas. Small functions each paint one design; onGrid, transport and
 * usulButton wrap designs into the std::function a row holds, capturing by value so that the table
 * can outlive the call that built it. Designs wrapped by onGrid use 24-unit coordinates, while the
 * others are laid out in the picture's own pixels. toolbarPictures collects the rows and adds the
 * folder partway through, so the place where a row is appended decides its path.
 */
#include "canvas.h"
#include "picturetable.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace {

// Shared inks: slate for neutral drawing, accent for chosen states and highlights, go for play and
// confirming marks, alarm for recording and the red dot on the keyboard.
const QColor slate(52, 62, 76);
const QColor accent(36, 110, 200);
const QColor go(44, 150, 70);
const QColor alarm(210, 46, 46);

// Draws a design made on a 24 x 24 grid at the picture's size.
std::function<void(Canvas &)> onGrid(std::function<void(Canvas &)> design)
{
    // The two axes scale separately, so a picture that is not square would stretch the design. Pen
    // widths and text scale too: at 32 x 32 the factor is 1.33, and a line of width 1.2 comes out
    // 1.6 pixels wide.
    return [=](Canvas &c) {
        c.painter.save();
        c.painter.scale(c.size.width() / 24.0, c.size.height() / 24.0);
        design(c);
        c.painter.restore();
    };
}

// ---- transport symbols, drawn in a box ----

enum class Symbol { Play, Pause, PlayPaused, Stop, Rewind, Forward, Metronome, Record };

void drawSymbol(Canvas &c, Symbol symbol, const QRectF &box, const QColor &colour)
{
    // Every offset below is a fraction of the box's width measured from its centre. The box's
    // height only helps to place that centre, so a tall box does not give a taller symbol.
    const QPointF m = box.center();
    const qreal s = box.width();
    QPainterPath path;
    switch (symbol) {
    case Symbol::Play:
        // The triangle reaches further right (0.42) than left (0.3) because its weight lies near
        // the upright edge; its centroid ends up only 0.06 of the width left of the centre.
        path.moveTo(m.x() - s * 0.3, m.y() - s * 0.38);
        path.lineTo(m.x() + s * 0.42, m.y());
        path.lineTo(m.x() - s * 0.3, m.y() + s * 0.38);
        path.closeSubpath();
        break;
    case Symbol::Pause:
        // The bars mirror each other about the centre: from -0.32 to -0.1 and from 0.1 to 0.32 of
        // the width, with a gap of 0.2 between them.
        path.addRoundedRect(QRectF(m.x() - s * 0.32, m.y() - s * 0.36, s * 0.22, s * 0.72), s * 0.04,
                            s * 0.04);
        path.addRoundedRect(QRectF(m.x() + s * 0.1, m.y() - s * 0.36, s * 0.22, s * 0.72), s * 0.04,
                            s * 0.04);
        break;
    case Symbol::PlayPaused:
        // The triangle is narrower than in Play and set to the left, ending at 0.2, so that the
        // two thin bars starting at 0.22 and 0.36 fit beside it without overlapping.
        path.moveTo(m.x() - s * 0.4, m.y() - s * 0.36);
        path.lineTo(m.x() + s * 0.2, m.y());
        path.lineTo(m.x() - s * 0.4, m.y() + s * 0.36);
        path.closeSubpath();
        path.addRect(QRectF(m.x() + s * 0.22, m.y() - s * 0.3, s * 0.08, s * 0.6));
        path.addRect(QRectF(m.x() + s * 0.36, m.y() - s * 0.3, s * 0.08, s * 0.6));
        break;
    case Symbol::Stop:
        path.addRoundedRect(QRectF(m.x() - s * 0.32, m.y() - s * 0.32, s * 0.64, s * 0.64), s * 0.06,
                            s * 0.06);
        break;
    case Symbol::Rewind:
    case Symbol::Forward: {
        // The sign mirrors both arrow heads for Rewind. Each is 0.44 of the width long and centred
        // 0.22 from the middle, so for Forward they run from -0.44 to 0 and from 0 to 0.44, the
        // first tip touching the second base.
        const qreal d = symbol == Symbol::Forward ? 1 : -1;
        for (qreal offset : {-0.22, 0.22}) {
            const qreal x = m.x() + offset * s;
            path.moveTo(x - d * s * 0.22, m.y() - s * 0.3);
            path.lineTo(x + d * s * 0.22, m.y());
            path.lineTo(x - d * s * 0.22, m.y() + s * 0.3);
            path.closeSubpath();
        }
        break;
    }
    case Symbol::Metronome: {
        path.moveTo(m.x() - s * 0.14, m.y() - s * 0.4);
        path.lineTo(m.x() + s * 0.14, m.y() - s * 0.4);
        path.lineTo(m.x() + s * 0.34, m.y() + s * 0.4);
        path.lineTo(m.x() - s * 0.34, m.y() + s * 0.4);
        path.closeSubpath();
        QPainterPath window;
        window.addRect(QRectF(m.x() - s * 0.1, m.y() - s * 0.22, s * 0.2, s * 0.34));
        // The window is cut out of the body rather than painted over it, so the button's face
        // shows through. The rod has the body's colour and can be seen only across this hole and
        // above the body.
        path = path.subtracted(window);
        c.fill(path, colour);
        c.line(QPointF(m.x(), m.y() + s * 0.2), QPointF(m.x() + s * 0.3, m.y() - s * 0.42), s * 0.07, colour,
               Qt::RoundCap);
        // The body has already been filled, before the rod; going on to the shared fill would
        // paint it a second time.
        return;
    }
    case Symbol::Record:
        path.addEllipse(m, s * 0.3, s * 0.3);
        break;
    }
    c.fill(path, colour);
}

// Two independent states, pressed and on, spelled out as four values; transportButton splits them
// into two flags again.
enum class Face { Normal, Down, On, OnDown };

// The round or pill-shaped transport buttons of the score window and the
// MIDI studio: a silver face, darker while pressed, tinted while on.
void transportButton(Canvas &c, Symbol symbol, Face face, const QColor &tint)
{
    // The outline is 1.2 wide and centred on the shape's edge, so it reaches 0.6 outwards; the
    // inset of 1.5 keeps it from being clipped at the picture's border.
    const QRectF body = c.bounds().adjusted(1.5, 1.5, -1.5, -1.5);
    // Square pictures get a circle, others a pill whose ends are half circles. The 36 x 33 buttons
    // have a body of 33 x 30 and so a corner radius of 15.
    const bool round = qAbs(c.size.width() - c.size.height()) < 1;
    QPainterPath shape;
    if (round)
        shape.addEllipse(body);
    else
        shape.addRoundedRect(body, body.height() / 2, body.height() / 2);
    const bool down = face == Face::Down || face == Face::OnDown;
    const bool on = face == Face::On || face == Face::OnDown;
    // The tint counts only while the button is on: it is the lower colour, and a lighter version
    // of it the upper one. For the other faces the argument has no effect.
    QColor top = on ? tint.lighter(175) : QColor(252, 252, 252);
    QColor bottom = on ? tint : QColor(204, 206, 212);
    if (down) {
        top = top.darker(118);
        bottom = bottom.darker(118);
        // Swapping the darkened colours puts the darker one at the top, which makes the face look
        // sunken. The silver face goes from 252 over 204 to about 173 over 213.
        std::swap(top, bottom);
    }
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    c.painter.save();
    c.painter.setPen(QPen(QColor(118, 122, 132), 1.2));
    c.painter.setBrush(gradient);
    c.painter.drawPath(shape);
    c.painter.restore();
    // The symbol's box follows the shorter side of the body: 47 x 0.46 = 21.6 on a 50 x 50 button,
    // 30 x 0.46 = 13.8 on a 36 x 33 one. While pressed it moves 0.8 down and right along with the
    // face.
    const qreal side = qMin(body.width(), body.height()) * 0.46;
    QRectF box(0, 0, side, side);
    box.moveCenter(body.center() + (down ? QPointF(0.8, 0.8) : QPointF()));
    QColor ink = symbol == Symbol::Record ? alarm : slate;
    if (on)
        ink = symbol == Symbol::Record ? QColor(255, 250, 250) : tint.darker(250);
    // A record button that is on gets a flat red face over the gradient just painted, which hides
    // the tint. This has to come before drawSymbol, whose near-white dot would otherwise be
    // covered.
    if (symbol == Symbol::Record && on) {
        c.painter.save();
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(alarm);
        c.painter.drawPath(shape);
        c.painter.restore();
    }
    drawSymbol(c, symbol, box, ink);
}

// The default green tint shows only on faces that are on, such as those of the pause button, which
// passes no tint of its own.
std::function<void(Canvas &)> transport(Symbol symbol, Face face, const QColor &tint = QColor(96, 186, 96))
{
    return [=](Canvas &c) { transportButton(c, symbol, face, tint); };
}

// ---- the usul dialog's buttons: a symbol on a clear ground (the button's
// style sheet draws the border); grey ground while pressed ----

void usulGround(Canvas &c, bool down)
{
    if (!down)
        return;
    c.painter.save();
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(QColor(200, 202, 210));
    c.painter.drawRoundedRect(c.bounds().adjusted(1, 1, -1, -1), 7, 7);
    c.painter.restore();
    // The shift comes after restore on purpose, so that it is still in force when usulButton draws
    // the design next; inside the saved block it would be lost. It stays on the painter after this
    // function returns.
    c.painter.translate(0.8, 0.8);
}

std::function<void(Canvas &)> usulButton(bool down, std::function<void(Canvas &)> design)
{
    // The ground has to come first: it would cover the design if painted later, and it sets the
    // shift that the design is drawn with.
    return [=](Canvas &c) {
        usulGround(c, down);
        design(c);
    };
}

void rhythmPattern(Canvas &c, bool embellished, const QColor &colour)
{
    // Two strokes for the basic pattern, four beamed strokes for the embellished one.
    const int count = embellished ? 4 : 2;
    // The basic pattern puts its notes at x = 13 and 29; the embellished one fits four at 9, 17.5,
    // 26 and 34.5, still inside the 44-pixel button.
    const qreal left = embellished ? 9 : 13, step = embellished ? 8.5 : 16;
    qreal first = 0, last = 0;
    for (int i = 0; i < count; ++i) {
        // The x that note returns, not the position passed in, is kept for the first and last
        // notes, because the beams below are laid between those two values.
        const qreal x = c.note(QPointF(left + i * step, 31), 4, 7, 19, colour);
        if (i == 0)
            first = x;
        last = x;
    }
    if (embellished) {
        // Each beam sticks out 0.6 at both ends, hence the extra 1.2 in its width; without it the
        // beams would stop at the two x values themselves.
        c.painter.fillRect(QRectF(first - 0.6, 11, last - first + 1.2, 3), colour);
        c.painter.fillRect(QRectF(first - 0.6, 16, last - first + 1.2, 3), colour);
    }
}

void restToggle(Canvas &c, bool visible)
{
    const QRectF box = c.centred(14, 28);
    if (visible) {
        c.glyph("rests/svg/rest4.svg", box, accent);
    } else {
        // The hidden state keeps the same rest in the same box, but at an alpha of 60 out of 255,
        // inside a dashed frame 3 wider on each side and 2 taller above and below.
        c.glyph("rests/svg/rest4.svg", box, QColor(52, 62, 76, 60));
        c.painter.setPen(QPen(QColor(52, 62, 76, 150), 1.2, Qt::DashLine));
        c.painter.drawRoundedRect(box.adjusted(-3, -2, 3, 2), 3, 3);
    }
}

void colourToggle(Canvas &c, bool coloured)
{
    // Both states place the two notes alike, so switching only recolours them; the green and blue
    // dots appear only in the coloured state.
    const QColor first = coloured ? QColor(77, 86, 86) : slate;
    const QColor second = coloured ? QColor(180, 0, 0) : slate;
    c.note(QPointF(13, 30), 4, 7, 18, first);
    c.note(QPointF(27, 27), 4, 7, 18, second);
    if (coloured) {
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(QColor(0, 180, 0));
        c.painter.drawEllipse(QPointF(35, 36), 3, 3);
        c.painter.setBrush(QColor(0, 0, 190));
        c.painter.drawEllipse(QPointF(28, 38), 3, 3);
    }
}

void repeatToggle(Canvas &c, bool continuous)
{
    if (continuous) {
        // An infinity sign stands for continuous repetition, and 2 with a multiplication sign for
        // the other state.
        c.text(c.bounds().adjusted(0, -2, 0, 0), QStringLiteral("\u221e"), 34, Canvas::Bold, accent);
    } else {
        c.text(c.bounds(), QStringLiteral("2\u00d7"), 18, Canvas::Bold, slate);
    }
}

void drumWithName(Canvas &c, bool kudum, const QColor &colour)
{
    // The drum takes the left 40 pixels of the 88-pixel picture; the name starts at 41 and has 46
    // pixels, up to 87.
    const QRectF art(4, 4, 36, 36);
    if (kudum) {
        // A pair of small kettle drums.
        for (qreal x : {5.0, 22.0}) {
            // The left drum is larger: it spans 5 to 22, and the right one 22 to 36, so the two
            // just touch.
            const qreal w = x < 10 ? 17 : 14;
            QPainterPath bowl;
            bowl.moveTo(x, 20);
            bowl.cubicTo(x, 36, x + w, 36, x + w, 20);
            bowl.closeSubpath();
            c.painter.setPen(QPen(colour, 1.2));
            c.painter.setBrush(QColor(196, 132, 72));
            c.painter.drawPath(bowl);
            // The skin goes on after the bowl. Its ellipse is centred on y = 20, the bowl's flat
            // top edge, and hides that edge.
            c.painter.setBrush(QColor(246, 232, 204));
            c.painter.drawEllipse(QRectF(x, 17, w, 6));
        }
    } else {
        // A frame drum seen at a slant, with its rim.
        c.painter.setPen(QPen(colour, 1.2));
        c.painter.setBrush(QColor(180, 120, 64));
        c.painter.drawEllipse(QRectF(art.left(), 10, 34, 26));
        c.painter.setBrush(QColor(246, 232, 204));
        // The skin is smaller than the body and sits higher, ending at y = 32 where the body ends
        // at 36; the crescent left uncovered below it reads as the rim.
        c.painter.drawEllipse(QRectF(art.left() + 2, 8, 30, 24));
        c.painter.setPen(QPen(colour.lighter(160), 1));
        c.painter.drawEllipse(QRectF(art.left() + 6, 11, 22, 18));
    }
    c.text(QRectF(41, 0, 46, 44), kudum ? QStringLiteral("Kud\u00fcm") : QStringLiteral("Bendir"), 12,
           Canvas::Bold, colour, Qt::AlignLeft | Qt::AlignVCenter);
}

void barStructure(Canvas &c, bool single, const QColor &colour)
{
    c.staff(6, 82, 12, 5, 5, colour);
    c.line(QPointF(6, 12), QPointF(6, 32), 1.4, colour);
    c.line(QPointF(82, 12), QPointF(82, 32), 2.4, colour);
    // The inner lines at 31 and 57 divide the staff into three bars of 25, 26 and 25; the single
    // form leaves them out and keeps one long bar.
    if (!single) {
        c.line(QPointF(31, 12), QPointF(31, 32), 1.4, colour);
        c.line(QPointF(57, 12), QPointF(57, 32), 1.4, colour);
    }
    const int notes = 6;
    // With several bars, the integer division i / 2 moves each pair of heads 1.5 further right
    // than the pair before, so that no head meets a bar line: 13 and 25.6, then 39.7 and 52.3,
    // then 66.4 and 79, around the lines at 31 and 57.
    for (int i = 0; i < notes; ++i)
        c.head(QPointF(13 + i * 12.6 + (single ? 0 : (i / 2) * 1.5), i % 2 ? 24.5 : 19.5), 4, 5, colour);
}

void levelButton(Canvas &c, int value, bool chosen)
{
    if (chosen) {
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(accent);
        c.painter.drawRoundedRect(c.bounds().adjusted(1, 1, -1, -1), 4, 4);
    }
    const QColor colour = chosen ? QColor(Qt::white) : slate;
    // Notes of value 8 and up start 2 pixels further left, since in standard notation their flags
    // hang to the right of the stem. The ink turns white when chosen to stand out from the accent
    // ground.
    c.note(QPointF(value >= 8 ? 9 : 11, 18), value, 5, 13, colour);
}

void miniArrow(Canvas &c, bool right)
{
    QPainterPath path;
    // The sign mirrors the arrow about x = 8, the middle of the 16-pixel picture: pointing right
    // it spans 5 to 12, pointing left 11 down to 4.
    const qreal d = right ? 1 : -1;
    path.moveTo(8 - d * 3, 3.5);
    path.lineTo(8 + d * 4, 8);
    path.lineTo(8 - d * 3, 12.5);
    path.closeSubpath();
    c.fill(path, slate);
}

// ---- tool bar pictures on a 24-unit grid ----

void magnifier(Canvas &c, bool in)
{
    c.painter.setPen(QPen(slate, 2));
    c.painter.setBrush(QColor(232, 242, 252));
    c.painter.drawEllipse(QPointF(10, 10), 7, 7);
    // The handle starts at (15, 15), about 7.07 from the lens centre, so it just meets the rim of
    // radius 7.
    c.line(QPointF(15, 15), QPointF(21.5, 21.5), 3.4, slate, Qt::RoundCap);
    // The horizontal bar alone is the minus sign; zooming in adds the upright that turns it into a
    // plus.
    c.line(QPointF(6.5, 10), QPointF(13.5, 10), 2, slate);
    if (in)
        c.line(QPointF(10, 6.5), QPointF(10, 13.5), 2, slate);
}

void pageLayout(Canvas &c)
{
    c.painter.setPen(QPen(slate, 1.2));
    c.painter.setBrush(Qt::white);
    c.painter.drawRect(QRectF(4.5, 1.5, 15, 21));
    c.painter.setPen(QPen(accent, 0.8, Qt::DashLine));
    c.painter.setBrush(Qt::NoBrush);
    c.painter.drawRect(QRectF(6.5, 3.5, 11, 17));
    // The staves start at 5.5, 10.5 and 15.5, which keeps all three inside the dashed margin from
    // 3.5 to 20.5.
    for (int s = 0; s < 3; ++s)
        c.staff(7.5, 16.5, 5.5 + s * 5, 1, 3, slate);
}

void stavesPicture(Canvas &c)
{
    c.staff(7, 22, 3, 2.2, 5, slate);
    c.staff(7, 22, 14, 2.2, 5, slate);
    // The bracket's ends at 3 and 22.8 are the top of the upper staff and the bottom of the lower
    // one (14 + 4 x 2.2), so it has to follow any change to the staves.
    const QPainterPath bracket = Canvas::polyline({{6, 3}, {3.5, 3}, {3.5, 22.8}, {6, 22.8}});
    c.stroke(bracket, 1.6, accent);
}

void infoPicture(Canvas &c)
{
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(accent);
    c.painter.drawEllipse(QRectF(2, 2, 20, 20));
    c.text(QRectF(2, 2.5, 20, 20), "i", 15, Canvas::Bold | Canvas::Serif, Qt::white);
}

void tuningFork(Canvas &c)
{
    QPainterPath fork;
    fork.moveTo(8, 2);
    fork.lineTo(8, 12);
    fork.cubicTo(8, 17, 16, 17, 16, 12);
    fork.lineTo(16, 2);
    c.stroke(fork, 2.4, slate);
    // The curve joining the prongs has its lowest point at 15.75, so a handle starting at 15.5
    // overlaps it and leaves no gap.
    c.line(QPointF(12, 15.5), QPointF(12, 22.5), 2.6, slate, Qt::RoundCap);
    c.painter.setPen(QPen(accent, 1.1));
    c.painter.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
    // runs from 100 to 260 degrees, bulging left; the next runs from -80 to 80, bulging right.
    c.painter.drawArc(QRectF(1, 3, 6, 8), 100 * 16, 160 * 16);
    c.painter.drawArc(QRectF(17, 3, 6, 8), -80 * 16, 160 * 16);
}

void keyboardPicture(Canvas &c)
{
    c.painter.setPen(QPen(slate, 1));
    c.painter.setBrush(Qt::white);
    for (int i = 0; i < 5; ++i)
        c.painter.drawRect(QRectF(1.5 + i * 4.2, 5.5, 4.2, 14));
    c.painter.setBrush(slate);
    // Black keys are centred on the borders between white keys: for 0, 4.3 + 1.4 = 5.7, where the
    // first key ends. Index 2 is left out, as there is no black key between E and F when the row
    // starts at C.
    for (int i : {0, 1, 3})
        c.painter.drawRect(QRectF(4.3 + i * 4.2, 5.5, 2.8, 8));
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(alarm);
    c.painter.drawEllipse(QPointF(20.5, 4.5), 3, 3);
}

void usulPicture(Canvas &c)
{
    c.painter.setPen(QPen(slate, 1.2));
    c.painter.setBrush(QColor(180, 120, 64));
    // As in drumWithName, the skin painted next is smaller and higher, so the body shows as a rim
    // along the bottom.
    c.painter.drawEllipse(QRectF(1.5, 4, 21, 17));
    c.painter.setBrush(QColor(246, 232, 204));
    c.painter.drawEllipse(QRectF(3, 3, 18, 15));
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(slate);
    c.painter.drawEllipse(QPointF(12, 10.5), 2.6, 2.6);
    c.painter.setBrush(accent);
    c.painter.drawEllipse(QPointF(18, 9), 1.5, 1.5);
    c.painter.drawEllipse(QPointF(6, 9), 1.5, 1.5);
}

void gearPicture(Canvas &c)
{
    QPainterPath gear;
    const QPointF m(12, 12);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-2, -11, 4, 6), 1, 1);
        // QTransform applies the last call first: the tooth, drawn pointing up around the origin,
        // is turned by i x 45 degrees and only then moved to the centre. In the other order it
        // would swing around the wrong point.
        tooth = QTransform().translate(m.x(), m.y()).rotate(i * 45).map(tooth);
        gear = gear.united(tooth);
    }
    QPainterPath ring;
    ring.addEllipse(m, 7.5, 7.5);
    // The teeth reach inwards to 5 and the ring outwards to 7.5, so they overlap. Uniting them
    // makes one outline; merely adding them to one path would turn the overlaps into holes under
    // the path's default odd-even rule.
    gear = gear.united(ring);
    QPainterPath hole;
    hole.addEllipse(m, 3, 3);
    gear = gear.subtracted(hole);
    c.fill(gear, slate);
}

void coloursPicture(Canvas &c)
{
    c.painter.setPen(Qt::NoPen);
    // An alpha of 210 lets the circles beneath show through where they overlap, so the painting
    // order decides the mixed colours.
    c.painter.setBrush(QColor(230, 60, 60, 210));
    c.painter.drawEllipse(QPointF(9, 9), 6.5, 6.5);
    c.painter.setBrush(QColor(60, 180, 80, 210));
    c.painter.drawEllipse(QPointF(15, 9), 6.5, 6.5);
    c.painter.setBrush(QColor(50, 100, 220, 210));
    c.painter.drawEllipse(QPointF(12, 15), 6.5, 6.5);
}

void speakerPicture(Canvas &c)
{
    const QPainterPath body = Canvas::polyline({{3, 9}, {7, 9}, {12, 4}, {12, 20}, {7, 15}, {3, 15}}, true);
    c.fill(body, slate);
    c.painter.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
    c.painter.setBrush(Qt::NoBrush);
    // Both waves cover 110 degrees centred on three o'clock, from -55 to 55, and so open towards
    // the speaker; the larger ellipse puts the second one further out, at x = 22 against 17.
    c.painter.drawArc(QRectF(9, 7, 8, 10), -55 * 16, 110 * 16);
    c.painter.drawArc(QRectF(8, 3.5, 14, 17), -55 * 16, 110 * 16);
}

void addBarPicture(Canvas &c)
{
    c.staff(1, 16, 5, 3, 5, slate);
    c.line(QPointF(9, 5), QPointF(9, 17), 1.3, slate);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(go);
    // The badge is painted after the staff so that it covers the staff's lower right end. Its
    // radius of 5.5 takes it to x = 23, just inside the grid.
    c.painter.drawEllipse(QPointF(17.5, 17), 5.5, 5.5);
    c.line(QPointF(14.5, 17), QPointF(20.5, 17), 2, Qt::white);
    c.line(QPointF(17.5, 14), QPointF(17.5, 20), 2, Qt::white);
}

void symbolsPicture(Canvas &c)
{
    // The three boxes overlap by one unit, 1 to 9, 8 to 16 and 15 to 23, to fit the signs into 24
    // units.
    c.glyph("accidentals/svg/bakiyye_b.svg", QRectF(1, 1, 8, 20), slate);
    c.glyph("accidentals/svg/kmuc_d.svg", QRectF(8, 4, 8, 19), slate);
    c.glyph("accidentals/svg/bakiyye_d.svg", QRectF(15, 2, 8, 19), accent);
}

} // namespace

PictureTable toolbarPictures()
{
    const QSize icon(24, 24), page(32, 32);
    const QSize play(50, 50), seek(36, 33), small(38, 38);
    const QSize usul(44, 44), wide(88, 44), level(24, 24), arrow(16, 16);
    const QColor metronomeTint(236, 176, 60);
    const QColor recordTint(210, 46, 46);
    // These rows hold bare file names; the folder is added further down. The pressed record button
    // uses OnDown rather than Down, so it shows the red face instead of darkened silver.
    PictureTable table = {
        // Score window tool bar and other actions.
        {"add-bar-icon.png", icon, onGrid(addBarPicture)},
        {"layout.png", icon, onGrid(pageLayout)},
        {"zoom_in.png", icon, onGrid([](Canvas &c) { magnifier(c, true); })},
        {"zoom_out.png", icon, onGrid([](Canvas &c) { magnifier(c, false); })},
        {"instrument.png", icon, onGrid(stavesPicture)},
        {"info.png", icon, onGrid(infoPicture)},
        {"fork.png", icon, onGrid(tuningFork)},
        {"symbols.png", icon, onGrid(symbolsPicture)},
        {"keyboard.png", page, onGrid(keyboardPicture)},
        {"usul.png", icon, onGrid(usulPicture)},
        {"check-mark.png", icon, onGrid([](Canvas &c) {
             const QPainterPath tick = Canvas::polyline({{4, 12.5}, {9.5, 18}, {20, 5.5}});
             c.stroke(tick, 3.2, go);
         })},
        {"sound.png", icon, onGrid(speakerPicture)},
        // Preference pages.
        {"General-Preferences.png", page, onGrid(gearPicture)},
        {"colors.png", page, onGrid(coloursPicture)},
        {"fonts.png", page, onGrid([](Canvas &c) {
             c.text(QRectF(0, 1, 15, 22), "A", 19, Canvas::Serif | Canvas::Bold, slate);
             c.text(QRectF(12, 6, 12, 16), "a", 14, Canvas::Italic, accent);
         })},
        // Transport buttons.
        {"play-buttons_03.png", play, transport(Symbol::Play, Face::Normal)},
        {"play-buttons-down_03.png", play, transport(Symbol::Play, Face::Down)},
        {"play-buttons_23.png", play, transport(Symbol::Pause, Face::On)},
        {"play-buttons-down_23.png", play, transport(Symbol::Pause, Face::OnDown)},
        {"play-buttons_11.png", seek, transport(Symbol::Rewind, Face::Normal)},
        {"play-buttons-down_11.png", seek, transport(Symbol::Rewind, Face::Down)},
        {"play-buttons_14.png", seek, transport(Symbol::Forward, Face::Normal)},
        {"play-buttons-down_14.png", seek, transport(Symbol::Forward, Face::Down)},
        {"play-buttons_06.png", small, transport(Symbol::Stop, Face::Normal)},
        {"play-buttons-down_06.png", small, transport(Symbol::Stop, Face::Down)},
        {"play-buttons_24.png", small, transport(Symbol::Metronome, Face::Normal)},
        {"play-buttons-down_24.png", small, transport(Symbol::Metronome, Face::Down)},
        {"play-buttons-checked_24.png", small, transport(Symbol::Metronome, Face::On, metronomeTint)},
        {"play-buttons-checked-down_24.png", small,
         transport(Symbol::Metronome, Face::OnDown, metronomeTint)},
        {"play-buttons_26.png", play, transport(Symbol::Record, Face::Normal, recordTint)},
        {"play-buttons-down_26.png", play, transport(Symbol::Record, Face::OnDown, recordTint)},
    };

    // The usul dialog: each button's picture (off, then on), with a pressed form.
    struct UsulPair
    {
        const char *off;
        const char *on;
        QSize size;
        // One function draws both states; the loop below fixes the flag, so that the closure
        // stored in the table needs only the Canvas.
        std::function<void(Canvas &, bool on)> design;
    };
    const UsulPair usulPairs[] = {
        {"velvele-kapali", "velvele-acik", usul,
         [](Canvas &c, bool on) { rhythmPattern(c, on, on ? accent : slate); }},
        {"tekrar-kapali", "tekrar-acik", usul, [](Canvas &c, bool on) { repeatToggle(c, on); }},
        {"sus-kapali", "sus-acik", usul, [](Canvas &c, bool on) { restToggle(c, on); }},
        {"renk-kapali", "renk-acik", usul, [](Canvas &c, bool on) { colourToggle(c, on); }},
        {"enst-bendir", "enst-kudum", wide, [](Canvas &c, bool on) { drumWithName(c, on, slate); }},
        {"barline_a", "barline_b", wide,
         [](Canvas &c, bool on) { barStructure(c, on, on ? accent : slate); }},
    };
    for (const UsulPair &pair : usulPairs) {
        // The closures keep their own copy of the design, because usulPairs is gone once this
        // function returns.
        const auto design = pair.design;
        // The bar-structure pictures spell their pressed form with underscores.
        const QString down = QString(pair.off).startsWith("barline") ? "_down" : "-down";
        // Each pair gives four rows, 24 in all: velvele-kapali.png, velvele-kapali-down.png,
        // velvele-acik.png and velvele-acik-down.png, for instance, while the last pair gives
        // names such as barline_a_down.png.
        for (bool on : {false, true}) {
            const QString name = on ? pair.on : pair.off;
            table.append({name + ".png", pair.size, usulButton(false, [=](Canvas &c) { design(c, on); })});
            table.append(
                {name + down + ".png", pair.size, usulButton(true, [=](Canvas &c) { design(c, on); })});
        }
    }
    const struct
    {
        const char *name;
        Symbol symbol;
        QColor colour;
    } usulTransport[] = {
        {"pp-play", Symbol::Play, go},
        {"pp-pause", Symbol::Pause, accent},
        {"pp-play-pause", Symbol::PlayPaused, QColor(220, 140, 30)},
        {"pp-stop", Symbol::Stop, slate},
    };
    for (const auto &button : usulTransport) {
        // Copied into locals for the closures to capture by value. Both forms draw the same symbol
        // in a 22 x 22 box; usulButton alone makes the pressed one differ.
        const Symbol symbol = button.symbol;
        const QColor colour = button.colour;
        for (bool down : {false, true})
            table.append(
                {QString(button.name) + (down ? "-down.png" : ".png"), usul,
                 usulButton(down, [=](Canvas &c) { drawSymbol(c, symbol, c.centred(22, 22), colour); })});
    }
    // Ten rows, M2A.png to M32B.png: A is the plain form of a note value, B the chosen one.
    for (int value : {2, 4, 8, 16, 32}) {
        table.append(
            {QStringLiteral("M%1A.png").arg(value), level, [=](Canvas &c) { levelButton(c, value, false); }});
        table.append(
            {QStringLiteral("M%1B.png").arg(value), level, [=](Canvas &c) { levelButton(c, value, true); }});
    }
    table.append({"mini-left-arrow.png", arrow, [](Canvas &c) { miniArrow(c, false); }});
    table.append({"mini-right-arrow.png", arrow, [](Canvas &c) { miniArrow(c, true); }});

    // Reaches only the rows appended so far: usul.png becomes icons/toolbar/usul.png. A row meant
    // for that folder has to be added above this loop, and one with a full path of its own below
    // it.
    for (PictureSpec &picture : table)
        picture.path.prepend(QStringLiteral("icons/toolbar/"));

    // The Score menu's transport entries.
    const struct
    {
        const char *name;
        Symbol symbol;
    } menuTransport[] = {{"listen-play", Symbol::Play},
                         {"listen-stop", Symbol::Stop},
                         {"listen-rewind", Symbol::Rewind},
                         {"listen-forward", Symbol::Forward}};
    for (const auto &entry : menuTransport) {
        const Symbol symbol = entry.symbol;
        // These paths are already complete. The symbols are drawn bare, in a 24 x 24 box within 32
        // x 32, with neither a button face nor a pressed form.
        table.append({QStringLiteral("pix/img/%1.png").arg(entry.name), QSize(32, 32),
                      [=](Canvas &c) { drawSymbol(c, symbol, c.centred(24, 24), slate); }});
    }
    return table;
}
