/*
 * Collects outlines as integer polygons and turns them into the bytes of a TrueType font, all in
 * memory. Adding a glyph flattens, rounds and flips its outline at once; the font is built from
 * the stored contours, so a glyph added after a call to toTrueType is missing from the bytes that
 * call returned. Each table is written big-endian into a buffer of its own, and the directory and
 * checksums follow, since they need the finished tables. Glyph 0 is an empty .notdef, so the first
 * added glyph has index 1.
 */
#include "polygonfont.h"

#include <QDataStream>
#include <QMap>
#include <QPolygonF>

namespace {

// Big-endian writing of the font's tables.
class Table
{
public:
    Table() : out(&bytes, QIODevice::WriteOnly) {}
    Table &u16(int v)
    {
        out << quint16(v);
        return *this;
    }
    Table &i16(int v)
    {
        out << qint16(v);
        return *this;
    }
    Table &u32(quint32 v)
    {
        out << v;
        return *this;
    }
    Table &raw(const QByteArray &b)
    {
        out.writeRawData(b.constData(), b.size());
        return *this;
    }
    // Tables and glyphs start on four bytes.
    Table &pad()
    {
        while (bytes.size() % 4)
            out << quint8(0);
        return *this;
    }
    // Declared before the stream, which is constructed with its address and writes into it.
    QByteArray bytes;

private:
    QDataStream out;
};

// Adds the table up as big-endian 32-bit words, wrapping at 2^32; zeros fill the last word of a
// copy.
quint32 checksum(const QByteArray &table)
{
    QByteArray padded = table;
    while (padded.size() % 4)
        padded.append('\0');
    quint32 sum = 0;
    for (int i = 0; i < padded.size(); i += 4)
        sum += quint32(quint8(padded[i])) << 24 | quint32(quint8(padded[i + 1])) << 16 |
               quint32(quint8(padded[i + 2])) << 8 | quint32(quint8(padded[i + 3]));
    return sum;
}

QByteArray utf16(const QString &s)
{
    Table t;
    for (const QChar c : s)
        t.u16(c.unicode());
    return t.bytes;
}

} // namespace

PolygonFont::PolygonFont(const QString &family) : family(family) {}

uint PolygonFont::addGlyph(const QPainterPath &outline)
{
    Glyph glyph;
    for (QPolygonF ring : outline.toSubpathPolygons()) {
        if (ring.size() > 1 && ring.first() == ring.last())
            ring.removeLast();
        QPolygon contour;
        for (const QPointF &p : ring) {
            const QPoint q(qRound(p.x()), -qRound(p.y()));
            // Rounding can land neighbours on one point: with y turned up, (10.4, 20.6) and (9.8,
            // 21.3) both become (10, -21).
            if (contour.isEmpty() || contour.last() != q)
                contour << q;
        }
        // Two points or fewer enclose no area. A glyph left without contours is still stored, so
        // its code point stays taken.
        if (contour.size() > 2) {
            glyph.contours << contour;
            glyph.box |= contour.boundingRect();
        }
    }
    glyphs << glyph;
    return firstCodePoint + uint(glyphs.size() - 1);
}

// Each glyph adds the offset of its end, which is also the start of the next: glyph i lies between
// entries i and i + 1. The caller's list must be empty.
QByteArray PolygonFont::glyphTable(QVector<quint32> *offsets) const
{
    Table glyf;
    offsets->append(0); // .notdef: no outline
    offsets->append(0);
    for (const Glyph &g : glyphs) {
        glyf.i16(g.contours.size());
        glyf.i16(g.box.left()).i16(g.box.top()).i16(g.box.right()).i16(g.box.bottom());
        // End points are point indices counted through the whole glyph: contours of 4 and 3 points
        // give 3 and 6.
        int end = -1;
        for (const QPolygon &c : g.contours)
            glyf.u16(end += c.size());
        glyf.u16(0); // no instructions
        QByteArray flags, xs, ys;
        Table x, y;
        // Deltas run on from one contour to the next, so this must not be reset between them; only
        // the glyph's first point counts from (0, 0).
        QPoint last;
        for (const QPolygon &c : g.contours) {
            for (const QPoint &p : c) {
                flags.append(char(0x01)); // on the curve, both deltas as 16 bits
                x.i16(p.x() - last.x());
                y.i16(p.y() - last.y());
                last = p;
            }
        }
        glyf.raw(flags).raw(x.bytes).raw(y.bytes).pad();
        offsets->append(quint32(glyf.bytes.size()));
    }
    return glyf.bytes;
}

