#pragma once

#include <QString>

// One score file found by a scan of the archive folder.
struct ArchiveFileRecord
{
    int index = 0; // running number within one scan
    QString folderDocuments;
    QString folderKuvoArchive;
    QString folderSub; // below the archive folder, "/"-separated, empty for the folder itself
    QString fileName;
    QString fileExtension; // lower case
    QString fullName;
};
