// Arbitrary bytes as the archive's index database: the archive window
// opens it and lists its score table, and the usul library links its
// works, each reading every value within the readers' bound.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "archive/archive.h"
#include "archive/usullibrary.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir documents;
    static const QString database = documents.filePath(QStringLiteral("Kuvo/Kuvo_Archive.db"));
    QDir().mkpath(documents.filePath(QStringLiteral("Kuvo/Archive")));
    QFile::remove(database);
    QFile::remove(database + QStringLiteral("-journal"));
    QFile file(database);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return 0;
    file.close();
    static UsulLibrary library = [] {
        UsulLibrary loaded;
        loaded.load(QSqlDatabase());
        return loaded;
    }();
    Archive archive(nullptr, documents.path());
    if (archive.errors().isEmpty()) {
        archive.refreshQuery(QString());
        UsulLibrary linked = library;
        linked.linkWorks(archive.index.database);
    }
    return 0;
}
