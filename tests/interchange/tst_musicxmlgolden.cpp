#include <QDirIterator>
#include <QGraphicsScene>
#include <QtTest>

#include "common/modeldump.h"
#include "common/referencefile.h"
#include "common/testmain.h"
#include "interchange/musicxmlfile.h"
#include "score/npaper.h"

using namespace NObjects;

// Every MusicXML file of the test data, imported as a score window imports
// it and laid out; its model dump must match tests/data/musicxml/model/
// <file>.txt, so a change of what an import builds shows as a diff.
class TestMusicXmlGolden : public QObject
{
    Q_OBJECT

private slots:
    void modelDump_data()
    {
        QTest::addColumn<QString>("file");
        const QDir root(QStringLiteral(KUVO_TEST_DATA "/musicxml"));
        QStringList files;
        QDirIterator it(root.path(), {QStringLiteral("*.xml"), QStringLiteral("*.mxl")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << root.relativeFilePath(it.next());
        files.sort();
        QVERIFY(files.size() >= 8);
        for (const QString &file : qAsConst(files))
            QTest::newRow(qPrintable(file)) << file;
    }

    void modelDump()
    {
        QFETCH(QString, file);
        QString text, error;
        QVERIFY2(MusicXmlFile::read(QStringLiteral(KUVO_TEST_DATA "/musicxml/") + file, &text, &error),
                 qPrintable(error));
        QGraphicsScene scene;
        auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                                 NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                                 QStringLiteral("xml"));
        scene.addItem(paper);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QString diff = ReferenceFile::compareWithReference(
            ModelDump::dump(paper), QStringLiteral("musicxml/model/") + file + QStringLiteral(".txt"),
            QStringLiteral("this import"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

KUVO_TEST_MAIN(TestMusicXmlGolden)
#include "tst_musicxmlgolden.moc"