QByteArray PolygonFont::toTrueType() const
{
    const int count = glyphs.size() + 1;
    QRect all;
    int maxPoints = 0, maxContours = 0, widest = 0;
    for (const Glyph &g : glyphs) {
        all |= g.box;
        int points = 0;
        for (const QPolygon &c : g.contours)
            points += c.size();
        maxPoints = qMax(maxPoints, points);
        maxContours = qMax(maxContours, g.contours.size());
        widest = qMax(widest, g.box.right());
    }
    // The box's top is the font's lowest y: its contours are stored y up.
    const int xMin = all.left(), yMin = all.top(), xMax = all.right(), yMax = all.bottom();

    QMap<QByteArray, QByteArray> tables;
    QVector<quint32> offsets;
    tables["glyf"] = glyphTable(&offsets);
    Table loca;
    for (const quint32 o : offsets)
        loca.u32(o);
    tables["loca"] = loca.bytes;

    Table head;
    // The third field, eight bytes in, is the checksum adjustment; it stays 0 until the whole font
    // has been summed.
    head.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(unitsPerEm);
    head.u32(0).u32(0).u32(0).u32(0); // created and modified
    head.i16(xMin).i16(yMin).i16(xMax).i16(yMax);
    head.u16(0).u16(8).i16(2).i16(1).i16(0); // style, smallest size, direction, long offsets, glyph format
    tables["head"] = head.bytes;

    Table hhea;
    hhea.u32(0x00010000).i16(yMax).i16(yMin).i16(0).u16(widest).i16(0).i16(0).i16(widest);
    hhea.i16(1).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).u16(count);
    tables["hhea"] = hhea.bytes;

    Table hmtx;
    hmtx.u16(0).i16(0);
    // The advance ends at the box's right edge. A glyph without contours keeps the default QRect,
    // whose right() is -1, hence the lower bound of 0.
    for (const Glyph &g : glyphs)
        hmtx.u16(qMax(g.box.right(), 0)).i16(g.box.left());
    tables["hmtx"] = hmtx.bytes;

    Table maxp;
    maxp.u32(0x00010000).u16(count).u16(maxPoints).u16(maxContours).u16(0).u16(0).u16(2);
    for (int i = 0; i < 8; ++i)
        maxp.u16(0);
    tables["maxp"] = maxp.bytes;

    // One segment maps the glyphs' code points, the last ends the table.
    const uint last = firstCodePoint + uint(glyphs.size()) - 1;
    Table cmap;
    cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
    cmap.u16(4).u16(32).u16(0).u16(4).u16(4).u16(1).u16(0);
    cmap.u16(last).u16(0xFFFF).u16(0).u16(firstCodePoint).u16(0xFFFF);
    // The delta is added modulo 65536: 0xE000 + 0x2001 gives glyph 1, the first after .notdef, and
    // the closing 0xFFFF + 1 gives 0.
    cmap.u16((1 - firstCodePoint) & 0xFFFF).u16(1).u16(0).u16(0);
    tables["cmap"] = cmap.bytes;

    Table os2;
    os2.u16(4).i16(widest / 2).u16(400).u16(5).u16(0); // installable: fsType 0
    for (int i = 0; i < 10; ++i)
        os2.i16(0); // sub- and superscripts, strikeout
    os2.i16(0).raw(QByteArray(10, '\0')).u32(0).u32(0x10000000).u32(0).u32(0); // private use area
    os2.raw("KUVO").u16(0x40).u16(firstCodePoint).u16(last);
    os2.i16(yMax).i16(yMin).i16(0).u16(qMax(yMax, 0)).u16(qMax(-yMin, 0));
    os2.u32(1).u32(0).i16(0).i16(0).u16(0).u16(0x20).u16(0);
    tables["OS/2"] = os2.bytes;

    const QString postscript = QString(family).remove(QLatin1Char(' '));
    const QPair<int, QString> names[] = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postscript}};
    Table name, strings;
    name.u16(0).u16(4).u16(6 + 4 * 12);
    for (const auto &n : names) {
        const QByteArray s = utf16(n.second);
        // The size of strings is read before the string is added, so it is this string's offset.
        // Lengths are in bytes: "Regular" takes 14.
        name.u16(3).u16(1).u16(0x409).u16(n.first).u16(s.size()).u16(strings.bytes.size());
        strings.raw(s);
    }
    name.raw(strings.bytes);
    tables["name"] = name.bytes;

    Table post;
    post.u32(0x00030000).u32(0).i16(0).i16(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    tables["post"] = post.bytes;

    // The table directory, in the order of the tags, then the tables.
    const int n = tables.size();
    // Largest power of two within the table count, for the directory's search fields: 10 tables
    // give 8 and 3, so 128, 3 and 32 are written.
    int power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    Table font;
    font.u32(0x00010000).u16(n).u16(power * 16).u16(log).u16(n * 16 - power * 16);
    quint32 offset = 12 + 16 * n;
    quint32 headOffset = 0;
    QByteArray body;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        if (it.key() == "head")
            headOffset = offset;
        font.raw(it.key()).u32(checksum(it.value())).u32(offset).u32(it.value().size());
        QByteArray padded = it.value();
        while (padded.size() % 4)
            padded.append('\0');
        body += padded;
        offset += padded.size();
    }
    QByteArray bytes = font.bytes + body;
    // The whole font sums to the magic number through the head table's field.
    const int adjustment = int(headOffset) + 8;
    // Summed while the adjustment field is still 0. Any change to the bytes after this would make
    // the sum wrong.
    const quint32 fix = 0xB1B0AFBA - checksum(bytes);
    for (int i = 0; i < 4; ++i)
        bytes[adjustment + i] = char(fix >> (24 - 8 * i));
    return bytes;
}
