#include "archive/scoremetadatareader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QScopeGuard>
#include <QTextCodec>
#include <QUuid>
#include <QXmlStreamReader>
#include <cstring>

#include "archive/scoreindexrules.h"
#include "archive/scorexmlskim.h"
#include "fileformat/nscorexmlattributes.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlorder.h"
#include "fileformat/scorexmlstructure.h"
#include "fileformat/xmlshapescan.h"

namespace ScoreMetadataReader {

namespace {

ArchiveScoreRecord startRecord(const ArchiveFileRecord &fileRecord)
{
    ArchiveScoreRecord record;
    record.file = fileRecord;
    return record;
}

// The most room for a score's text kept between two readings.
constexpr int keptTextRoom = 8 * 1024 * 1024;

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
    // Room for the size the disk states and one byte more, which shows a
    // file that grew meanwhile; such a file is read on up to the cap.
    const int expected = int(file.size()) + 1;
    bytes->resize(expected);
    const qint64 got = file.read(bytes->data(), expected);
    bytes->resize(int(qMax<qint64>(got, 0)));
    if (got == expected)
        bytes->append(file.read(ReaderLimits::maxScoreFileBytes + 1 - got));
    if (bytes->size() > ReaderLimits::maxScoreFileBytes) { // grew while being read
        bytes->clear();
        return false;
    }
    return true;
}

using Rules = ScoreIndexRules;
using Element = Rules::Element;

// An element whose content the score window reads as its text, and so
// reads no element inside; the depth it stands at, 0 for none.
struct ReadAsText
{
    int depth = 0;
    Element element = Element::Other;
    QString text;
};

// What one pass over a score's XML keeps besides the record's fields.
struct Pass
{
    Rules::Kept kept;
    // What the score window has seen open and defined so far, which judges
    // each element as the window does.
    ScoreXmlStructure structure;
    // What the score window counts before it reads the file.
    ScoreXmlCount count;
    QString root; // the root element's name
    int chordDepth = 0;
    int depth = 0;
    ReadAsText asText;
    // The root's bars are closed: the index keeps nothing after them.
    bool barsRead = false;
    // A head's reading came to its cut between two children of the root.
    bool atCut = false;
};

enum class PassEnd { Read, Damaged, AtCut };

// An element the head of a score ends with, for its reading: its end is the
// head's end only where the cut falls between two children of the root,
// not inside a tag, a comment or an instruction.
const QString cutMark = QStringLiteral("<kuvo-cut/>");

// The end of an element whose content the score window reads as text: a
// metadata field is kept, a beam's member judged.
void endReadAsText(const ReadAsText &asText, ArchiveScoreRecord &record, Pass &pass)
{
    if (asText.element == Element::BeamMember)
        record.damaged |= !pass.structure.beamMember(asText.text).isEmpty();
    else if (Rules::keepsText(asText.element) && !pass.barsRead)
        Rules::keepText(asText.element, cleanLines(asText.text), record);
}

// Reads a score's XML into the record, up to the end of its bars, and the
// rest for its shape and order. With `cut`, the text is the head of a score
// that goes on after it, ended with the cut mark, and its end is no error.
PassEnd readXml(const QString &text, ArchiveScoreRecord &record, Pass &pass, bool cut)
{
    QXmlStreamReader xml(text);
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const bool inText = pass.asText.depth > 0;
        if (inText && (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference)) {
            // A symbol's picture is not kept.
            if (pass.asText.element != Element::FSymbol)
                pass.asText.text += xml.text();
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            const Element element = Rules::elementOf(xml.name());
            if (!inText) {
                record.damaged |= !Rules::close(element, pass.structure, pass.count);
                if (pass.chordDepth > 0 && element == Element::Chord)
                    --pass.chordDepth;
            } else {
                Rules::closeCount(element, pass.count);
                if (pass.depth == pass.asText.depth) {
                    endReadAsText(pass.asText, record, pass);
                    pass.asText = ReadAsText();
                }
            }
            if (pass.depth-- == 2 && element == Element::Bars)
                pass.barsRead = true;
            pass.atCut = cut && pass.depth == 1 && xml.characterOffset() == text.size();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const Element element = Rules::elementOf(xml.name());
        pass.count.claimTag(xml);
        const ScoreXmlCount::Element counted = Rules::countedOf(element);
        const bool countsText = ScoreXmlCount::countsText(counted);
        // Reading the text moves the reader past the tag's attributes.
        const NObjects::NScoreXmlAttributes::Kept kept(countsText ? xml.attributes()
                                                                  : QXmlStreamAttributes());
        NObjects::NScoreXmlAttributes values(xml, nullptr);
        ++pass.depth;
        if (inText) {
            // Counted, as the window counts every element before it reads,
            // but neither read nor kept.
            QString elementText;
            if (countsText) {
                elementText = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                pass.asText.text += elementText;
                --pass.depth;
            }
            record.damaged |= !Rules::count(
                element, countsText ? NObjects::NScoreXmlAttributes(kept) : values, elementText, pass.count);
            continue;
        }
        // The score window refuses a file whose sections are out of order,
        // and one whose root or any score element is no score of its own.
        if (pass.structure.order.open(Rules::sectionOf(element)) != ScoreXmlOrder::Fault::None) {
            xml.raiseError();
            break;
        }
        if (pass.depth == 1) {
            pass.root = xml.name().toString();
            record.damaged |= element != Element::Score;
        }
        if (element == Element::Score) {
            int generation = 0;
            int version = 0;
            const bool opens =
                NObjects::NScoreXmlReader::scoreHeader(xml.attributes(), &generation, &version) ==
                NObjects::NScoreXmlReader::Header::Opens;
            record.damaged |= !opens;
            if (opens)
                pass.structure.setGeneration(generation);
        }
        // What the score window refuses where the element stands, for its
        // place, what it names or its values, or for its counts; the fields
        // are still listed.
        record.damaged |= !Rules::holds(element, values, pass.structure);
        QString elementText;
        if (countsText) {
            // The text is read to the element's end, as the window reads it:
            // a title of nothing but text.
            elementText = xml.readElementText(counted == ScoreXmlCount::Element::TitleText
                                                  ? QXmlStreamReader::ErrorOnUnexpectedElement
                                                  : QXmlStreamReader::IncludeChildElements);
            --pass.depth;
        }
        record.damaged |= !Rules::count(element, countsText ? NObjects::NScoreXmlAttributes(kept) : values,
                                        elementText, pass.count);
        if (Rules::readsContentAsText(element))
            pass.asText = {pass.depth, element, QString()};
        if (pass.barsRead)
            continue;
        if (Rules::keepsText(element)) {
            // A metadata text is kept at its end.
            if (countsText)
                Rules::keepText(element, cleanLines(elementText), record);
            continue;
        }
        if (countsText)
            continue;
        Rules::keep(element, values, pass.chordDepth > 0, record, pass.kept);
        if (element == Element::Chord)
            ++pass.chordDepth;
    }
    if (!xml.hasError())
        return PassEnd::Read;
    if (cut && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return PassEnd::AtCut;
    record.damaged = true;
    return PassEnd::Damaged;
}

// The names of the notes' accidentals: each id names its first symbol in
// name order; the null id of notes without accidental names nothing, even
// beside a symbol with a broken id.
void nameAccidentals(const Pass &pass, ArchiveScoreRecord &record)
{
    QHash<QUuid, QString> namesById;
    // By name; a later name replaces an earlier one.
    QMap<QString, QUuid> symbolIds;
    for (const auto &symbol : pass.kept.symbols)
        symbolIds.insert(symbol.first, symbol.second);
    for (auto it = symbolIds.cbegin(); it != symbolIds.cend(); ++it) {
        if (!it.value().isNull() && !namesById.contains(it.value()))
            namesById.insert(it.value(), it.key());
    }
    for (const QUuid &id : qAsConst(pass.kept.noteAccidentals)) {
        const auto found = namesById.constFind(id);
        if (found != namesById.cend())
            record.accidentalSymbols.append(found.value());
    }
}

// Whether the score window takes the counts of the whole text, as far as
// a skim can tell. The window's claim grows with the characters that build
// something: at least the tags of the head and the texts counted, at most
// the whole text. In between only the reading of the whole text tells.
enum class CountsHold { Yes, No, Unknown };
CountsHold countsHold(const ScoreXmlCount &count, const QByteArray &xml)
{
    if (!count.refusal.isEmpty())
        return CountsHold::No;
    if (count.refusalOf(count.claimedCharacters()).isEmpty())
        return CountsHold::Yes;
    return count.refusalOf(QString::fromUtf8(xml).size()).isEmpty() ? CountsHold::Unknown : CountsHold::No;
}

// The head of the score (up to its foreign symbols or tuning list) read by
// the XML reader and the rest skimmed; false when the text is not of that
// shape, or when only a reading of the whole text can tell whether the
// window takes its counts, and then the record is as it was.
bool readSkimmed(const QByteArray &xml, ArchiveScoreRecord &record)
{
    // A text beyond the characters of a document is refused as a whole;
    // within them it holds fewer elements than the shape allows (each takes
    // four bytes at least), so the skim need not count the head's.
    if (xml.size() > ReaderLimits::maxDocumentCharacters)
        return false;
    const int body = ScoreXmlSkim::start(xml);
    // The whole text is read up to its first NUL byte, which the skim never
    // passes: a head that holds one is left to that reading.
    if (body < 0 || std::memchr(xml.constData(), 0, size_t(body)))
        return false;
    // A head beyond the shape's limits, or one at fault, is left to the
    // reading of the whole text, which refuses it as a whole.
    const QString head = QString::fromUtf8(xml.constData(), body);
    if (!XmlShapeScan::check(head).isEmpty())
        return false;
    ArchiveScoreRecord read = record;
    Pass pass;
    ScoreXmlSkim skim;
    if (readXml(head + cutMark, read, pass, true) != PassEnd::AtCut || !pass.atCut || pass.chordDepth != 0 ||
        pass.barsRead || !skim.read(xml, body, pass.root.toUtf8(), pass.structure, pass.count))
        return false;
    const CountsHold hold = countsHold(pass.count, xml);
    if (hold == CountsHold::Unknown)
        return false;
    read.damaged |= hold == CountsHold::No;
    read.tunings += skim.found.tunings;
    read.rhythms += skim.found.rhythms;
    read.navigationSymbols += skim.found.navigationSymbols;
    read.timbres += skim.found.timbres;
    pass.kept.noteAccidentals += skim.kept.noteAccidentals;
    pass.kept.symbols += skim.kept.symbols;
    nameAccidentals(pass, read);
    record = read;
    return true;
}

// The whole text read by the XML reader.
void readWhole(const QByteArray &xml, ArchiveScoreRecord &record)
{
    const QString text = QString::fromUtf8(xml);
    // The same shape check as the score reader: an element with thousands
    // of attributes would keep the XML reader busy for minutes.
    if (text.isEmpty() || !XmlShapeScan::check(text).isEmpty()) {
        record.damaged = true;
        return;
    }
    Pass pass;
    if (readXml(text, record, pass, false) == PassEnd::Read)
        record.damaged |=
            !pass.count.refusal.isEmpty() || !pass.count.refusalOf(pass.count.claimedCharacters()).isEmpty();
    nameAccidentals(pass, record);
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

// A score file's record from its bytes under the size cap. A file that
// cannot be opened or is too large is a damaged record of the size the disk
// gave, which `unread` (when given) completes as the kind's reader would.
ArchiveScoreRecord readFile(const ArchiveFileRecord &fileRecord,
                            ArchiveScoreRecord (*read)(const ArchiveFileRecord &, const QByteArray &),
                            void (*unread)(ArchiveScoreRecord &))
{
    QByteArray bytes;
    int size = -1;
    if (!readCapped(fileRecord.fullName, &bytes, &size)) {
        ArchiveScoreRecord record = startRecord(fileRecord);
        record.size = size;
        record.damaged = true;
        if (unread)
            unread(record);
        return record;
    }
    return read(fileRecord, bytes);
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
    // An index reads thousands of scores of about the same size, so the
    // room of the text is kept from one to the next, unless it grew large.
    thread_local QByteArray xml;
    ScoreContainer::inflateInto(bytes, xml);
    const auto release = qScopeGuard([] {
        if (xml.capacity() > keptTextRoom)
            xml = QByteArray();
    });
    if (!readSkimmed(xml, record))
        readWhole(xml, record);
    return record;
}

ArchiveScoreRecord readWholeXml(const QByteArray &xml)
{
    ArchiveScoreRecord record;
    readWhole(xml, record);
    return record;
}

bool readSkimmedXml(const QByteArray &xml, ArchiveScoreRecord *record)
{
    *record = ArchiveScoreRecord();
    return readSkimmed(xml, *record);
}

ArchiveScoreRecord readKuvoScoreMetadata(const ArchiveFileRecord &fileRecord)
{
    return readFile(fileRecord, readKuvoScoreBytes, nullptr);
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
    return readFile(fileRecord, readLegacyScoreBytes, setLegacyDefaults);
}

} // namespace ScoreMetadataReader
