#pragma once

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace NObjects {

// Gives an SVG glyph one colour: every path, circle and rect, at any depth,
// takes it as its fill. SVG documents come from scores, so whatever points
// outside the document is dropped.
class SvgRecolour
{
public:
    // A glyph is a few kilobytes; a document far larger than any glyph is
    // not drawn at all.
    static constexpr int maximumGlyphSize = 256 * 1024;

    // Sets `attributeName` on `element` and on every element below it whose tag
    // is `tagName` (exact, case-sensitive).
    static void setAttributeOnTag(QDomElement element, const QString &tagName, const QString &attributeName,
                                  const QString &attributeValue);
    // The recoloured document serialised with an indent of 1; empty when the
    // bytes are not XML or larger than a glyph may be.
    static QByteArray recoloured(const QByteArray &svg, const QColor &colour);
    // The same cleaning without the colour: a picture from outside (an SVG
    // file, an accidental file) becomes what a score may hold. Empty when
    // the bytes are not XML or larger than a glyph may be.
    static QByteArray hardened(const QByteArray &svg);
    // The whole file, or nothing when it cannot be read.
    static QByteArray fileBytes(const QString &fileName);

private:
    static QByteArray recolouredUncached(const QByteArray &svg, const QColor &colour);
    // The root element alone, without what points outside; false when the
    // bytes cannot be taken.
    static bool cleanDocument(const QByteArray &svg, QDomDocument *document);
    static void removeOutsidePictures(QDomElement element);
    static bool nestingIsShallow(const QByteArray &svg);
};

} // namespace NObjects
