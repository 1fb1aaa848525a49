#include <QGraphicsScene>
#include <QtTest>

#include "common/modeldump.h"
#include "common/referencefile.h"
#include "common/testmain.h"
#include "interchange/musicxmlfile.h"
#include "musicxmlfixtures.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// A score file's dump: model/<file>.txt in the file's fixture folder.
QString dumpName(const QString &file)
{
    return file + QStringLiteral(".txt");
}

QString dumpPath(const QString &folder, const QString &file)
{
    return folder + QStringLiteral("/model/") + dumpName(file);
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
        const QString tooFew = MusicXmlFixtures::addRows(true);
        QVERIFY2(tooFew.isEmpty(), qPrintable(tooFew + QStringLiteral(" holds too few score files")));
    }

    void modelDump()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QString text, error;
        QVERIFY2(MusicXmlFile::read(MusicXmlFixtures::path(folder) + QLatin1Char('/') + file, &text, &error),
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

    // A dump goes with its score file.
    void everyDumpHasItsFile()
    {
        const QString stray = MusicXmlFixtures::strayDumps(QStringLiteral("model"), true, dumpName);
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
    }
};

KUVO_TEST_MAIN(TestMusicXmlGolden)
#include "tst_musicxmlgolden.moc"
