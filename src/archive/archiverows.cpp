#include "archive/archiverows.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <limits>
#include <sqlite3.h>

#include "fileformat/readerlimits.h"

namespace {

// SQLite's own refusal of a value beyond the connection's length limit.
const QString valueTooBig = QString::number(SQLITE_TOOBIG);

// SQLite's printf() and format() give NULL rather than an error for a text
// beyond the connection's length limit, so that a value computed by them
// would read as an empty cell. In their place the connection keeps one that
// asks SQLite's own, on a connection of its own under the same limit, and
// fails as every other function does when that gives NULL for a format.
void boundedPrintf(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return; // NULL, as SQLite's own gives for no format
    auto *helper = static_cast<sqlite3 *>(sqlite3_user_data(context));
    sqlite3_limit(helper, SQLITE_LIMIT_LENGTH,
                  sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1));
    QByteArray sql = "SELECT printf(?";
    for (int i = 1; i < argc; ++i)
        sql += ", ?";
    sql += ")";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(helper, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(helper), -1);
        return;
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    if (sqlite3_step(statement) != SQLITE_ROW)
        sqlite3_result_error_code(context, sqlite3_errcode(helper));
    else if (sqlite3_column_type(statement, 0) == SQLITE_NULL)
        sqlite3_result_error_toobig(context);
    else
        sqlite3_result_value(context, sqlite3_column_value(statement, 0));
    sqlite3_finalize(statement);
}

void closeHelper(void *helper)
{
    sqlite3_close(static_cast<sqlite3 *>(helper));
}

void installBoundedPrintf(sqlite3 *connection)
{
    for (const char *name : {"printf", "format"}) {
        sqlite3 *helper = nullptr;
        if (sqlite3_open(":memory:", &helper) != SQLITE_OK) {
            sqlite3_close(helper);
            return;
        }
        // Deterministic and innocuous as SQLite's own, so that a generated
        // column or a view may still call it; on failure SQLite closes the
        // helper through closeHelper.
        sqlite3_create_function_v2(connection, name, -1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, helper,
                                   boundedPrintf, nullptr, nullptr, closeHelper);
    }
}

// While it lives, no value the connection computes or reads may be longer
// than the bound: a longer one fails its row at once, before it is built.
class LengthLimit
{
public:
    explicit LengthLimit(const QSqlDatabase &database)
    {
        const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            connection = *static_cast<sqlite3 *const *>(handle.data());
        // A character takes four bytes at most in UTF-8.
        if (connection) {
            previous =
                sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, 4 * ReaderLimits::archiveValueLimit + 4);
            installBoundedPrintf(connection);
        }
    }
    ~LengthLimit()
    {
        if (connection)
            sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, previous);
    }
    LengthLimit(const LengthLimit &) = delete;
    LengthLimit &operator=(const LengthLimit &) = delete;

private:
    sqlite3 *connection = nullptr;
    int previous = 0;
};

bool beyondBound(const QVariant &value)
{
    switch (value.type()) {
    case QVariant::String:
        return value.toString().size() > ReaderLimits::archiveValueLimit;
    case QVariant::ByteArray:
        return value.toByteArray().size() > ReaderLimits::archiveValueLimit;
    default:
        return false;
    }
}

// What the driver gives when SQLite finds a file damaged while fetching a
// row: a damaged index the reading finds itself reads as one SQLite found.
QSqlError damagedFile()
{
    return QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                     QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), QSqlError::ConnectionError,
                     QString::number(SQLITE_CORRUPT));
}

qint64 charactersOf(const QVariant &value)
{
    return value.type() == QVariant::String || value.type() == QVariant::ByteArray ? value.toString().size()
                                                                                   : 8;
}

} // namespace

