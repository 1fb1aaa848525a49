#pragma once

#include <QString>
#include <QStringList>

// The four words of the score archive.
namespace ArchiveConstants {

// Words of the score archive
extern const QString databaseDriver;
extern const QString archiveName;
extern const QString missingValue;
extern const QString newDatabaseVersion;

} // namespace ArchiveConstants
