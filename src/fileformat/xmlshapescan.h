#pragma once

#include <QString>

// One linear pass over an XML text, before an XML reader sees it, held to
// the shape limits of `ReaderLimits`: the reader's own time grows with the
// square of an element's attributes. Comments, CDATA sections and
// declarations are passed over; a reference to an internal entity counts
// what it expands to.
class XmlShapeScan
{
public:
    // The refusal's message, or an empty text when the shape is within the
    // limits.
    static QString check(const QString &text);
    // The characters of an XML text that may build something: all but
    // comments, processing instructions, declarations and the blanks
    // between elements.
    static qint64 buildingCharacters(const QString &text);
};
