/*
 * Turns a semicolon-separated table into usul records with parsed strokes and links them to the
 * works of an archive. A load runs in a fixed order: the rows are read, works are attached by
 * comparing name keys, patterns are parsed and their strokes dealt out to components, and the
 * outcome is summed up per level. The steps share the usuls map and the failed flag. A fault sets
 * that flag, which ends the reading of rows and keeps later steps from running, while a merely
 * unusable row is left out and the rest goes on.
 */
#include "archive/usullibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>
#include <QVariant>
#include <cmath>

#include "archive/archiverows.h"
#include "kit/messagereporter.h"
#include "score/commondenominator.h"

const char *const UsulLibrary::resourcePath = ":/Library/csv/usuller.csv";

namespace {

// Columns 0 to 12; readCsv reads up to index 12, so a shorter row must not get that far.
constexpr int tableFields = 13;

QString libraryText(const char *text)
{
    return QCoreApplication::translate("UsulLibrary", text);
}

// A decimal integer with blanks around it and an optional sign.
int readNumber(const QString &text, bool *ok)
{
    QString number = text.trimmed();
    if (number.startsWith(QLatin1Char('+')))
        number.remove(0, 1);
    return number.toInt(ok, 10);
}

// A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0, while 6 &
// 5 is 4. Zero and negative levels are refused first.
bool isPowerOfTwo(int level)
{
    return level > 0 && (level & (level - 1)) == 0;
}

// One row per stroke code of the table. Upper and lower case count: "TE" is a stroke of hand R,
// "te" one of hand L. Hand X means both hands, and the preview writer shows such a stroke in both
// voices.
struct Syllable
{
    const char *code;
    const char *syllable;
    const char *hand;
    const char *direction;
};

const Syllable syllables[] = {
    {"DM", "Düm", "R", "U"}, {"DÜ", "Dü", "R", "U"},  {"TE", "Te", "R", "U"},  {"tk", "Tek", "L", "D"},
    {"tK", "Tek", "L", "D"}, {"Tk", "Tek", "L", "D"}, {"hK", "Hek", "L", "D"}, {"kâ", "Kâ", "L", "D"},
    {"ke", "Ke", "L", "D"},  {"te", "Te", "L", "D"},  {"me", "Me", "L", "D"},  {"Hk", "Hek", "X", "D"},
    {"ta", "Ta", "X", "D"},
};

} // namespace

// The length as a fraction of a whole note. With numerator 1 and denominator 8, one dot gives 1/8
// + 1/16 = 3/16, and a tied extension adds another 1/8 for 5/16. The extension adds the undotted
// part, because the dot is already counted.
float UsulStroke::length() const
{
    const float part = float(numerator) / float(denominator);
    float whole = part;
    if (dots == 1)
        whole += part / 2.0f;
    if (tiedExtension)
        whole += part;
    return whole;
}

UsulLibrary::UsulLibrary() : tablePath(QString::fromLatin1(resourcePath)) {}

// Records the failure as well as showing it. The callers leave their loops after a fault, and what
// they return then is only partly filled.
void UsulLibrary::fault(const QString &text)
{
    failed = true;
    MessageReporter::critical(nullptr, text);
}

// Linking needs the name keys made by readCsv, and the report needs the component numbers set by
// validate. The flag and the map are reset first so that nothing carries over from an earlier
// load. After a failure the result still holds the usuls read so far, so a caller has to look at
// the flag.
UsulLoadResult UsulLibrary::load(const QSqlDatabase &archive)
{
    failed = false;
    usuls.clear();
    readCsv();
    linkWorks(archive);
    if (!failed)
        validate();
    if (!failed)
        buildReport();
    return UsulLoadResult{failed, usuls};
}

