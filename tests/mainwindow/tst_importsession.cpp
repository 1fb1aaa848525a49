/*
 * Takes one small MusicXML text along two routes and requires the same model at the end of both.
 * The data rows wrap the text as a zip archive and as UTF-16 bytes, and the test writes those
 * bytes to disk. The first route starts the program on that file, saves through its dialog with
 * key presses and reads the result after the program has ended. The second imports the same file
 * inside the test process. Both results pass through savedModel before ModelDump compares them, so
 * neither side skips the save format.
 */
#include "common/setuprequired.h"
#include "common/testmain.h"

#include <KZip>
#include <QDir>
#include <QTextCodec>

#include "common/kuvosession.h"
#include "common/modeldump.h"
#include "fileformat/scorecontainer.h"
#include "interchange/musicxmlfile.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// The %1 takes the encoding name, so each row declares the encoding its bytes are really in. With
// two divisions to the quarter, an eighth lasts 1: six eighths and a dotted quarter of 3 make 9,
// which fills the 2+2+2+3 over 8 bar, while the grace note carries no duration. The ş in the title
// lies outside ASCII, so a wrong decoding changes the text.
const QString hicaz = QString::fromUtf8(
    "<?xml version=\"1.0\" encoding=\"%1\"?>\n"
    "<score-partwise version=\"3.0\"><work><work-title>Hicaz Peşrev</work-title></work>\n"
    "<part-list><score-part id=\"P1\"><part-name>Ney</part-name></score-part></part-list>\n"
    "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><key>"
    "<key-step>B</key-step><key-alter>-4</key-alter><key-accidental>slash-flat</key-accidental>"
    "<key-step>F</key-step><key-alter>4</key-alter><key-accidental>sharp</key-accidental>"
    "<key-step>C</key-step><key-alter>4</key-alter><key-accidental>sharp</key-accidental></key>"
    "<time><beats>2+2+2+3</beats><beat-type>8</beat-type></time></attributes>\n"
    "<direction><direction-type><words>Usul: Aksak</words></direction-type></direction>\n"
    "<note><grace/><pitch><step>A</step><octave>4</octave></pitch></note>\n"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>\n"
    "<note><pitch><step>B</step><alter>-4</alter><octave>4</octave></pitch><duration>1</duration>"
    "<type>eighth</type></note>\n"
    "<note><pitch><step>C</step><alter>4</alter><octave>5</octave></pitch><duration>1</duration>"
    "<type>eighth</type></note>\n"
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type></note>\n"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type>"
    "<accidental>slash-flat</accidental></note>\n"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type></note>\n"
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>3</duration><type>quarter</type>"
    "<dot/></note>\n"
    "</measure></part></score-partwise>\n");

// The model of a score after a save and a read, as every window keeps it.
QString savedModel(const QString &text)
{
    // The names passed here are fixed, so the two sides cannot differ merely because their files
    // were called something else. The scoped pointer deletes the paper after the dump has been
    // returned as text.
    QScopedPointer<NPaper> paper(new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                            text, NPaper::InputScoreXml, 0, QString(), QString(),
                                            QStringLiteral("saved"), QStringLiteral("kuvo")));
    return ModelDump::dump(paper.data());
}

} // namespace

// The real program opens an ".mxl" archive and a UTF-16 MusicXML file from
// its command line, as its Open command does, into the same score the
// importer builds: the score it saves holds the importer's model.
class TestImportSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;

