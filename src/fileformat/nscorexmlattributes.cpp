/*
 * Turns the text of an XML element's attributes into integers, reals, identifiers, fonts and table
 * words. Values come through valueOf, from the stream reader or from a Source, and a checked read
 * hands its verdict to require, which keeps the first message in firstFault. A bad value stops
 * nothing by itself: the caller makes its reads, then asks passed, which raises that message on
 * the stream reader. The values are fit for building with once passed has returned true.
 */
#include "fileformat/nscorexmlattributes.h"

#include <QXmlStreamReader>
#include <cmath>

#include "fileformat/scorexml.h"
#include "score/npaper.h"

namespace NObjects {

namespace {
// Scene units, cents and hertz all stay far below this; a real beyond it
// would overflow the layout's single-precision arithmetic.
constexpr double readerRealLimit = 1e6;
} // namespace

NScoreXmlAttributes::NScoreXmlAttributes(QXmlStreamReader &xml, const NPaper *paper, qint64 *readCharacters)
    : xml(&xml), paper(paper), readCharacters(readCharacters)
{
}

NScoreXmlAttributes::NScoreXmlAttributes(const Source &source) : source(&source) {}

QString NScoreXmlAttributes::text(const QString &name) const
{
    QString room;
    return valueOf(name, room);
}

// The returned reference points into the source or at the caller's `room`, so `room` must outlive
// its use.
const QString &NScoreXmlAttributes::valueOf(const QString &name, QString &room) const
{
    if (source)
        return source->text(name);
    room = xml->attributes().value(name).toString();
    // name="value" and the blank before it.
    if (readCharacters && !room.isEmpty())
        *readCharacters += name.size() + room.size() + 4;
    return room;
}

bool NScoreXmlAttributes::has(const QString &name) const
{
    return source ? source->has(name) : xml->attributes().hasAttribute(name);
}

int NScoreXmlAttributes::integer(const QString &name, int absent) const
{
    bool ok = false;
    QString room;
    const int value = valueOf(name, room).toInt(&ok);
    return ok ? value : absent;
}

float NScoreXmlAttributes::real(const QString &name) const
{
    float value = 0;
    readReal(name, &value);
    return value;
}

bool NScoreXmlAttributes::readReal(const QString &name, float *value) const
{
    bool ok = false;
    QString room;
    const double number = valueOf(name, room).toDouble(&ok);
    ok = ok && std::isfinite(number) && std::fabs(number) <= readerRealLimit;
    *value = ok ? float(number) : 0.0f;
    return ok;
}

int NScoreXmlAttributes::integer(const QString &name, int low, int high, const char *fault)
{
    bool ok = false;
    QString room;
    const int value = valueOf(name, room).toInt(&ok);
    // A number outside the range is still returned as read: with limits 1 and 10, "50" notes the
    // fault and gives 50.
    require(ok && value >= low && value <= high, fault);
    return value;
}

float NScoreXmlAttributes::real(const QString &name, const char *fault)
{
    float value = 0;
    require(readReal(name, &value), fault);
    return value;
}

quint64 NScoreXmlAttributes::reference(const QString &name, const char *fault)
{
    bool ok = false;
    QString room;
    const quint64 value = valueOf(name, room).toULongLong(&ok);
    // A missing attribute reads as empty text, which is no number, so it gets the same fault as
    // "0".
    require(ok && value != 0, fault);
    return ok ? value : 0;
}

bool NScoreXmlAttributes::yesNo(const QString &name, const char *fault)
{
    return word(name, ScoreXml::yesNoFromString, fault);
}

QFont NScoreXmlAttributes::font(const QString &name, const char *fault)
{
    const QString description = text(name);
    QFont parsed;
    const bool ok = !description.isEmpty() && parsed.fromString(description);
    require(ok, fault);
    if (!ok)
        return QFont();
    // Without a paper the font keeps the sizes of its description.
    return paper ? paper->fontFromDocument(parsed) : parsed;
}

int NScoreXmlAttributes::optionalInteger(const QString &name, int low, int high, const char *fault)
{
    return has(name) ? integer(name, low, high, fault) : 0;
}

float NScoreXmlAttributes::optionalReal(const QString &name, const char *fault)
{
    return has(name) ? real(name, fault) : 0.0f;
}

bool NScoreXmlAttributes::optionalYesNo(const QString &name, bool absent, const char *fault)
{
    return has(name) ? yesNo(name, fault) : absent;
}

void NScoreXmlAttributes::require(bool holds, const char *fault)
{
    if (!holds && firstFault.isEmpty())
        firstFault = tr(fault);
}

void NScoreXmlAttributes::note(const QString &fault)
{
    if (firstFault.isEmpty())
        firstFault = fault;
}

bool NScoreXmlAttributes::passed()
{
    if (firstFault.isEmpty())
        return true;
    // An error the stream reader already has is kept. With a Source there is no stream, so the
    // fault shows only in the result.
    if (xml && !xml->hasError())
        xml->raiseError(firstFault);
    return false;
}

} // namespace NObjects
