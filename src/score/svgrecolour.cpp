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

// Qt's renderer opens whatever an address names: a file, a device, a pipe.
// Only pictures carried inside the document (addresses that begin "data:",
// in lower case as the renderer requires, or it takes them for file names)
// and references to the document's own parts ("#id") are kept; an <image>
// without such a picture goes, and so does every processing instruction
// (an xml-stylesheet one names a style sheet file).
void SvgRecolour::removeOutsidePictures(QDomElement element)
{
    auto isLocalName = [](const QString &qualified, const char *name) {
        return qualified.section(QLatin1Char(':'), -1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    QDomNamedNodeMap attributes = element.attributes();
    for (int i = attributes.count() - 1; i >= 0; --i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (!isLocalName(attribute.name(), "href"))
            continue;
        const QString address = attribute.value().trimmed();
        if (!address.startsWith(QLatin1String("data:")) && !address.startsWith(QLatin1Char('#')))
            element.removeAttributeNode(attribute);
    }
    QDomNode child = element.firstChild();
    while (!child.isNull()) {
        QDomNode next = child.nextSibling();
        if (child.isProcessingInstruction()) {
            element.removeChild(child);
        } else if (child.isElement()) {
            QDomElement childElement = child.toElement();
            bool inlinePicture = false;
            const QDomNamedNodeMap childAttributes = childElement.attributes();
            for (int i = 0; i < childAttributes.count(); ++i) {
                const QDomAttr attribute = childAttributes.item(i).toAttr();
                if (isLocalName(attribute.name(), "href") &&
                    attribute.value().trimmed().startsWith(QLatin1String("data:")))
                    inlinePicture = true;
            }
            if (isLocalName(childElement.tagName(), "image") && !inlinePicture)
                element.removeChild(child);
            else
                removeOutsidePictures(childElement);
        }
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
    if (svg.size() > maximumGlyphSize)
        return QByteArray();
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

bool SvgRecolour::cleanDocument(const QByteArray &svg, QDomDocument *document)
{
    QDomDocument parsed;
    if (svg.size() > maximumGlyphSize || !nestingIsShallow(svg) || !parsed.setContent(svg, false))
        return false;
    // Only the root element comes along: no document type with its entity
    // declarations, and no processing instruction around it.
    document->appendChild(document->importNode(parsed.documentElement(), true));
    removeOutsidePictures(document->documentElement());
    return true;
}

QByteArray SvgRecolour::recolouredUncached(const QByteArray &svg, const QColor &colour)
{
    QDomDocument document;
    if (!cleanDocument(svg, &document))
        return QByteArray();
    QDomElement root = document.documentElement();
    const QString fill = colour.name();
    for (const QString &tag : {QStringLiteral("path"), QStringLiteral("circle"), QStringLiteral("rect")})
        setAttributeOnTag(root, tag, QStringLiteral("fill"), fill);
    return document.toByteArray(1);
}

QByteArray SvgRecolour::hardened(const QByteArray &svg)
{
    QDomDocument document;
    if (!cleanDocument(svg, &document))
        return QByteArray();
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
