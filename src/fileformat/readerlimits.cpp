#include "fileformat/readerlimits.h"

#include <QLocale>

namespace {

QString number(qint64 value)
{
    return QLocale().toString(value);
}

// The index just past the first `end` at or after `from`, or the text's size.
int skipPast(const QString &text, const QLatin1String &end, int from)
{
    const int at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
}

} // namespace

QString ReaderLimits::tooManyAttributes()
{
    return tr("The file has an element with more than %1 attributes.").arg(number(maxAttributesPerElement));
}

QString ReaderLimits::tooDeep()
{
    return tr("The file nests its elements more than %1 deep.").arg(number(maxElementDepth));
}

QString ReaderLimits::tooManyElements()
{
    return tr("The file has more than %1 elements.").arg(number(maxElements));
}

QString ReaderLimits::tooManyStaves()
{
    return tr("The score has more than %1 staves.").arg(number(maxStaves));
}

QString ReaderLimits::tooManyBars()
{
    return tr("The score has more than %1 bars.").arg(number(maxBars));
}

QString ReaderLimits::tooManyBarsInAll()
{
    return tr("The score has more than %1 bars in all its staves together.").arg(number(maxBarsInAll));
}

QString ReaderLimits::tooManyNotes()
{
    return tr("The score has more than %1 notes.").arg(number(maxNotes));
}

QString ReaderLimits::tooManyTunings()
{
    return tr("The score has more than %1 tunings.").arg(number(maxTunings));
}

QString ReaderLimits::unpacksTooLarge()
{
    return tr("The compressed file unpacks to more than %1 MB.")
        .arg(number(maxUnpackedBytes / (1024 * 1024)));
}

QString ReaderLimits::checkXmlShape(const QString &text)
{
    const QChar *c = text.constData();
    const int size = text.size();
    int depth = 0;
    qint64 elements = 0;
    int i = 0;
    while (i < size) {
        if (c[i] != QLatin1Char('<')) {
            ++i;
            continue;
        }
        // Nearly every tag is a start or end tag: only the rest are compared.
        const QChar next = i + 1 < size ? c[i + 1] : QChar();
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            const QStringRef rest = text.midRef(i, 9);
            if (rest.startsWith(QLatin1String("<!--"))) {
                i = skipPast(text, QLatin1String("-->"), i + 4);
                continue;
            }
            if (rest.startsWith(QLatin1String("<![CDATA["))) {
                i = skipPast(text, QLatin1String("]]>"), i + 9);
                continue;
            }
            if (next == QLatin1Char('?')) {
                i = skipPast(text, QLatin1String("?>"), i + 2);
                continue;
            }
        }
        const bool declaration = next == QLatin1Char('!');
        const bool endTag = next == QLatin1Char('/');
        // To the tag's end, past quoted values, counting the attributes.
        int attributes = 0;
        QChar quote;
        bool closes = false;
        for (++i; i < size; ++i) {
            const QChar ch = c[i];
            if (!quote.isNull()) {
                if (ch == quote)
                    quote = QChar();
            } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                quote = ch;
            } else if (ch == QLatin1Char('=')) {
                ++attributes;
            } else if (ch == QLatin1Char('>')) {
                closes = c[i - 1] == QLatin1Char('/');
                ++i;
                break;
            }
        }
        if (declaration)
            continue;
        if (endTag) {
            depth = qMax(0, depth - 1);
            continue;
        }
        if (attributes > maxAttributesPerElement)
            return tooManyAttributes();
        if (++elements > maxElements)
            return tooManyElements();
        if (!closes && ++depth > maxElementDepth)
            return tooDeep();
    }
    return QString();
}
