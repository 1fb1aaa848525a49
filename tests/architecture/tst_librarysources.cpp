/*
 * Compares the lists of sources that the build wrote for each library with the folders of the
 * source tree. readLists turns the list files into a map, and violations checks it in both
 * directions: files a library compiles from a folder not its own, and .cpp files of its folder
 * that it does not compile. One test applies this to the real tree and needs a finished build; the
 * other applies it to a small temporary tree with faults planted in the lists. The link between
 * library and folder is the name alone: kuvoscore stands for score.
 */
#include "common/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

// Each top folder of src/ is one library, and each file under it is built
// into that library and no other: the build writes what every folder
// library compiles (<build>/librarysources/kuvo<folder>.txt), and this test
// holds those lists against the source tree.
namespace {

// Library name -> the files it compiles, as absolute paths.
using LibrarySources = QMap<QString, QStringList>;

// The key is the file name without its last four characters: kuvoscore.txt becomes kuvoscore. A
// list that cannot be opened gets no entry, and a missing directory gives an empty map, so the
// caller has to check that the libraries it expects are there.
LibrarySources readLists(const QString &directory)
{
    LibrarySources lists;
    const QDir dir(directory);
    for (const QString &name : dir.entryList({QStringLiteral("kuvo*.txt")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList paths;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                paths << QString::fromUtf8(line.trimmed());
        lists.insert(name.chopped(4), paths);
    }
    return lists;
}

bool isCode(const QString &path)
{
    return path.endsWith(QLatin1String(".cpp")) || path.endsWith(QLatin1String(".h")) ||
           path.endsWith(QLatin1String(".ui"));
}

// Cuts at the first slash, so subfolders count towards their top folder: score/items/bar.cpp gives
// score. A file directly under the root gives ".".
QString topFolder(const QString &relativePath)
{
    const int slash = relativePath.indexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : relativePath.left(slash);
}

// Every file under `sourceRoot` that a library other than its folder's
// compiles, and every source file of a folder with a library that its
// library leaves out. Generated files outside `sourceRoot` are not looked at.
QStringList violations(const QString &sourceRoot, const LibrarySources &lists)
{
    const QDir root(sourceRoot);
    QStringList found;
    QSet<QString> built;
    for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
        // Drops the four letters of "kuvo" to get from the library to its folder.
        const QString folder = list.key().mid(4);
        for (const QString &path : list.value()) {
            const QString relative = root.relativeFilePath(path);
            // A path outside the root comes back from relativeFilePath with a leading "../", or
            // still absolute when it is on another Windows drive.
            if (relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative) ||
                !isCode(relative))
                continue;
            // Only files compiled by their own library are entered as built. A .cpp file in the
            // wrong library alone is therefore reported twice, once as built there and once as
            // missing from its own.
            if (topFolder(relative) == folder)
                built.insert(relative);
            else
                found << QStringLiteral("%1 is built into %2").arg(relative, list.key());
        }
    }
    for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
        const QString folder = list.key().mid(4);
        // Headers and forms may be absent from a list, so only .cpp files are looked for. Folders
        // without a list are not walked.
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = root.relativeFilePath(it.next());
            if (!built.contains(relative))
                found << QStringLiteral("%1 is not built into %2").arg(relative, list.key());
        }
    }
    // Makes the order independent of how the directory is read, which the comparison with a fixed
    // report relies on.
    found.sort();
    return found;
}

bool writeText(const QString &path, const QByteArray &text)
{
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class TestLibrarySources : public QObject
{
    Q_OBJECT
private slots:
    void everyFileIsBuiltIntoItsOwnFolderLibrary()
    {
        const QString build = QDir(QStringLiteral(KUVO_TEST_ARTEFACTS "/..")).absolutePath();
        const LibrarySources lists = readLists(build + QStringLiteral("/librarysources"));
        QVERIFY2(lists.contains(QStringLiteral("kuvoscore")) &&
                     lists.contains(QStringLiteral("kuvomainwindow")),
                 "the build wrote no lists of the libraries' sources");
        // Guards against a list that exists but holds next to nothing, with which the check would
        // say little.
        QVERIFY(lists.value(QStringLiteral("kuvoscore")).size() > 100);
        const QStringList found = violations(QStringLiteral(KUVO_SOURCE_DIR "/src"), lists);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The check itself, on a small tree of two folders.
    void plantedFaultsAreFound_data()
    {
        QTest::addColumn<QStringList>("score");
        QTest::addColumn<QStringList>("playback");
        QTest::addColumn<QStringList>("report");
        // The last playback entry lies outside the tree and must pass without a report, as
        // generated files do.
        QTest::newRow("each in its own")
            << QStringList{"score/paper.cpp", "score/items/bar.cpp", "score/paper.h"}
            << QStringList{"playback/synth.cpp", "playback/note.h", "/elsewhere/moc.cpp"} << QStringList{};
        QTest::newRow("a header of a higher folder")
            << QStringList{"score/paper.cpp", "score/items/bar.cpp", "playback/note.h"}
            << QStringList{"playback/synth.cpp"} << QStringList{"playback/note.h is built into kuvoscore"};
        // The playback list is empty but still has its key, so its folder is walked and the
        // missing synth.cpp is found.
        QTest::newRow("a source moved to a lower library")
            << QStringList{"score/paper.cpp", "score/items/bar.cpp", "playback/synth.cpp"} << QStringList{}
            << QStringList{"playback/synth.cpp is built into kuvoscore",
                           "playback/synth.cpp is not built into kuvoplayback"};
        QTest::newRow("a source left out")
            << QStringList{"score/paper.cpp"} << QStringList{"playback/synth.cpp"}
            << QStringList{"score/items/bar.cpp is not built into kuvoscore"};
    }
    void plantedFaultsAreFound()
    {
        QFETCH(QStringList, score);
        QFETCH(QStringList, playback);
        QFETCH(QStringList, report);
        QTemporaryDir tree;
        // The tree is the same for every row and only the lists differ. The contents are never
        // read, so one newline will do.
        for (const char *file : {"score/paper.cpp", "score/paper.h", "score/items/bar.cpp",
                                 "playback/synth.cpp", "playback/note.h"})
            QVERIFY(writeText(tree.filePath(QString::fromLatin1(file)), "\n"));
        // Entries starting with a slash stay as they are; the others are placed in the temporary
        // tree, since the lists hold absolute paths.
        const auto absolute = [&tree](const QStringList &files) {
            QStringList out;
            for (const QString &file : files)
                out << (file.startsWith(QLatin1Char('/')) ? file : tree.filePath(file));
            return out;
        };
        const LibrarySources lists{{QStringLiteral("kuvoscore"), absolute(score)},
                                   {QStringLiteral("kuvoplayback"), absolute(playback)}};
        QCOMPARE(violations(tree.path(), lists), report);
    }
};

// The class is defined in a .cpp file, so its moc output has to be included here for the Q_OBJECT
// members to be defined.
KUVO_TEST_MAIN(TestLibrarySources)
#include "tst_librarysources.moc"
