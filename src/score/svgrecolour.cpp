#include "svgrecolour.h"

#include <QDomDocument>
#include <QFile>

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

QByteArray SvgRecolour::recoloured(const QByteArray &svg, const QColor &colour)
{
    QDomDocument document;
    if (!document.setContent(svg, false))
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace NObjects
