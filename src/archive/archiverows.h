#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Reads rows of the archive's score table for its window and the usul
// library. SQLite keeps no declared size, and an index may hold values of
// any length, even values computed on reading: every value is cut at a
// bound far above what the table declares, and a row that holds a longer
// one is skipped whole, and counted, while the rows around it are read.
// Row numbers that do not rise end the reading as a damaged file.
class ArchiveRows
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveRows)

public:
    // The 25 columns of the score table, in their order.
    static const QStringList &scoreColumns();

    struct Result
    {
        QVector<QVector<QVariant>> rows; // each the columns asked for, in their order
        int skipped = 0;                 // rows with a value beyond the bound
        bool cutShort = false;           // stopped at the rows or characters a window holds
        QSqlError error;                 // an error other than a value beyond the bound,
                                         // SQLite's own for a file found damaged
    };

    // The rows of `Score` in `database` in the order of their row numbers,
    // each with the columns named; `condition` (a WHERE clause, or empty for
    // every row) chooses among them, its placeholders bound to `values` in order.
    static Result read(const QSqlDatabase &database, const QStringList &columns,
                       const QString &where = QString(), const QVariantList &values = QVariantList());
    // The notice of rows left out, or an empty text when none was.
    static QString notice(const Result &result);
};
