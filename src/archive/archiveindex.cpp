/*
 * Composes the archive's paths, opens its database and rebuilds the score table from the files
 * found on disk. openArchive has to come first, since it sets up the connection that rebuildIndex
 * uses. A rebuild walks the folders into folderList, turns their files into numbered records in
 * fileMap and writes these in one transaction. The errors list steers both: once it holds a line,
 * the writing steps that follow are passed over, while notices let the work go on.
 */
#include "archive/archiveindex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>

#include "archive/archivedatabase.h"
#include "fileformat/filetypes.h"
#include "score/archiveconstants.h"
#include "score/sharedconstants.h"

namespace {

// QT_TRANSLATE_NOOP marks the literals at the call sites for the translation tools, which could
// not find them through this wrapper.
QString trArchive(const char *text)
{
    return QCoreApplication::translate("Archive", text);
}

} // namespace

ArchiveIndex::ArchiveIndex(const QString &documents)
    : documentsFolder(documents.isEmpty()
                          ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          : documents),
      applicationName(SharedConstants::productName)
{
    const QString archiveName = ArchiveConstants::archiveName;
    rootFolder = QStringLiteral("%1/%2").arg(documentsFolder, applicationName);
    archiveFolder = QStringLiteral("%1/%2").arg(rootFolder, archiveName);
    // With documents "/d", application "P" and archive "A" this gives "/d/P/P_A.db". The arguments
    // go in together, so a percent sign in a folder name is not taken for a placeholder.
    databaseFile = QStringLiteral("%1/%2/%2_%3.db").arg(documentsFolder, applicationName, archiveName);
    archiveSubPath = QStringLiteral("%1/%2").arg(applicationName, archiveName);
}

void ArchiveIndex::openArchive()
{
    errors.clear();
    databaseVersion.clear();
    const QString driver = ArchiveConstants::databaseDriver;
    if (!QSqlDatabase::isDriverAvailable(driver))
        errors.append(trArchive(QT_TRANSLATE_NOOP("Archive", "%1 database driver not found!")).arg(driver));
    // The parent comes before its subfolder, and a failure on the first keeps the second from
    // being tried.
    for (const QString &folder : {rootFolder, archiveFolder}) {
        if (errors.isEmpty() && !QDir(folder).exists() && !QDir().mkpath(folder))
            errors.append(
                trArchive(QT_TRANSLATE_NOOP("Archive", "Folder '%1' can not be Created!")).arg(folder));
    }
    if (errors.isEmpty()) {
        // One archive connection a process: a second opening reuses it.
        if (QSqlDatabase::contains())
            database = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        else
            database = QSqlDatabase::addDatabase(driver);
        // A new database name takes effect on the next open, so a reused connection is closed
        // before the name is set.
        database.close();
        database.setDatabaseName(databaseFile);
        databaseOpen = database.open();
        if (!databaseOpen)
            errors.append(trArchive(QT_TRANSLATE_NOOP("Archive", "Database could not be opened!")));
        errors += ArchiveDatabase::errorLine(database.lastError());
    }
    QSqlError lastError;
    if (errors.isEmpty() && !database.tables(QSql::Tables).contains(QStringLiteral("Score")))
        errors += ArchiveDatabase::createScoreTable(lastError);
    if (errors.isEmpty()) {
        // An archive with a Params table tells its own version; one without it gets the table now
        // and counts as newVersion().
        if (database.tables(QSql::Tables).contains(QStringLiteral("Params"))) {
            databaseVersion = ArchiveDatabase::archiveDatabaseVersion();
        } else {
            databaseVersion = ArchiveDatabase::newVersion();
            errors += ArchiveDatabase::createParamsTable(lastError);
        }
    }
    // Any difference asks for an update, whether the stored version is older or newer.
    needsUpdate = databaseVersion != ArchiveDatabase::currentVersion();
    if (errors.isEmpty())
        totalCount = ArchiveDatabase::queryCount(QStringLiteral("SELECT COUNT(*) FROM Score"));
}

void ArchiveIndex::collectFolders(const QString &path)
{
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // A link back up the tree would make the walk endless.
        const QString canonical = entry.canonicalFilePath();
        if (canonical.isEmpty() || m_visitedFolders.contains(canonical))
            continue;
        // Marked before the descent, so that a link inside this folder pointing back to it is
        // already known.
        m_visitedFolders.insert(canonical);
        // An entry is the full path, the separator and the path below the archive folder: for
        // "/d/P/A/x" the last part is "/x". The path as walked is used, not the canonical one,
        // because a link's target may lie outside the archive and the cut by length would then be
        // wrong.
        folderList.append(entry.filePath() + ArchiveConstants::missingValue +
                          entry.filePath().mid(archiveFolder.size()));
        if (entry.isReadable())
            collectFolders(entry.filePath());
        else
            notices.append(trArchive(QT_TRANSLATE_NOOP("Archive", "The folder '%1' could not be read."))
                               .arg(entry.filePath()));
    }
}

