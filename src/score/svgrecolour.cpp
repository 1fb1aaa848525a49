#include "svgrecolour.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QXmlStreamReader>

namespace NObjects {

void SvgRecolour::setAttributeOnTag(QDomElement element, const QString &tagName, const QString &attributeName,
                                    const QString &attributeValue)
{
    if (element.tagName() == tagName)
        element.setAttribute(attributeName, attributeValue);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        setAttributeOnTag(child, tagName, attributeName, attributeValue);
}

// An <image> may name a file or an address; only pictures carried inside the
// document (data: addresses) are kept.
void SvgRecolour::removeOutsidePictures(QDomElement element)
{
    QDomElement child = element.firstChildElement();
    while (!child.isNull()) {
        QDomElement next = child.nextSiblingElement();
        const QString tag = child.tagName().section(QLatin1Char(':'), -1);
        if (tag.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0) {
            QString href = child.attribute(QStringLiteral("xlink:href"));
            if (href.isEmpty())
                href = child.attribute(QStringLiteral("href"));
            if (!href.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
                element.removeChild(child);
                child = next;
                continue;
            }
        }
        removeOutsidePictures(child);
        child = next;
    }
}

// The document parser and writer, and the walks here, go down nested
// elements recursively; a document from a score file nested far deeper than
// any glyph would run them out of stack. The stream reader walks it without
// recursion, expanding entities as the parser would; what it refuses, or
// finds too deep, is not drawn.
bool SvgRecolour::nestingIsShallow(const QByteArray &svg)
{
    constexpr int deepestNesting = 256;
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false); // as the parser reads it
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > deepestNesting)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !reader.hasError();
}

namespace {

// Glyphs are recoloured every time a chord or cluster rebuilds; the same few
// glyphs in the same few colours come back again and again.
struct RecolourCache
{
    QMutex mutex;
    QHash<QPair<QByteArray, QRgb>, QByteArray> recoloured;
    QHash<QString, QByteArray> resourceFiles;
};

RecolourCache &recolourCache()
{
    static RecolourCache cache;
    return cache;
}

// Bounds the cache where documents come from scores rather than resources.
constexpr int recolourCacheLimit = 1024;

} // namespace

QByteArray SvgRecolour::recoloured(const QByteArray &svg, const QColor &colour)
{
    RecolourCache &cache = recolourCache();
    const QPair<QByteArray, QRgb> key(svg, colour.rgba());
    {
        QMutexLocker lock(&cache.mutex);
        const auto found = cache.recoloured.constFind(key);
        if (found != cache.recoloured.constEnd())
            return found.value();
    }
    const QByteArray result = recolouredUncached(svg, colour);
    QMutexLocker lock(&cache.mutex);
    if (cache.recoloured.size() >= recolourCacheLimit)
        cache.recoloured.clear();
    cache.recoloured.insert(key, result);
    return result;
}

QByteArray SvgRecolour::recolouredUncached(const QByteArray &svg, const QColor &colour)
{
    QDomDocument document;
    if (!nestingIsShallow(svg) || !document.setContent(svg, false))
        return QByteArray();
    QDomElement root = document.documentElement();
    removeOutsidePictures(root);
    const QString fill = colour.name();
    for (const QString &tag : {QStringLiteral("path"), QStringLiteral("circle"), QStringLiteral("rect")})
        setAttributeOnTag(root, tag, QStringLiteral("fill"), fill);
    return document.toByteArray(1);
}

QByteArray SvgRecolour::fileBytes(const QString &fileName)
{
    // Resources never change while the program runs; files on disk may.
    const bool resource = fileName.startsWith(QLatin1Char(':'));
    RecolourCache &cache = recolourCache();
    if (resource) {
        QMutexLocker lock(&cache.mutex);
        const auto found = cache.resourceFiles.constFind(fileName);
        if (found != cache.resourceFiles.constEnd())
            return found.value();
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    if (resource) {
        QMutexLocker lock(&cache.mutex);
        cache.resourceFiles.insert(fileName, bytes);
    }
    return bytes;
}

} // namespace NObjects
