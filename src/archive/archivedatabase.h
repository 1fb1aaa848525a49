#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "archive/archivescorerecord.h"

// The statements of the archive database, all on the default connection.
// Each operation that returns a list returns its translated messages (empty
// on success) and leaves the error of its last statement in lastError.
// Every value reaches SQLite as a bound value.
namespace ArchiveDatabase {

// The version a database has after a successful rebuild, and that of a new one.
QString currentVersion();
QString newVersion();

// The stored version; empty when it cannot be read.
QString archiveDatabaseVersion();
QStringList dropScoreTable(QSqlError &lastError);
QStringList createScoreTable(QSqlError &lastError);
QStringList createParamsTable(QSqlError &lastError);
QStringList setArchiveDatabaseVersion(const QString &version, QSqlError &lastError);
// Reads the file's metadata with the reader its suffix asks for and inserts
// its row. A file that did not read whole is still listed; notice then
// says so.
QStringList insertScoreRecord(const ArchiveFileRecord &fileRecord, QSqlError &lastError,
                              QString *notice = nullptr);
// The first column of the first row of a counting statement, its values
// bound in order; -1 on error or when there is no row.
int queryCount(const QString &sql, const QVariantList &values = QVariantList());

// The metadata of one file as the index stores it (reader by suffix).
ArchiveScoreRecord readRecord(const ArchiveFileRecord &fileRecord);
// The 16-word search key of a record, each word blank-terminated.
QString searchKey(const ArchiveScoreRecord &record);
// A list as one column: duplicates removed (the first stays), one per line.
QString joinedColumn(const QStringList &items);
// "Error: [type:%1] %2" for an error that is one, else nothing.
QStringList errorLine(const QSqlError &error);

} // namespace ArchiveDatabase
