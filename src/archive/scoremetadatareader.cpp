#include "archive/scoremetadatareader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTextCodec>
#include <QUuid>
#include <QVector>
#include <QXmlStreamReader>

#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"

namespace ScoreMetadataReader {

namespace {

ArchiveScoreRecord startRecord(const ArchiveFileRecord &fileRecord)
{
    ArchiveScoreRecord record;
    record.file = fileRecord;
    return record;
}

// One more than the number of whole kilobytes, so an empty file counts 1.
int kilobytes(qint64 amount)
{
    return int((amount + 1024) / 1024);
}

// The file's bytes under the size cap; false when it cannot be opened or
// is too large to be a score (then size holds what the disk says, or -1).
bool readCapped(const QString &path, QByteArray *bytes, int *size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > ReaderLimits::maxScoreFileBytes) {
        *size = kilobytes(file.size());
        return false;
    }
    *bytes = file.read(ReaderLimits::maxScoreFileBytes + 1);
    if (bytes->size() > ReaderLimits::maxScoreFileBytes) { // grew while being read
        bytes->clear();
        return false;
    }
    return true;
}

QString flowShort(const QString &flow)
{
    if (flow == QLatin1String("western-traditional"))
        return QObject::tr("WT");
    if (flow == QLatin1String("turkish-traditional"))
        return QObject::tr("TT");
    if (flow.isEmpty())
        return QStringLiteral("-");
    return QStringLiteral("?");
}

// The element's own text; a child element is an error that ends the parse.
QString elementText(QXmlStreamReader &xml)
{
    return cleanLines(xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
}

void readXml(const QString &text, ArchiveScoreRecord &record)
{
    QMap<QString, QUuid> symbolIds; // fsymbol name -> id; a later name replaces an earlier one
    QVector<QUuid> noteAccidentals;
    int chordDepth = 0;
    QXmlStreamReader xml(text);
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (chordDepth > 0 && xml.name().compare(QLatin1String("chord"), Qt::CaseInsensitive) == 0)
                --chordDepth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString().toLower();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("chord"))
            ++chordDepth;
        else if (name == QLatin1String("title"))
            record.title = elementText(xml);
        else if (name == QLatin1String("subtitle"))
            record.subTitle = elementText(xml);
        else if (name == QLatin1String("composer"))
            record.composer = elementText(xml);
        else if (name == QLatin1String("lyricist"))
            record.lyricist = elementText(xml);
        else if (name == QLatin1String("author"))
            record.author = elementText(xml);
        else if (name == QLatin1String("description"))
            record.description = elementText(xml);
        else if (name == QLatin1String("keywords"))
            record.keywords = elementText(xml);
        else if (name == QLatin1String("maqam"))
            record.maqam = elementText(xml);
        else if (name == QLatin1String("usul"))
            record.usuls.append(elementText(xml));
        else if (name == QLatin1String("tuning")) {
            if (attributes.value(QLatin1String("in-use")) == QLatin1String("yes"))
                record.tunings.append(attributes.value(QLatin1String("name")).toString());
        } else if (name == QLatin1String("bargroup")) {
            const int beats = attributes.value(QLatin1String("beatnumber")).toInt();
            const int value = attributes.value(QLatin1String("beatvalue")).toInt();
            if (beats != 0 || value != 0)
                record.rhythms.append(QStringLiteral("%1/%2").arg(beats).arg(value));
        } else if (name == QLatin1String("fsymbol")) {
            symbolIds.insert(attributes.value(QLatin1String("name")).toString(),
                             QUuid(attributes.value(QLatin1String("id")).toString()));
        } else if (name == QLatin1String("note")) {
            noteAccidentals.append(QUuid(attributes.value(QLatin1String("accidental")).toString()));
        } else if (name == QLatin1String("symbol")) {
            if (chordDepth == 0)
                record.navigationSymbols.append(attributes.value(QLatin1String("type")).toString());
        } else if (name == QLatin1String("staff")) {
            record.timbres.append(attributes.value(QLatin1String("timbre")).toString());
        } else if (name == QLatin1String("score")) {
            record.flow = attributes.value(QLatin1String("flow")).toString().toLower();
            record.flow_sml = flowShort(record.flow);
        }
    }
    if (xml.hasError())
        record.damaged = true;

    // Each id names its first symbol in name order; the null id of notes
    // without accidental names nothing, even beside a symbol with a broken id.
    QHash<QUuid, QString> namesById;
    for (auto it = symbolIds.cbegin(); it != symbolIds.cend(); ++it) {
        if (!it.value().isNull() && !namesById.contains(it.value()))
            namesById.insert(it.value(), it.key());
    }
    for (const QUuid &id : qAsConst(noteAccidentals)) {
        const auto found = namesById.constFind(id);
        if (found != namesById.cend())
            record.accidentalSymbols.append(found.value());
    }
}