private slots:
    // Runs once before the first data row, so both rows start their program on the same display.
    void initTestCase() { KUVO_START_DISPLAY(display); }

    void opensAsTheImporterReads_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QBuffer buffer;
        {
            // The inner block ends the archive's life before the buffer is read. Closing writes
            // the zip's central directory, without which the bytes are no complete archive. The
            // full-path in container.xml has to match the name of the second entry, since that is
            // how an ".mxl" reader finds the score.
            KZip zip(&buffer);
            zip.open(QIODevice::WriteOnly);
            zip.writeFile(
                QStringLiteral("META-INF/container.xml"),
                "<container><rootfiles><rootfile full-path=\"hicaz.musicxml\"/></rootfiles></container>");
            zip.writeFile(QStringLiteral("hicaz.musicxml"), hicaz.arg(QStringLiteral("UTF-8")).toUtf8());
            zip.close();
        }
        QTest::newRow("mxl") << "hicaz.mxl" << buffer.data();
        QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
        // FF FE is the little-endian byte order mark, which has to stand ahead of the text for a
        // file that declares plain UTF-16.
        QTest::newRow("utf-16") << "hicaz16.musicxml"
                                << QByteArray("\xFF\xFE") +
                                       utf16->fromUnicode(hicaz.arg(QStringLiteral("UTF-16")));
    }

    void opensAsTheImporterReads()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        KuvoSession kuvo(*display);
        const QString path = kuvo.filePath(fileName);
        {
            // The file is closed at the end of this block, so all bytes are on disk before another
            // process opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        const QString saved = kuvo.filePath(QStringLiteral("saved.kuvo"));

        const QString base = QFileInfo(path).baseName();
        // The base name, "hicaz" or "hicaz16", anchors the title pattern, so a window that came up
        // without the score does not match.
        QVERIFY(kuvo.start({QStringLiteral("--en"), path},
                           QStringLiteral("^") + base + QStringLiteral(".* - Kuvo - ")));
        const QString window = kuvo.window;
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+shift+s")));
        const QString dialog = display->waitForWindow(QStringLiteral("Save Score"), 60000);
        QVERIFY2(!dialog.isEmpty(), "the Save As dialog did not show");
        // The dialog at rest, its name field in focus, before the keys.
        kuvo.settledPicture(dialog, QStringLiteral("import-save-as-%1.png").arg(base));
        // Selecting everything first lets the typed path replace the name the dialog proposes.
        // typeText names no window, so the text goes wherever the focus is.
        QVERIFY(display->sendKeys(dialog, QStringLiteral("ctrl+a")));
        QVERIFY(display->typeText(saved));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Return")));
        // Saved: the window takes the file's name and shows no change.
        QVERIFY2(!kuvo.waitForTitle(QStringLiteral("saved - Kuvo - 3.3.3"), 60000).isEmpty(),
                 qPrintable(QDir(kuvo.homePath()).entryList().join(QLatin1Char(' '))));
        QVERIFY2(QFileInfo::exists(saved), "the window saved nothing");
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+q")));
        // An empty string means a clean end. The saved file is read only after this.
        const QString fault = kuvo.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fromWindow = savedModel(QString::fromUtf8(ScoreContainer::inflate(file.readAll())));

        // The importer, with what the window does after it: beams by the
        // beat groups and texts moved out of collisions.
        QString text;
        QString error;
        QVERIFY2(MusicXmlFile::read(path, &text, &error), qPrintable(error));
        QGraphicsScene scene;
        // The scene takes ownership when the paper is added, so the paper is freed even when a
        // later check returns early.
        auto *paper =
            new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                       NPaper::InputMusicXml, 0, QString(), QString(), base, QFileInfo(path).suffix());
        scene.addItem(paper);
        paper->beamImportedScore();
        paper->resolveFloatCollisions();
        // Events posted by the two calls above are handled before toXml takes the state.
        QCoreApplication::processEvents();
        const QString fromImporter = savedModel(paper->toXml(&scene));
        // Guards the comparison below: two empty models would be equal and prove nothing.
        QVERIFY2(fromImporter.contains(QLatin1String("Hicaz")), qPrintable(fromImporter.left(2000)));
        const QString difference = ModelDump::compare(fromImporter, fromWindow);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

KUVO_TEST_MAIN(TestImportSession)
#include "tst_importsession.moc"
