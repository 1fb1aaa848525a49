// Draws the program's PNG pictures (palette buttons, tool bar and transport
// pictures, dialog artwork) and the qrc file that compiles them in.
//   picturegen --glyphs <dir of glyph SVGs> --out <dir> --qrc <file>

#include "canvas.h"
#include "glyphlibrary.h"
#include "picturetable.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <cstdio>

namespace {

// Returns the exit code as well, so main can report an error and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "picturegen: %s\n", qPrintable(message));
    return 1;
}

QString argument(const QStringList &arguments, const QString &name)
{
    // An absent option, or one with nothing after it, gives an empty string, which main answers
    // with the usage message.
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

bool writeQrc(const QString &fileName, const PictureTable &pictures)
{
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a failed run
    // leaves the previous qrc intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const PictureSpec &picture : pictures)
        out << "    <file>" << picture.path.toHtmlEscaped() << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    // The stream buffers its text; it has to reach the file before commit.
    out.flush();
    return file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so this must come first.
    // The offscreen one needs no display; a value already set in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString glyphDir = argument(arguments, "--glyphs");
    const QString outDir = argument(arguments, "--out");
    const QString qrc = argument(arguments, "--qrc");
    if (glyphDir.isEmpty() || outDir.isEmpty() || qrc.isEmpty())
        return fail("usage: picturegen --glyphs <dir> --out <dir> --qrc <file>");

    const PictureTable pictures = palettePictures() + toolbarPictures() + imagePictures();
    QSet<QString> seen;
    for (const PictureSpec &picture : pictures) {
        // Two entries with one path would overwrite each other's PNG, so this is checked before
        // drawing starts.
        if (seen.contains(picture.path))
            return fail("picture listed twice: " + picture.path);
        seen.insert(picture.path);
    }

    GlyphLibrary glyphs(glyphDir);
    const QDir out(outDir);
    for (const PictureSpec &picture : pictures) {
        QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            Canvas canvas(painter, picture.size, glyphs);
            picture.draw(canvas);
        }
        const QString fileName = out.filePath(picture.path);
        if (!QDir().mkpath(QFileInfo(fileName).path()))
            return fail("cannot create the folder of " + fileName);
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            return fail("cannot write " + fileName);
    }
    // Checked after the loop so that one run names all the missing glyphs. The PNGs are written by
    // then, but the qrc is not.
    if (!glyphs.missing().isEmpty())
        return fail("glyphs missing or unreadable in " + glyphDir + ": " + glyphs.missing().join(", "));
    if (!writeQrc(qrc, pictures))
        return fail("cannot write " + qrc);
    return 0;
}
