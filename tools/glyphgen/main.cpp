// Writes the program's glyph SVGs from the music font (and a serif font for
// words) into a folder, with the qrc file that lists them.
//   kuvo_glyphgen --music FONT --metadata JSON --italic TTF --bold-italic TTF
//                 --bold TTF --licence TXT --out DIR

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

#include "glyphtable.h"
#include "glyphwriter.h"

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
    for (const GlyphTable::Row &row : GlyphTable::rows()) {
        QString error;
        const QByteArray svg = writer.svgFor(row, &error);
        if (svg.isEmpty())
            return fail(row.file + QStringLiteral(": ") + error);
        if (!writeFile(out + QLatin1Char('/') + row.file, svg))
            return fail(QStringLiteral("cannot write %1").arg(row.file));
        files << row.file;
    }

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