// The name of an older-edition usul field without its numbers and marks.
QString legacyUsulName(QString name)
{
    for (char digit = '0'; digit <= '9'; ++digit)
        name.remove(QLatin1Char(digit));
    for (const char *mark : {"/", "\\", "II", "+", "(", ")"})
        name.remove(QLatin1String(mark));
    return name.trimmed();
}

void readLegacyLine(const QStringList &fields, QString &maqam, QString &form, ArchiveScoreRecord &record)
{
    if (fields.size() < 2)
        return;
    const QString &code = fields.at(0);
    const QString &value = fields.at(1);
    if (code == QLatin1String("50")) {
        maqam = value;
        record.maqam = maqam;
        record.tunings.append(maqam);
    } else if (code == QLatin1String("57")) {
        form = value;
        if (!maqam.isEmpty() && !form.isEmpty())
            record.subTitle = maqam + QLatin1Char(' ') + form;
        if (!form.isEmpty())
            record.keywords = form;
    } else if (code == QLatin1String("51") || code == QLatin1String("56")) {
        const int beats = value.toInt();
        const int beatValue = fields.size() > 2 ? fields.at(2).toInt() : 0;
        if (beats != 0 || beatValue != 0)
            record.rhythms.append(QStringLiteral("%1/%2").arg(beats).arg(beatValue));
        QString usul;
        if (fields.size() >= 5)
            usul = fields.at(4);
        else if (fields.size() == 4)
            usul = fields.at(3);
        usul = legacyUsulName(usul);
        if (!usul.isEmpty())
            record.usuls.append(usul);
    } else if (code == QLatin1String("58")) {
        record.composer = value;
    } else if (code == QLatin1String("59")) {
        record.lyricist = value;
    } else if (code == QLatin1String("60")) {
        record.title = value;
    }
}

void setLegacyDefaults(ArchiveScoreRecord &record)
{
    record.author = QStringLiteral("-");
    record.description = QStringLiteral("-");
    record.timbres = QStringList{QStringLiteral("Kanun")};
}

} // namespace

QString cleanLines(const QString &text)
{
    QString joined = text;
    while (joined.contains(QLatin1String("\n\n")))
        joined.replace(QLatin1String("\n\n"), QLatin1String("\n"));
    QStringList kept;
    const QStringList lines = joined.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            kept.append(simple);
    }
    return kept.join(QLatin1Char('\n'));
}

ArchiveScoreRecord readKuvoScoreBytes(const ArchiveFileRecord &fileRecord, const QByteArray &bytes)
{
    ArchiveScoreRecord record = startRecord(fileRecord);
    record.size = kilobytes(bytes.size());
    // The score reader's container: the stated length is capped and checked.
    const QString text = QString::fromUtf8(ScoreContainer::inflate(bytes));
    // The same shape check as the score reader: an element with thousands
    // of attributes would keep the XML reader busy for minutes.
    if (text.isEmpty() || !ReaderLimits::checkXmlShape(text).isEmpty())
        record.damaged = true;
    else
        readXml(text, record);
    return record;
}

ArchiveScoreRecord readKuvoScoreMetadata(const ArchiveFileRecord &fileRecord)
{
    QByteArray bytes;
    int size = -1;
    if (!readCapped(fileRecord.fullName, &bytes, &size)) {
        ArchiveScoreRecord record = startRecord(fileRecord);
        record.size = size;
        record.damaged = true;
        return record;
    }
    return readKuvoScoreBytes(fileRecord, bytes);
}

ArchiveScoreRecord readLegacyScoreBytes(const ArchiveFileRecord &fileRecord, const QByteArray &bytes)
{
    ArchiveScoreRecord record = startRecord(fileRecord);
    // Line ends as a text-mode read gives them.
    QByteArray lines = bytes;
    lines.replace("\r\n", "\n");
    const QString text = QTextCodec::codecForName("ISO 8859-9")->toUnicode(lines);
    record.size = kilobytes(text.size());
    QString maqam;
    QString form;
    const QStringList textLines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : textLines) {
        if (line.startsWith(QLatin1Char(';')))
            continue;
        readLegacyLine(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts), maqam, form, record);
    }
    setLegacyDefaults(record);
    return record;
}

ArchiveScoreRecord readLegacyScoreMetadata(const ArchiveFileRecord &fileRecord)
{
    QByteArray bytes;
    int size = -1;
    if (!readCapped(fileRecord.fullName, &bytes, &size)) {
        ArchiveScoreRecord record = startRecord(fileRecord);
        record.size = size;
        record.damaged = true;
        setLegacyDefaults(record);
        return record;
    }
    return readLegacyScoreBytes(fileRecord, bytes);
}

} // namespace ScoreMetadataReader
