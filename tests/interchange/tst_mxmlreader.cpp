/*
 * Runs MusicXML text through the import and checks the model, the snapshot, the messages and the
 * boxes shown. The golden test drives the reader and the converter separately through read(), so
 * that both results can be dumped, while the tests on small documents call importMusicXml and
 * inspect the snapshot it returns. Boxes are caught by the one shared RecordingReporter, which
 * init empties so that counts start from zero.
 */
#include <QtTest>

#include "common/referencefile.h"
#include "common/testmain.h"
#include "common/turkishinterface.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlconverter_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/mxmltokuvo_class.h"
#include "interchange/xmlflatten_class.h"
#include "musicxmlfixtures.h"
#include "mxmldump.h"

using namespace NObjects;

// The reader and the model-to-snapshot converter on the MusicXML fixture
// files, each compared with its golden dump (scripts/refresh-references.sh
// rewrites them; read the difference before committing it), and on small
// documents written here.
class TestMxmlReader : public QObject
{
    Q_OBJECT

    static QString fixture(const QString &folder, const QString &file)
    {
        // A file that cannot be opened gives a null string, which golden rejects before anything
        // is compared.
        QFile source(MusicXmlFixtures::path(folder) + QLatin1Char('/') + file);
        if (!source.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(source.readAll());
    }

    // A score file's dump: golden/<file without its suffix>.txt in its folder.
    static QString dumpName(const QString &file)
    {
        // Only the last suffix is dropped, so "a.b.xml" gives "a.b.txt". Two score files in one
        // folder therefore need names that differ in more than the suffix.
        return QFileInfo(file).completeBaseName() + QStringLiteral(".txt");
    }

    // The flattener has to feed the document to the reader before run is called for the model.
    // Both hold the same common object, which is declared first and so outlives them.
    static Model3D read(const QString &text)
    {
        mxmlCommon_class common;
        xmlFlatten_class flattener(text, &common);
        mxmlTo3D_class reader(Model3D(), &common);
        flattener.read(reader);
        return reader.run();
    }

private slots:
    // Qt Test calls init before every data row as well as every plain test.
    void init() { RecordingReporter::instance()->clear(); }

    // Every score file at the top of each fixture folder (the folders
    // below them hold other programs' files and the dumps).
    void golden_data()
    {
        // Without this check, an emptied fixture folder would just mean fewer rows and a passing
        // run.
        const QString tooFew = MusicXmlFixtures::addRows(false);
        QVERIFY2(tooFew.isEmpty(), qPrintable(tooFew + QStringLiteral(" holds too few score files")));
    }

    void golden()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        const QString text = fixture(folder, file);
        QVERIFY(!text.isEmpty());
        const Model3D model = read(text);
        mxmlCommon_class common;
        // The system name is given as fixed text, so it does not depend on the machine running the
        // test.
        mxmlToKuvo_class converter(model, &common, QStringLiteral("(Windows)"));
        // The model comes first and the snapshot second. A difference only in the second part
        // points to the converter, one in the first part to the reader.
        const QString dump = MxmlDump::model(model) + MxmlDump::snapshot(converter.run());

        const QString diff = ReferenceFile::compareWithReference(
            dump, folder + QStringLiteral("/golden/") + dumpName(file), QStringLiteral("this reading"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Reading a fixture must not put up any box.
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
    }

    // A dump goes with its score file.
    void everyDumpHasItsFile()
    {
        // Uses the same dumpName as golden, so the two agree on which dump belongs to which score
        // file. An empty result means no strays.
        const QString stray = MusicXmlFixtures::strayDumps(QStringLiteral("golden"), false, dumpName);
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
    }

    // An empty firstMessage means that the snapshot must hold no messages at all, as for the
    // timewise document, which is well-formed XML. The last row breaks off inside a part, and even
    // then nothing read so far may reach the snapshot.
    void documentWithoutPartsKeepsTheReasonAndShowsItOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstMessage");
        QTest::newRow("not xml") << QStringLiteral("not a score") << QStringLiteral("XML: ");
        QTest::newRow("timewise")
            << QStringLiteral(
                   "<score-timewise><measure number=\"1\"><part id=\"P1\"/></measure></score-timewise>")
            << QString();
        QTest::newRow("broken after a part")
            << QStringLiteral("<score-partwise>\n<part id=\"P1\"><measure number=\"1\">\n<note>")
            << QStringLiteral("XML: ");
    }

    void documentWithoutPartsKeepsTheReasonAndShowsItOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, firstMessage);
        mxmlConverter_class converter;
        const ScoreSnapshot snapshot = converter.importMusicXml(text);
        QVERIFY(snapshot.lines.isEmpty());
        QVERIFY(snapshot.staffGroups.isEmpty());
        const QList<MessageReporter::Message> boxes = RecordingReporter::instance()->messages;
        // A failed QCOMPARE leaves the function, so first() below is not reached with an empty
        // list.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("Could not open xml file. The file may not be valid."));
        if (firstMessage.isEmpty()) {
            QVERIFY(snapshot.messages.isEmpty());
        } else {
            QVERIFY(!snapshot.messages.isEmpty());
            QVERIFY(snapshot.messages.first().message.startsWith(firstMessage));
            QVERIFY(snapshot.messages.first().line > 0);
            // The detail is searched and not compared whole, because the type and the position
            // stand before the message, as in "Hata (1, 0): XML: ...".
            QVERIFY(boxes.first().detailedText.contains(snapshot.messages.first().message));
        }
    }

    // In Turkish every word of the messages and of the failure box is
    // Turkish, the XML reader's own and the type of each detail included.
    void messagesAreTranslated()
    {
        // Declared outside the block so that it outlasts the Turkish interface: the message must
        // still read Turkish afterwards, which shows that its words are fixed when it is made.
        ScoreSnapshot snapshot;
        {
            TurkishInterface turkish;
            QVERIFY(turkish.isLoaded());
            mxmlConverter_class converter;
            snapshot = converter.importMusicXml(
                QStringLiteral("<score-partwise><part-list><score-part id=\"P\"/></part-list><part "
                               "id=\"P\"><measure/></part>"
                               "</score-partwise>"));
            // The first document has a part and brings up no box; this one and the empty text
            // after it bring up one each, hence the two boxes below.
            converter.importMusicXml(QStringLiteral("<x/>"));
            converter.importMusicXml(QString(), QStringLiteral("bos.xml"));
        }
        QCOMPARE(snapshot.messages.first().message, QStringLiteral("Son nota bulunamadı!"));
        const QList<MessageReporter::Message> boxes = RecordingReporter::instance()->messages;
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first().text, QStringLiteral("xml dosyası açılamadı. Dosya geçersiz olabilir."));
        QCOMPARE(boxes.last().text, boxes.first().text);
        QCOMPARE(boxes.last().informativeText, QStringLiteral("Dosya: bos.xml\nBelgenin erken sonu."));
        // The whole detail is this one line, so messages from earlier imports with the same
        // converter do not carry over.
        QCOMPARE(boxes.last().detailedText, QStringLiteral("Hata (1, 0): XML: Belgenin erken sonu."));
    }

    // What every such file meets (an instrument the program lacks, a last
    // measure without notes, whose closing bar line closes the piece) is
    // listed but loses nothing; what the file holds and the import drops or
    // replaces is a loss: a measure gone from between others, directions
    // with no note to carry them, a replaced time signature.
    void fallbacksLoseNothing_data()
    {
        QTest::addColumn<QString>("lastMeasures");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("loss");
        QTest::addColumn<QString>("endLine");
        // With divisions of 1, the half note of duration 2 lasts two quarters and exactly fills a
        // 2/4 measure, so the measures with notes give no cause for loss themselves.
        const QString time = QStringLiteral("<time><beats>2</beats><beat-type>4</beat-type></time>");
        const QString notes =
            QStringLiteral("<note><pitch><step>G</step><octave>4</octave></pitch><duration>2"
                           "</duration><type>half</type></note>");
        QTest::newRow("empty last measure") << "<measure number=\"2\"/>" << time << false << "single";
        // The light-heavy bar line stands in measure 3, yet it is expected as the end line of the
        // first entry, since measures 2 and 3 have no notes.
        QTest::newRow("empty last measures closing the piece")
            << "<measure number=\"2\"/><measure number=\"3\"><barline location=\"right\"><bar-style>"
               "light-heavy</bar-style></barline></measure>"
            << time << false << "doublethick";
        QTest::newRow("empty measure between others")
            << "<measure number=\"2\"/><measure number=\"3\">" + notes + "</measure>" << time << true
            << "single";
        QTest::newRow("empty measure with a direction")
            << "<measure number=\"2\"><direction><direction-type><words>Fine</words></direction-type>"
               "</direction></measure>"
            << time << true << "single";
        QTest::newRow("empty measure opening a repeat")
            << "<measure number=\"2\"><barline location=\"left\"><repeat direction=\"forward\"/>"
               "</barline></measure>"
            << time << true << "single";
        // No measure is added here, so the loss can come only from the time signature, whose beats
        // element is empty.
        QTest::newRow("time signature replaced")
            << ""
            << "<time><beats/><beat-type>4</beat-type></time>" << true << "single";
    }

    void fallbacksLoseNothing()
    {
        QFETCH(QString, lastMeasures);
        QFETCH(QString, time);
        QFETCH(bool, loss);
        QFETCH(QString, endLine);
        mxmlConverter_class converter;
        // %1 takes the time signature and %2 the measures after the first. The arg call with two
        // values fills both in one pass, so text inserted for %1 is not searched for markers
        // again.
        const ScoreSnapshot snapshot = converter.importMusicXml(
            QStringLiteral(
                "<score-partwise><part-list><score-part id=\"P1\"><part-name/><score-instrument "
                "id=\"I1\"><instrument-name>Ses</instrument-name></score-instrument></score-part>"
                "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1"
                "</divisions>%1</attributes><note><pitch><step>A</step><octave>4</octave></pitch>"
                "<duration>2</duration><type>half</type></note></measure>%2</part></score-partwise>")
                .arg(time, lastMeasures));
        // Messages are expected in the rows without loss too, so a false below means that the
        // messages present were judged harmless, not that the list was empty.
        QVERIFY(!snapshot.messages.isEmpty());
        QCOMPARE(mxmlReportsLoss(snapshot.messages), loss);
        // value(0) gives a default entry when the list is empty, so a missing line fails the
        // comparison instead of stopping the program.
        QCOMPARE(snapshot.lines.value(0).value(0).endLine, endLine);
    }

    // A part without measures still counts as a part: the header is filled in and the part gives
    // one empty line, whereas a document without parts gives no lines at all.
    void partsWithoutNotesGiveTheHeader()
    {
        mxmlConverter_class converter;
        const ScoreSnapshot snapshot = converter.importMusicXml(
            QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"/></part-list><part "
                           "id=\"P1\"/></score-partwise>"));
        QCOMPARE(snapshot.format, QStringLiteral("Sorvanel ScoreXML"));
        QCOMPARE(snapshot.creator, QStringLiteral("Kuvo 3.3.3 (Windows)"));
        QCOMPARE(snapshot.generation, QStringLiteral("4"));
        QCOMPARE(snapshot.version, QStringLiteral("4"));
        QCOMPARE(snapshot.flow, QStringLiteral("western-traditional"));
        QCOMPARE(snapshot.lines.size(), 1);
        QVERIFY(snapshot.lines.first().isEmpty());
    }
};

KUVO_TEST_MAIN(TestMxmlReader)
#include "tst_mxmlreader.moc"
