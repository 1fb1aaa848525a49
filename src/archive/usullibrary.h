#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "archive/usulrecord.h"

// The usul library: reads the usul table of the resources, checks every
// row, parses both stroke patterns at every level an usul may be written
// in, assigns the strokes to the usul's components and links the usul to
// the archived scores that name it. It keeps nothing between two loads.
class UsulLibrary
{
public:
    UsulLibrary();

    // Reads the table and links the usuls to the scores of `archive` (none
    // when that connection is not open).
    UsulLoadResult load(const QSqlDatabase &archive);

    void readCsv();
    void validate();
    void buildReport();

    QList<UsulLevel> checkMeters(const UsulRecord &record);
    QList<UsulComponent> checkComponents(const UsulRecord &record);
    QMap<int, UsulStroke> parseStrokes(const QString &pattern, int level);
    QStringList checkStrokeGroups(const QString &pattern);
    void checkStroke(UsulStroke &stroke);

    // The table read by load; the resource unless a test points elsewhere.
    QString tablePath;
    bool failed = false;
    QMap<int, UsulRecord> usuls;

    static const char *const resourcePath;

    // Links each usul read to the scores of `archive` that name it.
    void linkWorks(const QSqlDatabase &archive);

private:
    void fault(const QString &text);
};