void UsulLibrary::readCsv()
{
    QFile file(tablePath);
    if (file.open(QIODevice::ReadOnly)) {
        // The table is stored in the Turkish Latin-5 encoding, not in UTF-8; decoding it otherwise
        // would garble the Turkish letters in names and descriptions.
        QTextCodec *codec = QTextCodec::codecForName("ISO 8859-9");
        const QString text = codec->toUnicode(file.readAll());
        QStringList lines = text.split(QLatin1Char('\n'));
        // The first line is dropped unread, as the column headings.
        if (!lines.isEmpty())
            lines.removeFirst();
        // A table that ends its last line leaves one empty piece behind.
        if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        QStringList skipped;
        int row = 0;
        for (QString line : qAsConst(lines)) {
            // Counted before any check, so the number in a message is the row's place in the
            // table, with 1 for the first row after the headings.
            ++row;
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            QStringList fields = line.split(QLatin1Char(';'));
            // A short row would be read past its end; one without a base
            // level would reach the logarithm with 0.
            if (fields.size() < tableFields) {
                skipped.append(libraryText("Row %1 has %2 of its %3 fields.")
                                   .arg(row)
                                   .arg(fields.size())
                                   .arg(tableFields));
                continue;
            }
            if (fields.at(6).trimmed().isEmpty()) {
                skipped.append(libraryText("Row %1 has no base level.").arg(row));
                continue;
            }
            // Empty number columns count as 0. For the tempo that 0 becomes 60 further down.
            for (int column : {3, 4, 6, 7, 10})
                if (fields.at(column).isEmpty())
                    fields[column] = QStringLiteral("0");
            UsulRecord record;
            record.index = row;
            record.lengthClass = fields.at(1);
            record.name = fields.at(2);
            record.nameKey = makeCommonDenominator(record.name, 0);
            bool ok[4];
            record.beats = readNumber(fields.at(3), &ok[0]);
            record.meterExponent = readNumber(fields.at(4), &ok[1]);
            record.baseLevel = readNumber(fields.at(6), &ok[2]);
            record.averageTempo = readNumber(fields.at(10), &ok[3]);
            if (ok[3] && record.averageTempo == 0)
                record.averageTempo = 60;
            record.levelsText = fields.at(7);
            record.basicPattern = fields.at(8);
            record.embellishedPattern = fields.at(9);
            record.componentsText = fields.at(11);
            record.description = fields.at(12);
            record.timeNumerator = record.beats;
            record.timeDenominator = record.baseLevel;
            // The base level must be two to the power of the meter exponent: exponent 3 demands 8,
            // and 0 or less demands 1. The cap of 30 keeps the shift inside an int. A row that
            // disagrees, or has an unreadable number, is left out without a line in the skipped
            // list.
            const int expected = record.meterExponent < 1 ? 1 : 1 << qMin(record.meterExponent, 30);
            if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || record.baseLevel != expected)
                continue;
            if (failed)
                break;
            record.levels = checkMeters(record);
            if (!failed)
                record.components = checkComponents(record);
            record.componentCount = record.components.size();
            // A fault in the levels or components ends the whole reading, not just this row. The
            // row is not stored; the ones before it stay.
            if (failed) {
                MessageReporter::critical(nullptr, libraryText("Load error 1"));
                break;
            }
            bool levelsUsable = true;
            for (const UsulLevel &level : qAsConst(record.levels))
                levelsUsable = levelsUsable && isPowerOfTwo(level.level);
            if (!levelsUsable) {
                skipped.append(libraryText("Row %1 (%2) names a level that is not a power of two.")
                                   .arg(row)
                                   .arg(record.name));
                continue;
            }
            // Keys run from 0 without gaps, whereas record.index keeps the table row. If row 2 is
            // skipped, row 3 is stored under key 1 with index 3.
            usuls.insert(usuls.size(), record);
        }
        if (!skipped.isEmpty())
            MessageReporter::warning(nullptr, libraryText("Some rows of the usul table were skipped."),
                                     QString(), skipped.join(QLatin1Char('\n')));
    }
}

// Attaches copies of each matching work to the usuls. A closed connection or a failed query leaves
// the usuls without works and does not set the failed flag.
void UsulLibrary::linkWorks(const QSqlDatabase &archive)
{
    if (!archive.isOpen())
        return;
    // The columns a work needs, each value within the readers' bound.
    const QStringList columns = {
        QStringLiteral("ID"),       QStringLiteral("title"),    QStringLiteral("subTitle"),
        QStringLiteral("composer"), QStringLiteral("lyricist"), QStringLiteral("author"),
        QStringLiteral("Maqam"),    QStringLiteral("Usul"),     QStringLiteral("fullName")};
    const ArchiveRows::Result read = ArchiveRows::read(archive, columns);
    if (read.error.type() != QSqlError::NoError)
        return;
    // The positions follow the order of the column list above; the two must be changed together.
    for (const QVector<QVariant> &row : read.rows) {
        UsulWork work;
        work.id = row.at(0).toInt();
        work.title = row.at(1).toString();
        work.subTitle = row.at(2).toString();
        work.composer = row.at(3).toString();
        work.lyricist = row.at(4).toString();
        work.author = row.at(5).toString();
        work.maqam = row.at(6).toString();
        work.usul = row.at(7).toString();
        work.fullName = row.at(8).toString();
        for (const QString &line : work.usul.split(QLatin1Char('\n')))
            work.usulKeys.append(makeCommonDenominator(line, 0));
        // One work can name several usuls, one per line, and is added to each usul whose key is
        // among them. Both sides of the comparison come from makeCommonDenominator with the same
        // second argument. The works map counts from 1, unlike the usuls map.
        for (UsulRecord &usul : usuls)
            if (work.usulKeys.contains(usul.nameKey))
                usul.works.insert(usul.works.size() + 1, work);
    }
    const QString notice = ArchiveRows::notice(read);
    if (!notice.isEmpty())
        MessageReporter::warning(
            nullptr, libraryText("Some works of the archive are not linked to their usuls."), notice);
}

