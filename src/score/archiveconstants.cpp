#include "archiveconstants.h"

// Defined in one translation unit, in the order the format lists them, so a
// copy is always built after its source.
namespace ArchiveConstants {

// Words of the score archive
const QString databaseDriver = QStringLiteral("QSQLITE");
const QString archiveName = QStringLiteral("Archive");
const QString missingValue = QStringLiteral("?????");
const QString newDatabaseVersion = QStringLiteral("none");

} // namespace ArchiveConstants
