#include <QDirIterator>
#include <QGraphicsScene>
#include <QtTest>

#include "common/modeldump.h"
#include "common/referencefile.h"
#include "common/testmain.h"
#include "interchange/musicxmlfile.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// The fixture folders under tests/data whose every MusicXML file has its
// model dump in the folder's model/ subfolder, with the fewest files each
// must hold (a moved or emptied folder fails rather than passing empty).
struct FixtureFolder
{
    const char *name;
    int fewestFiles;
};

const FixtureFolder fixtureFolders[] = {
    {"musicxml", 8},
    {"musicxml-makam", 6},
    {"musicxml-opening", 5},
    {"musicxml-pages", 13},
};

const QString modelFolder = QStringLiteral("model");

QString folderPath(const QString &folder)
{
    return QStringLiteral(KUVO_TEST_DATA "/") + folder;
}

// The files of the folder and its subfolders that hold a name filter,
// relative to the folder, sorted; the dumps' own folder is left out.
QStringList filesUnder(const QString &folder, const QStringList &nameFilters)
{
    const QDir root(folderPath(folder));
    const QString dumps = root.filePath(modelFolder) + QLatin1Char('/');
    QStringList files;
    QDirIterator it(root.path(), nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(dumps))
            files << root.relativeFilePath(path);
    }
    files.sort();
    return files;
}

QStringList scoreFiles(const QString &folder)
{
    return filesUnder(folder,
                      {QStringLiteral("*.xml"), QStringLiteral("*.mxl"), QStringLiteral("*.musicxml")});
}

// A score file's dump: model/<file>.txt in the file's fixture folder.
QString dumpPath(const QString &folder, const QString &file)
{
    return folder + QLatin1Char('/') + modelFolder + QLatin1Char('/') + file + QStringLiteral(".txt");
}

} // namespace

// Every MusicXML file of the fixture folders, imported as a score window
// imports it and laid out; its model dump must match the folder's
// model/<file>.txt, so a change of what an import builds shows as a diff.
class TestMusicXmlGolden : public QObject
{
    Q_OBJECT

private slots:
    void modelDump_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        for (const FixtureFolder &folder : fixtureFolders) {
            const QString name = QLatin1String(folder.name);
            const QStringList files = scoreFiles(name);
            QVERIFY2(files.size() >= folder.fewestFiles, folder.name);
            for (const QString &file : files)
                QTest::newRow(qPrintable(name + QLatin1Char('/') + file)) << name << file;
        }
    }

    void modelDump()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QString text, error;
        QVERIFY2(MusicXmlFile::read(folderPath(folder) + QLatin1Char('/') + file, &text, &error),
                 qPrintable(error));
        QGraphicsScene scene;
        auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                                 NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                                 QStringLiteral("xml"));
        scene.addItem(paper);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QString diff = ReferenceFile::compareWithReference(
            ModelDump::dump(paper), dumpPath(folder, file), QStringLiteral("this import"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A dump whose score file has gone or been renamed would be checked by
    // nothing: it goes with its file.
    void everyDumpHasItsFile()
    {
        for (const FixtureFolder &folder : fixtureFolders) {
            const QString name = QLatin1String(folder.name);
            const QStringList files = scoreFiles(name);
            const QDir dumps(folderPath(name) + QLatin1Char('/') + modelFolder);
            QDirIterator it(dumps.path(), {QStringLiteral("*.txt")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString dump = dumps.relativeFilePath(it.next());
                const QString file = dump.chopped(4);
                QVERIFY2(files.contains(file),
                         qPrintable(QStringLiteral("tests/data/%1 has no score file %2: "
                                                   "remove the dump or restore the file")
                                        .arg(dumpPath(name, file), file)));
            }
        }
    }
};

KUVO_TEST_MAIN(TestMusicXmlGolden)
#include "tst_musicxmlgolden.moc"