const QStringList &ArchiveRows::scoreColumns()
{
    static const QStringList columns = {QStringLiteral("ID"),
                                        QStringLiteral("folderDocuments"),
                                        QStringLiteral("folderKuvoArchive"),
                                        QStringLiteral("folderSub"),
                                        QStringLiteral("fileName"),
                                        QStringLiteral("fileExtension"),
                                        QStringLiteral("fullName"),
                                        QStringLiteral("title"),
                                        QStringLiteral("composer"),
                                        QStringLiteral("tuning"),
                                        QStringLiteral("rhythm"),
                                        QStringLiteral("lyricist"),
                                        QStringLiteral("subTitle"),
                                        QStringLiteral("author"),
                                        QStringLiteral("description"),
                                        QStringLiteral("keywords"),
                                        QStringLiteral("accidentalSymbol"),
                                        QStringLiteral("navigationSymbol"),
                                        QStringLiteral("timbre"),
                                        QStringLiteral("Maqam"),
                                        QStringLiteral("Usul"),
                                        QStringLiteral("flow"),
                                        QStringLiteral("flow_sml"),
                                        QStringLiteral("size"),
                                        QStringLiteral("commonDenominator")};
    return columns;
}

ArchiveRows::Result ArchiveRows::read(const QSqlDatabase &database, const QStringList &columns,
                                      const QString &where, const QVariantList &values)
{
    Result result;
    const LengthLimit limit(database);
    // Every row comes back, chosen or not, so that the row after the last
    // one read is the one that failed when a value is beyond the bound.
    QString condition = where.trimmed();
    if (condition.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive))
        condition = condition.mid(5);
    if (condition.trimmed().isEmpty())
        condition = QStringLiteral("1");
    const QString rowsAfter =
        QStringLiteral("SELECT rowid, (%1), %2 FROM Score WHERE rowid > ? ORDER BY rowid")
            .arg(condition, columns.join(QStringLiteral(", ")));
    const QString nextRow = QStringLiteral("SELECT rowid FROM Score WHERE rowid > ? ORDER BY rowid LIMIT 1");
    qint64 after = std::numeric_limits<qint64>::min();
    qint64 characters = 0;
    // Row numbers rise in a sound file. In a damaged one a row may come
    // again, or one before it, and reading on from it would never end:
    // such a step ends the reading as a damaged file.
    auto movesOn = [&after, &result](qint64 rowid) {
        if (rowid > after) {
            after = rowid;
            return true;
        }
        result.error = damagedFile();
        return false;
    };
    for (;;) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.prepare(rowsAfter)) {
            result.error = query.lastError();
            return result;
        }
        for (const QVariant &value : values)
            query.addBindValue(value);
        query.addBindValue(after);
        query.exec();
        while (query.next()) {
            if (!movesOn(query.value(0).toLongLong()))
                return result;
            if (!query.value(1).toBool())
                continue;
            QVector<QVariant> row;
            row.reserve(columns.size());
            bool beyond = false;
            qint64 rowCharacters = 0;
            for (int i = 0; i < columns.size(); ++i) {
                row.append(query.value(i + 2));
                beyond = beyond || beyondBound(row.last());
                rowCharacters += charactersOf(row.last());
            }
            if (beyond) {
                ++result.skipped;
                continue;
            }
            characters += rowCharacters;
            if (result.rows.size() >= ReaderLimits::archiveRowLimit ||
                characters >= ReaderLimits::archiveCharacterLimit) {
                result.cutShort = true;
                return result;
            }
            result.rows.append(row);
        }
        const QSqlError error = query.lastError();
        if (error.type() == QSqlError::NoError)
            return result;
        if (error.nativeErrorCode() != valueTooBig) {
            result.error = error;
            return result;
        }
        // The row after the last one read holds a value beyond the bound.
        QSqlQuery next(database);
        next.prepare(nextRow);
        next.addBindValue(after);
        if (!next.exec() || !next.next() || !movesOn(next.value(0).toLongLong()))
            return result;
        ++result.skipped;
    }
}

QString ArchiveRows::notice(const Result &result)
{
    QStringList lines;
    if (result.skipped > 0)
        lines << tr("Rows of the archive left out, each holding a value longer than %1 characters: %2.")
                     .arg(QLocale().toString(ReaderLimits::archiveValueLimit),
                          QLocale().toString(result.skipped));
    if (result.cutShort)
        lines << tr("Only the first %1 rows of the archive are listed.")
                     .arg(QLocale().toString(result.rows.size()));
    return lines.join(QLatin1Char('\n'));
}