// Splits text such as "8.abc|16" into level 8 named "abc" and level 16 without a name. An empty
// text still yields one empty piece, which is no number and therefore a fault.
QList<UsulLevel> UsulLibrary::checkMeters(const UsulRecord &record)
{
    QList<UsulLevel> levels;
    for (const QString &part : record.levelsText.split(QLatin1Char('|'))) {
        const QStringList pieces = part.split(QLatin1Char('.'));
        bool ok = false;
        UsulLevel level;
        level.level = readNumber(pieces.at(0), &ok);
        if (!ok) {
            fault(libraryText("Faulty mertebe!"));
            break;
        }
        if (pieces.size() > 1)
            level.name = pieces.at(1);
        levels.append(level);
    }
    return levels;
}

// Same notation as in checkMeters, with the number read as the beats of one component. The order
// of the list is the order in which validate fills the components.
QList<UsulComponent> UsulLibrary::checkComponents(const UsulRecord &record)
{
    QList<UsulComponent> components;
    for (const QString &part : record.componentsText.split(QLatin1Char('|'))) {
        const QStringList pieces = part.split(QLatin1Char('.'));
        bool ok = false;
        UsulComponent component;
        component.beats = readNumber(pieces.at(0), &ok);
        if (!ok) {
            fault(libraryText("Faulty bilesen!"));
            break;
        }
        if (pieces.size() > 1)
            component.name = pieces.at(1);
        components.append(component);
    }
    return components;
}

// Cuts the pattern into steps of nine characters: eight for the stroke and one separator, which
// the last stroke may lack. In "1+0,2,DM" the count is 1, the signed offset +0, the weight 2 and
// the code DM. An empty pattern gives no tokens and no fault.
QStringList UsulLibrary::checkStrokeGroups(const QString &pattern)
{
    QStringList tokens;
    for (int start = 0; start < pattern.size(); start += 9) {
        const QString token = pattern.mid(start, 9).trimmed();
        const QChar sign = token.size() == 8 ? token.at(1) : QChar();
        if (token.size() != 8 ||
            (sign != QLatin1Char('+') && sign != QLatin1Char('-') && sign != QLatin1Char(' ')) ||
            token.at(3) != QLatin1Char(',') || token.at(5) != QLatin1Char(',')) {
            fault(libraryText("Faulty dokuzlu!"));
            break;
        }
        tokens.append(token);
    }
    return tokens;
}

void UsulLibrary::checkStroke(UsulStroke &stroke)
{
    for (const Syllable &entry : syllables) {
        if (stroke.code == QString::fromUtf8(entry.code)) {
            stroke.syllable = QString::fromUtf8(entry.syllable);
            stroke.hand = QString::fromLatin1(entry.hand);
            stroke.direction = QString::fromLatin1(entry.direction);
            return;
        }
    }
    fault(libraryText("Faulty rhythm element! (B):") + stroke.code);
}

