/*
 * Keeps the score index in SQL: a Score table with a row for each indexed file and a Params table
 * whose row 1 holds the database version. The table operations share one helper that prepares,
 * binds, executes and turns failures into messages, while the insert does this itself because it
 * binds by name. For a row, the file's suffix picks a metadata reader, list fields are joined into
 * single columns, and a folded search key is built from the text fields. The create statements
 * fail on an existing table, so Score has to be dropped before it is created again.
 */
#include "archive/archivedatabase.h"

#include <QCoreApplication>
#include <QObject>
#include <QSqlQuery>
#include <QVariant>

#include "archive/scoremetadatareader.h"
#include "fileformat/filetypes.h"
#include "score/archiveconstants.h"
#include "score/commondenominator.h"
#include "score/sharedconstants.h"

namespace ArchiveDatabase {

namespace {

// Text columns are declared VARCHAR so that SQLite keeps them as text:
// a sub-folder "007" stays "007" and is never turned into a number.
const char *const createScoreStatement =
    "CREATE TABLE Score(ID INTEGER PRIMARY KEY AUTOINCREMENT, folderDocuments   VARCHAR (100), "
    "folderKuvoArchive VARCHAR (100), folderSub         VARCHAR (300), fileName          VARCHAR (200), "
    "fileExtension     VARCHAR (25), fullName          VARCHAR (500), title             VARCHAR (200), "
    "composer          VARCHAR (150), tuning            VARCHAR (350), rhythm            VARCHAR (500), "
    "lyricist          VARCHAR (150), subTitle          VARCHAR (200), author            VARCHAR (150), "
    "description       TEXT, keywords          VARCHAR (350), accidentalSymbol  VARCHAR (350), "
    "navigationSymbol  VARCHAR (350), timbre            VARCHAR (350), Maqam             VARCHAR (350), "
    "Usul              VARCHAR (350), flow              VARCHAR (80), flow_sml          VARCHAR (5), "
    "size              INTEGER, commonDenominator TEXT);";

// ID is left out, so SQLite numbers the rows. The names maqam and usul still reach Maqam and Usul,
// since SQLite ignores case in column names. A new column has to be added here, in the CREATE
// statement and in the value table of insertScoreRecord.
const char *const insertScoreStatement =
    "INSERT INTO Score (folderDocuments,folderKuvoArchive,folderSub,fileName,fileExtension,fullName,title,"
    "composer,tuning,rhythm,lyricist,subTitle,author,description,keywords,accidentalSymbol,navigationSymbol,"
    "timbre,maqam,usul,flow,flow_sml,size,commonDenominator)VALUES(:folderDocuments,:folderKuvoArchive,"
    ":folderSub,:fileName,:fileExtension,:fullName,:title,:composer,:tuning,:rhythm,:lyricist,:subTitle,"
    ":author,:description,:keywords,:accidentalSymbol,:navigationSymbol,:timbre,:maqam,:usul,:flow,:flow_sml,"
    ":size,:commonDenominator);";

// Runs one statement with its bound values and applies the message
// convention: the operation's own message, then the error line.
QStringList run(const QString &sql, const QVariantList &values, const char *failure, QSqlError &lastError)
{
    // The values go to the "?" placeholders by position, so the list must follow the order of the
    // statement.
    QSqlQuery query;
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    // Read after success too, so an earlier operation's error does not linger in the caller's
    // variable. If prepare failed, exec was skipped and this holds the prepare error.
    lastError = query.lastError();
    QStringList messages;
    if (!ok)
        messages.append(QObject::tr(failure));
    // The result is empty only when the statement ran and the query reports no error, which lets
    // callers test isEmpty() for success.
    return messages + errorLine(lastError);
}

} // namespace

QString currentVersion()
{
    return SharedConstants::archiveDatabaseVersion;
}

QString newVersion()
{
    return ArchiveConstants::newDatabaseVersion;
}

QStringList errorLine(const QSqlError &error)
{
    // A query that went well also has an error object, of type NoError; it must give no line, or
    // every success would look like a failure.
    if (error.type() == QSqlError::NoError)
        return QStringList();
    // The number is Qt's error type: a failed statement gives "Error: [type:2]" and then the text.
    // The text is filled in last, so a "%1" inside it stays as it is.
    return QStringList{QObject::tr("Error: [type:%1] %2").arg(int(error.type())).arg(error.text())};
}

QString archiveDatabaseVersion()
{
    QSqlQuery query;
    // A missing Params table, a failed query and a missing row 1 all end in the same empty string.
    if (!query.exec(QStringLiteral("SELECT databaseVersion FROM Params WHERE ID = 1;")) || !query.next())
        return QString();
    return query.value(0).toString();
}

QStringList dropScoreTable(QSqlError &lastError)
{
    // IF EXISTS makes this succeed on a new database that has no Score table yet.
    return run(QStringLiteral("DROP TABLE IF EXISTS Score;"), {},
               QT_TRANSLATE_NOOP("QObject", "Table could not be dropped!"), lastError);
}

QStringList createScoreTable(QSqlError &lastError)
{
    return run(QLatin1String(createScoreStatement), {},
               QT_TRANSLATE_NOOP("QObject", "Score table could not be created!"), lastError);
}

QStringList createParamsTable(QSqlError &lastError)
{
    QStringList messages =
        run(QStringLiteral("CREATE TABLE Params(ID INTEGER PRIMARY KEY, databaseVersion VARCHAR (25))"), {},
            QT_TRANSLATE_NOOP("QObject", "Params table could not be created!"), lastError);
    // Stops at the first failure, so lastError keeps the CREATE error instead of being overwritten
    // by the INSERT.
    if (!messages.isEmpty())
        return messages;
    // The ID is fixed at 1 because reading and updating the version both address that row.
    return run(QStringLiteral("INSERT INTO Params (ID,databaseVersion) VALUES (1,?);"), {newVersion()},
               QT_TRANSLATE_NOOP("QObject", "Failed to write default values to Params table!"), lastError);
}

QStringList setArchiveDatabaseVersion(const QString &version, QSqlError &lastError)
{
    // An UPDATE that matches no row is not an SQL error and gives no message, so createParamsTable
    // must have written row 1 before.
    return run(QStringLiteral("UPDATE Params SET databaseVersion = ? WHERE ID = 1;"), {version},
               QT_TRANSLATE_NOOP("QObject", "Params table could not be updated!"), lastError);
}

int queryCount(const QString &sql, const QVariantList &values)
{
    QSqlQuery query;
    if (!query.prepare(sql))
        return -1;
    for (const QVariant &value : values)
        query.addBindValue(value);
    // A count of 0 is a valid answer with a row of its own, which is why failure needs the
    // separate value -1.
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

QString joinedColumn(const QStringList &items)
{
    // Works on a copy, as removeDuplicates changes the list in place. For example, "a", "b", "a"
    // becomes "a", a line break and "b".
    QStringList unique = items;
    unique.removeDuplicates();
    return unique.join(QLatin1Char('\n'));
}

ArchiveScoreRecord readRecord(const ArchiveFileRecord &fileRecord)
{
    // The archive reads the metadata of the types it indexes: its own scores
    // and the older edition's.
    const FileType *type = FileTypes::forSuffix(fileRecord.fileExtension);
    // The suffix alone does not decide: the type must also be marked as archived. Both readers get
    // the whole file record, not just its path.
    if (type && type->archived && type->inputKind == NObjects::NPaper::InputScoreXml)
        return ScoreMetadataReader::readKuvoScoreMetadata(fileRecord);
    if (type && type->archived && type->inputKind == NObjects::NPaper::InputKuvoAlfa)
        return ScoreMetadataReader::readLegacyScoreMetadata(fileRecord);
    // Any other file, including one of unknown suffix, gets a record with only its file fields
    // set, so it can still be listed and found by its full name.
    ArchiveScoreRecord record;
    record.file = fileRecord;
    return record;
}

QString searchKey(const ArchiveScoreRecord &r)
{
    // flow_sml is searchable but flow and size are not. The filter looks at nothing but this key,
    // so a field missing here cannot be found by it.
    const QString words[] = {r.file.fullName,
                             r.title,
                             r.composer,
                             joinedColumn(r.tunings),
                             joinedColumn(r.rhythms),
                             r.lyricist,
                             r.subTitle,
                             r.author,
                             r.description,
                             r.keywords,
                             joinedColumn(r.accidentalSymbols),
                             joinedColumn(r.navigationSymbols),
                             joinedColumn(r.timbres),
                             r.maqam,
                             joinedColumn(r.usuls),
                             r.flow_sml};
    QString key;
    // Each word is folded the same way as the filter's words, or the two would not match. The
    // blank keeps neighbours apart: "ab" followed by "cd" is not found by "bc".
    for (const QString &word : words)
        key += commonDenominator(word) + QLatin1Char(' ');
    return key;
}

QStringList insertScoreRecord(const ArchiveFileRecord &fileRecord, QSqlError &lastError, QString *notice)
{
    const ArchiveScoreRecord r = readRecord(fileRecord);
    // The file columns come from the record that was read, not from the argument, so a reader has
    // to carry the file record over into its result.
    const ArchiveFileRecord &f = r.file;
    QSqlQuery query;
    bool ok = query.prepare(QLatin1String(insertScoreStatement));
    if (ok) {
        // Binding is by name, so the order here is free, but each name must match a placeholder of
        // the insert statement exactly.
        const std::pair<const char *, QVariant> values[] = {
            {":folderDocuments", f.folderDocuments},
            {":folderKuvoArchive", f.folderKuvoArchive},
            {":folderSub", f.folderSub},
            {":fileName", f.fileName},
            {":fileExtension", f.fileExtension},
            {":fullName", f.fullName},
            {":title", r.title},
            {":composer", r.composer},
            {":tuning", joinedColumn(r.tunings)},
            {":rhythm", joinedColumn(r.rhythms)},
            {":lyricist", r.lyricist},
            {":subTitle", r.subTitle},
            {":author", r.author},
            {":description", r.description},
            {":keywords", r.keywords},
            {":accidentalSymbol", joinedColumn(r.accidentalSymbols)},
            {":navigationSymbol", joinedColumn(r.navigationSymbols)},
            {":timbre", joinedColumn(r.timbres)},
            {":maqam", r.maqam},
            {":usul", joinedColumn(r.usuls)},
            {":flow", r.flow},
            {":flow_sml", r.flow_sml},
            {":size", r.size},
            {":commonDenominator", searchKey(r)}};
        for (const auto &value : values)
            query.bindValue(QLatin1String(value.first), value.second);
        ok = query.exec();
    }
    lastError = query.lastError();
    // Here the error line comes first and the operation's own message second, the reverse of run.
    QStringList messages = errorLine(lastError);
    if (!ok)
        messages.append(QObject::tr("Record is not inserted!"));
    // Independent of the insert's outcome and kept out of the messages, so a damaged file does not
    // count as a failed one. For an undamaged file notice is left untouched; a caller that reuses
    // the string has to clear it.
    if (r.damaged && notice)
        *notice =
            QCoreApplication::translate("Archive", "The file '%1' could not be read whole; it is listed "
                                                   "with what could be read.")
                .arg(f.fullName);
    return messages;
}

} // namespace ArchiveDatabase
