#include "score/items/musicfontglyphs.h"

#include <QDataStream>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QSvgRenderer>

#include "score/items/glyphrecording.h"

namespace NObjects {

namespace {

// The path's exact elements: a glyph's SVG records the same path whatever
// colour it is given and whoever loads it.
QByteArray pathKey(const QPainterPath &path)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << int(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        out << int(e.type) << e.x << e.y;
    }
    return key;
}

bool sameBox(const QRectF &one, const QRectF &other)
{
    // The SVG's numbers have two decimals.
    constexpr qreal slack = 0.1;
    return qAbs(one.left() - other.left()) < slack && qAbs(one.top() - other.top()) < slack &&
           qAbs(one.right() - other.right()) < slack && qAbs(one.bottom() - other.bottom()) < slack;
}

// A font built into the program, at the size the glyph table is written
// for. It is added to the application's fonts: only a font the font
// database loaded from a file keeps the name that lets a PDF embed it.
QRawFont builtInFont(const QString &resource)
{
    static QHash<QString, QRawFont> fonts;
    const auto found = fonts.constFind(resource);
    if (found != fonts.constEnd())
        return found.value();
    const int id = QFontDatabase::addApplicationFont(resource);
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    QRawFont raw;
    if (!family.isEmpty()) {
        QFont font(family);
        font.setPixelSize(1000);
        font.setHintingPreference(QFont::PreferNoHinting);
        raw = QRawFont::fromFont(font);
        if (raw.familyName() != family)
            raw = QRawFont();
    }
    fonts.insert(resource, raw);
    return raw;
}

QHash<QByteArray, MusicFontGlyphs::Glyph> loadGlyphs()
{
    QHash<QByteArray, MusicFontGlyphs::Glyph> glyphs;
    QFile table(QStringLiteral(":/fonts/glyphs.json"));
    if (!table.open(QIODevice::ReadOnly))
        return glyphs;
    for (const QJsonValue &value : QJsonDocument::fromJson(table.readAll()).array()) {
        const QJsonObject entry = value.toObject();
        const QRawFont font = builtInFont(entry.value(QLatin1String("font")).toString());
        const uint codePoint = uint(entry.value(QLatin1String("codePoint")).toInt());
        const QVector<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
        const QJsonArray m = entry.value(QLatin1String("fromFont")).toArray();
        QSvgRenderer renderer(entry.value(QLatin1String("file")).toString());
        const GlyphRecording *picture = GlyphRecording::of(&renderer);
        if (!font.isValid() || indexes.size() != 1 || indexes.first() == 0 || m.size() != 6 || !picture ||
            picture->strokes().size() != 1)
            continue;
        MusicFontGlyphs::Glyph glyph;
        glyph.run.setRawFont(font);
        glyph.run.setGlyphIndexes({indexes.first()});
        glyph.run.setPositions({QPointF(0, 0)});
        glyph.fromFont = QTransform(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(),
                                    m.at(3).toDouble(), m.at(4).toDouble(), m.at(5).toDouble());
        // The glyph must cover what the SVG draws: a font of the same name
        // found elsewhere would not.
        const QPainterPath &drawn = picture->strokes().first().path;
        if (!sameBox(glyph.fromFont.map(font.pathForGlyph(indexes.first())).boundingRect(),
                     drawn.boundingRect()))
            continue;
        glyphs.insert(pathKey(drawn), glyph);
    }
    return glyphs;
}

} // namespace

const MusicFontGlyphs::Glyph *MusicFontGlyphs::forPath(const QPainterPath &path)
{
    static const QHash<QByteArray, Glyph> glyphs = loadGlyphs();
    const auto found = glyphs.constFind(pathKey(path));
    return found == glyphs.constEnd() ? nullptr : &found.value();
}

} // namespace NObjects