// The strokes are keyed by position from 0, and the preview writer relies on key 0 being the
// first. The same pattern gives other note values at another level, since offsets are relative to
// it.
QMap<int, UsulStroke> UsulLibrary::parseStrokes(const QString &pattern, int level)
{
    QMap<int, UsulStroke> strokes;
    const QStringList tokens = checkStrokeGroups(pattern);
    if (failed)
        return strokes;
    // Rows whose levels are not positive powers of two were skipped on reading.
    const int levelExponent = int(float(std::log(double(level)) * 1.4426950408889634));
    for (int position = 0; position < tokens.size(); ++position) {
        const QString &token = tokens.at(position);
        bool countOk = false;
        bool offsetOk = false;
        const int count = token.left(1).toInt(&countOk);
        const int offset = readNumber(token.mid(1, 2), &offsetOk);
        // Other counts would give lengths the table does not mean.
        if (!countOk || !offsetOk || (count != 1 && count != 3 && count != 5)) {
            fault(libraryText("Faulty rhythm element! (C)"));
            break;
        }
        bool weightOk = false;
        int weight = token.mid(4, 1).toInt(&weightOk);
        // The offset shifts the note value by powers of two. At level 8 an offset of +1 gives
        // exponent 4 and a unit of 16; exponents below 1 give a unit of 1.
        const int exponent = offset + levelExponent;
        const int unit = exponent >= 1 ? 1 << qMin(exponent, 30) : 1;
        UsulStroke stroke;
        stroke.code = token.mid(6, 2);
        stroke.weight = weightOk ? weight : 0;
        // Counts 3 and 5 are written with the next longer note value. With unit 16, count 3 is a
        // dotted 1/8, or 3/16, and count 5 ties a further 1/8 to it for 5/16. The lower bound
        // keeps the denominator from becoming 0 when the unit is 1.
        stroke.denominator = count == 1 ? unit : qMax(1, unit / 2);
        stroke.dots = count == 1 ? 0 : 1;
        stroke.tiedExtension = count == 5;
        checkStroke(stroke);
        strokes.insert(position, stroke);
        if (failed)
            break;
    }
    return strokes;
}

// Works in two passes: first both patterns of each level are parsed, then the strokes are walked
// in order and dealt out to the components.
void UsulLibrary::validate()
{
    for (UsulRecord &usul : usuls) {
        QMap<int, UsulLevelPatterns> patterns;
        for (int i = 0; i < usul.levels.size(); ++i) {
            UsulLevelPatterns entry;
            entry.level = usul.levels.at(i).level;
            entry.basicStrokes = parseStrokes(usul.basicPattern, entry.level);
            entry.embellishedStrokes = parseStrokes(usul.embellishedPattern, entry.level);
            patterns.insert(i, entry);
        }
        usul.levelPatterns = patterns;
    }
    for (UsulRecord &usul : usuls) {
        for (UsulLevelPatterns &entry : usul.levelPatterns) {
            for (int which = 0; which < 2; ++which) {
                QMap<int, UsulStroke> &strokes = which == 0 ? entry.basicStrokes : entry.embellishedStrokes;
                float sum = 0.0f;
                int component = 0;
                for (UsulStroke &stroke : strokes) {
                    // Strokes left over after the last component get no component fields;
                    // buildReport recognizes them by a negative index.
                    if (component >= usul.componentCount)
                        continue;
                    const UsulComponent &current = usul.components.at(component);
                    stroke.componentBeats = current.beats;
                    stroke.componentName = current.name;
                    stroke.componentIndex = component;
                    stroke.endsComponent = false;
                    stroke.startsComponent = sum == 0.0f;
                    sum += stroke.length();
                    // Exact comparison of floats works because lengths and levels are built on
                    // powers of two. For 3 beats at level 8 the target is 0.375, met exactly by
                    // 1/8 + 1/4. If a stroke runs past the target, the sum never equals it, so the
                    // component stays open and takes in the remaining strokes.
                    if (float(current.beats) / float(entry.level) == sum) {
                        stroke.endsComponent = true;
                        ++component;
                        sum = 0.0f;
                    }
                }
                (which == 0 ? usul.basicComponentsFilled : usul.embellishedComponentsFilled) = component;
            }
        }
    }
}

// Sums up the component numbers left by validate. A pattern that fits ends with its last stroke in
// the last component. With three components and a final stroke in the second, the basic pattern's
// report reads "N-Farklı:2:1". One level with a report is enough to mark the whole usul.
void UsulLibrary::buildReport()
{
    const QString marker = QStringLiteral("_Hatalı MERT");
    for (UsulRecord &usul : usuls) {
        const int last = usul.componentCount - 1;
        for (UsulLevelPatterns &entry : usul.levelPatterns) {
            entry.report.clear();
            const char *prefixes[] = {"N-Farklı:", "V-Farklı:"};
            for (int which = 0; which < 2; ++which) {
                QMap<int, UsulStroke> &strokes = which == 0 ? entry.basicStrokes : entry.embellishedStrokes;
                bool noted = false;
                int index = 0;
                for (UsulStroke &stroke : strokes) {
                    if (stroke.componentIndex < 0) {
                        stroke.check = QStringLiteral("-1");
                        noted = true;
                    }
                    index = stroke.componentIndex;
                }
                if (index > 0 && index != last)
                    entry.report = QString::fromUtf8(prefixes[which]) + QString::number(last) +
                                   QLatin1Char(':') + QString::number(index);
                if (noted)
                    entry.report += marker;
            }
            if (!entry.report.isEmpty())
                usul.status = QStringLiteral("HATALI");
        }
    }
}