void ArchiveIndex::findScoreFiles(const QString &entry)
{
    const QString separator = ArchiveConstants::missingValue;
    const int at = entry.indexOf(separator);
    const QString folder = entry.left(at);
    // The added 1 skips the leading slash, so "/x" becomes "x". The archive folder's own entry has
    // nothing after the separator, and mid() past the end gives an empty text.
    const QString folderSub = entry.mid(at + separator.size() + 1);
    QDir dir(folder);
    dir.setNameFilters(FileTypes::archivedPatterns());
    const QStringList names = dir.entryList(QDir::Files, QDir::NoSort); // name filters ignore case
    for (const QString &name : names) {
        ArchiveFileRecord record;
        // Numbers run on from folder to folder, starting at 0, and serve as map keys, so the
        // records are later inserted in the order they were found.
        record.index = fileCounter++;
        record.folderDocuments = documentsFolder;
        record.folderKuvoArchive = archiveSubPath;
        record.folderSub = folderSub;
        record.fileName = name;
        // The part after the last dot in lower case: "a.b.TXT" gives "txt".
        record.fileExtension = name.section(QLatin1Char('.'), -1).toLower();
        record.fullName = folder + QLatin1Char('/') + name;
        fileMap.insert(record.index, record);
    }
}

// Keeps the messages and undoes the open transaction. The lines added to errors also stop the
// remaining steps of rebuildIndex.
void ArchiveIndex::rollBack(const QStringList &messages)
{
    errors += messages;
    database.rollback();
}

void ArchiveIndex::rebuildIndex(const Progress &progress)
{
    errors.clear();
    notices.clear();
    if (!database.isOpen())
        databaseOpen = database.open();

    // The walk lists subfolders alone, so the archive folder is entered by hand, with an empty sub
    // path. Its canonical path counts as visited, which stops a link leading back to it.
    folderList = QStringList{archiveFolder + ArchiveConstants::missingValue};
    m_visitedFolders = {QFileInfo(archiveFolder).canonicalFilePath()};
    collectFolders(archiveFolder);
    fileCounter = 0;
    fileMap.clear();
    for (const QString &entry : qAsConst(folderList))
        findScoreFiles(entry);
    if (progress.filesFound)
        progress.filesFound(fileMap.size());

    // The old table is dropped inside the transaction, so any failure
    // leaves it as it was.
    if (!database.transaction()) {
        // Nothing has been changed yet, so there is nothing to roll back; the error alone keeps
        // the old table from being dropped.
        errors.append(trArchive(QT_TRANSLATE_NOOP("Archive", "The update could not be started!")));
        errors += ArchiveDatabase::errorLine(database.lastError());
    }
    QSqlError lastError;
    if (errors.isEmpty()) {
        QStringList messages = ArchiveDatabase::dropScoreTable(lastError);
        if (messages.isEmpty())
            messages = ArchiveDatabase::createScoreTable(lastError);
        if (!messages.isEmpty())
            rollBack(messages);
    }
    // The condition looks at errors before each record, so the first failed insert ends the loop.
    // A notice does not: that record stays in the transaction.
    for (auto it = fileMap.cbegin(); errors.isEmpty() && it != fileMap.cend(); ++it) {
        QString notice;
        const QStringList messages = ArchiveDatabase::insertScoreRecord(it.value(), lastError, &notice);
        if (!messages.isEmpty())
            rollBack(messages);
        if (!notice.isEmpty())
            notices.append(notice);
        if (progress.inserted)
            progress.inserted(it.key());
    }
    if (errors.isEmpty() && !database.commit())
        rollBack(QStringList{trArchive(QT_TRANSLATE_NOOP("Archive", "The update could not be saved!"))} +
                 ArchiveDatabase::errorLine(database.lastError()));
    if (progress.done)
        progress.done();
    // Counted again after a failure too, so the total fits whichever table is in place, the new
    // one or the one restored.
    totalCount = ArchiveDatabase::queryCount(QStringLiteral("SELECT COUNT(*) FROM Score"));

    // Written after the commit, so that the version cannot claim rows that were not saved.
    if (errors.isEmpty())
        errors += ArchiveDatabase::setArchiveDatabaseVersion(ArchiveDatabase::currentVersion(), lastError);
    // Read back from the database rather than assumed, so a rebuild that failed reports the
    // version still stored there.
    databaseVersion = ArchiveDatabase::archiveDatabaseVersion();
    needsUpdate = databaseVersion != ArchiveDatabase::currentVersion();
}
