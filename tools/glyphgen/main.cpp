// Writes the program's glyph SVGs from the music font (and a serif font for
// words) into a folder, with the music font itself, a font of the hooks cut out
// of its flag, the table of the SVGs that draw a glyph of either, and the qrc
// file that lists them all.
//   kuvo_glyphgen --music FONT --metadata JSON --italic TTF --bold-italic TTF
//                 --bold TTF --licence TXT --out DIR

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

#include "glyphtable.h"
#include "glyphwriter.h"
#include "polygonfont.h"

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "kuvo_glyphgen: %s\n", qPrintable(message));
    return 1;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

QString fontFamily(const QString &file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
}

// {"file": ":/notes/svg/tail.svg", "font": ":/fonts/KuvoHooks.ttf", "codePoint": 57344,
//  "fromFont": [m11, m12, m21, m22, dx, dy]}
QJsonObject placementJson(const QString &file, const QString &font,
                          const GlyphWriter::FontPlacement &placement)
{
    QJsonObject o;
    o.insert("file", QStringLiteral(":/") + file);
    o.insert("font", QStringLiteral(":/") + font);
    o.insert("codePoint", int(placement.codePoint));
    const QTransform &t = placement.fromFont;
    o.insert("fromFont", QJsonArray{t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()});
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QStringList names = {"music", "metadata", "italic", "bold-italic", "bold", "licence", "out"};
    for (const QString &name : names)
        parser.addOption(QCommandLineOption(name, name, QStringLiteral("path")));
    parser.process(app);
    for (const QString &name : names) {
        if (!parser.isSet(name))
            return fail(QStringLiteral("--%1 is missing").arg(name));
    }

    GlyphWriter::Fonts fonts;
    fonts.music.loadFromFile(parser.value("music"), 1000, QFont::PreferNoHinting);
    if (!fonts.music.isValid())
        return fail(QStringLiteral("cannot load the music font %1").arg(parser.value("music")));
    QFile metadata(parser.value("metadata"));
    if (!metadata.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(metadata.fileName()));
    fonts.boxes = QJsonDocument::fromJson(metadata.readAll()).object().value("glyphBBoxes").toObject();
    const QPair<GlyphTable::TextStyle, QString> textFonts[] = {
        {GlyphTable::TextStyle::Italic, "italic"},
        {GlyphTable::TextStyle::BoldItalic, "bold-italic"},
        {GlyphTable::TextStyle::Bold, "bold"},
    };
    for (const auto &tf : textFonts) {
        const QString family = fontFamily(parser.value(tf.second));
        if (family.isEmpty())
            return fail(QStringLiteral("cannot load the text font %1").arg(parser.value(tf.second)));
        fonts.text.insert(int(tf.first), family);
    }

    const QString out = parser.value("out");
    const GlyphWriter writer(fonts);
    QStringList files;
    QJsonArray placements;
    // Hooks go into a font of their own, a fiftieth of a unit to a font unit;
    // fonts are read at 1000 pixels per em.
    const QString musicFont = QStringLiteral("fonts/Bravura.otf");
    const QString hookFont = QStringLiteral("fonts/KuvoHooks.ttf");
    PolygonFont hooks(QStringLiteral("Kuvo Hooks"));
    const QTransform toHookFont = QTransform::fromScale(50, 50);
    const qreal unitsPerPixel = qreal(PolygonFont::unitsPerEm) / 1000;
    for (const GlyphTable::Row &row : GlyphTable::rows()) {
        QString error;
        GlyphWriter::FontPlacement placement;
        const QByteArray svg = writer.svgFor(row, &error, &placement);
        if (svg.isEmpty())
            return fail(row.file + QStringLiteral(": ") + error);
        if (!writeFile(out + QLatin1Char('/') + row.file, svg))
            return fail(QStringLiteral("cannot write %1").arg(row.file));
        files << row.file;
        if (!placement.ownOutline.isEmpty()) {
            placement.codePoint = hooks.addGlyph(toHookFont.map(placement.ownOutline));
            placement.fromFont = toHookFont.inverted() * QTransform::fromScale(unitsPerPixel, unitsPerPixel);
            placements << placementJson(row.file, hookFont, placement);
        } else if (placement.codePoint != 0) {
            placements << placementJson(row.file, musicFont, placement);
        }
    }

    // The fonts, for pages that draw their glyphs as text, with the table of
    // which SVG is which glyph.
    QFile fontSource(parser.value("music"));
    if (!fontSource.open(QIODevice::ReadOnly) ||
        !writeFile(out + QLatin1Char('/') + musicFont, fontSource.readAll()))
        return fail(QStringLiteral("cannot copy the music font"));
    if (!writeFile(out + QLatin1Char('/') + hookFont, hooks.toTrueType()))
        return fail(QStringLiteral("cannot write %1").arg(hookFont));
    const QString table = QStringLiteral("fonts/glyphs.json");
    if (!writeFile(out + QLatin1Char('/') + table, QJsonDocument(placements).toJson(QJsonDocument::Compact)))
        return fail(QStringLiteral("cannot write %1").arg(table));
    files << musicFont << hookFont << table;

    // The music font's licence ships with the program.
    const QString licence = QStringLiteral("licences/Bravura-OFL.txt");
    QFile licenceSource(parser.value("licence"));
    if (!licenceSource.open(QIODevice::ReadOnly) ||
        !writeFile(out + QLatin1Char('/') + licence, licenceSource.readAll()))
        return fail(QStringLiteral("cannot copy the font licence"));
    files << licence;

    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString &file : files)
        qrc += "    <file>" + file.toUtf8() + "</file>\n";
    qrc += "  </qresource>\n</RCC>\n";
    if (!writeFile(out + QStringLiteral("/glyphs.qrc"), qrc))
        return fail(QStringLiteral("cannot write the qrc file"));
    return 0;
}
