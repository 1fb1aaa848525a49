#pragma once

#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "archive/archivefilerecord.h"

// The score archive on disk: the archive folder under the user's Documents
// folder and the SQLite index of its score files on the default
// connection. It opens (and when needed creates) both, and rebuilds the
// score table from a scan of the folder in one transaction.
class ArchiveIndex
{
public:
    // The places under documentsFolder; the user's Documents folder when empty.
    explicit ArchiveIndex(const QString &documentsFolder = QString());

    // Prepares folders, connection and tables; fills errors, databaseVersion
    // and needsUpdate.
    void openArchive();

    // What a rebuild tells the window: the number of files found, each
    // record as it is inserted, and the end of the inserts.
    struct Progress
    {
        std::function<void(int)> filesFound;
        std::function<void(int)> inserted;
        std::function<void()> done;
    };
    // Replaces the score table with one row a score file. On any failure the
    // transaction is rolled back, the old rows stay and errors says why; the
    // version becomes current only after a rebuild without errors.
    void rebuildIndex(const Progress &progress = Progress());

    // The scan: folders below path (depth first), each folder once even
    // through symbolic links, and the score files of one folderList entry.
    void collectFolders(const QString &path);
    void findScoreFiles(const QString &entry);

    QString documentsFolder;
    QString applicationName;
    QString rootFolder;
    QString archiveFolder;
    QString databaseFile;
    QString archiveSubPath;

    QSqlDatabase database;
    bool databaseOpen = false;
    QStringList errors;
    // Files indexed with what could be read of them, and folders that could
    // not be read; they do not stop a rebuild.
    QStringList notices;
    QString databaseVersion;
    bool needsUpdate = true;
    int totalCount = 0;

    QStringList folderList;
    QMap<int, ArchiveFileRecord> fileMap;
    int fileCounter = 0;

private:
    void rollBack(const QStringList &messages);
    QSet<QString> m_visitedFolders;
};
