#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <functional>

// The folders of MusicXML fixture files under tests/data whose files have
// reference dumps in subfolders of their own (model/ for the imported
// score, golden/ for the reader's records).
namespace MusicXmlFixtures {

struct Folder
{
    QString name;
    // The fewest score files the folder holds: a moved or emptied folder
    // fails rather than passing with nothing checked.
    int fewestFiles;
};

inline const QVector<Folder> &folders()
{
    static const QVector<Folder> all = {
        {QStringLiteral("musicxml"), 8},
        {QStringLiteral("musicxml-makam"), 6},
        {QStringLiteral("musicxml-opening"), 5},
        {QStringLiteral("musicxml-pages"), 13},
    };
    return all;
}

// The absolute path of a fixture folder.
inline QString path(const QString &folder)
{
    return QStringLiteral(KUVO_TEST_DATA "/") + folder;
}

// The files below `root` that a name filter takes, relative to it, sorted.
inline QStringList filesUnder(const QString &root, const QStringList &nameFilters, bool subfolders)
{
    const QDir dir(root);
    QStringList files;
    QDirIterator it(root, nameFilters, QDir::Files,
                    subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << dir.relativeFilePath(it.next());
    files.sort();
    return files;
}

// The score files (".xml", ".mxl", ".musicxml") of a folder relative to it,
// sorted; with `subfolders` also those below it, but never the dump folders.
inline QStringList scoreFiles(const QString &folder, bool subfolders)
{
    QStringList files = filesUnder(
        path(folder), {QStringLiteral("*.xml"), QStringLiteral("*.mxl"), QStringLiteral("*.musicxml")},
        subfolders);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString &file) {
                                   return file.startsWith(QLatin1String("model/")) ||
                                          file.startsWith(QLatin1String("golden/"));
                               }),
                files.end());
    return files;
}

// The rows of a data-driven test: the columns "folder" and "file", one row
// "<folder>/<file>" per score file of every folder. The name of a folder
// with fewer files than it must hold, else an empty string.
inline QString addRows(bool subfolders)
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    for (const Folder &folder : folders()) {
        const QStringList files = scoreFiles(folder.name, subfolders);
        if (files.size() < folder.fewestFiles)
            return folder.name;
        for (const QString &file : files)
            QTest::newRow(qPrintable(folder.name + QLatin1Char('/') + file)) << folder.name << file;
    }
    return QString();
}

// A dump whose score file has gone or been renamed is checked by nothing.
// Empty when every dump under each folder's `dumpFolder` is the dump of one
// of its score files (as `scoreFiles` lists them), else which are not.
inline QString strayDumps(const QString &dumpFolder, bool subfolders,
                          const std::function<QString(const QString &)> &dumpName)
{
    QStringList stray;
    for (const Folder &folder : folders()) {
        QStringList expected;
        for (const QString &file : scoreFiles(folder.name, subfolders))
            expected << dumpName(file);
        const QString dumps = folder.name + QLatin1Char('/') + dumpFolder + QLatin1Char('/');
        for (const QString &dump : filesUnder(path(dumps), {QStringLiteral("*.txt")}, true))
            if (!expected.contains(dump))
                stray << QStringLiteral("tests/data/") + dumps + dump;
    }
    if (stray.isEmpty())
        return QString();
    return QStringLiteral("dumps of no score file (remove them or restore their files): ") +
           stray.join(QStringLiteral(", "));
}

} // namespace MusicXmlFixtures
