#include "common/testmain.h"

#include <KZip>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <sys/resource.h>

#include "common/windowservices.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "interchange/musicxmlfile.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nline.h"
#include "score/npaper.h"

namespace {

// The sanitizers slow the readers several times over; the bounds hold for
// the sanitized build, a release build stays far below them.
constexpr qint64 timeBoundMs = 2000;
constexpr qint64 memoryBoundKb = 200 * 1024;

qint64 peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(KUVO_TEST_DATA "/fileformat/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The small score of the fixtures with `what` put before `before`.
QByteArray scoreWith(const QByteArray &before, const QByteArray &what)
{
    QByteArray text = fixture("score.kvxml");
    const int at = text.indexOf(before);
    return at < 0 ? QByteArray() : text.insert(at, what);
}

QByteArray repeated(const QByteArray &pattern, int times, const QByteArray &lead = QByteArray(),
                    const QByteArray &tail = QByteArray())
{
    QByteArray bytes = lead;
    bytes.reserve(lead.size() + pattern.size() * times + tail.size());
    for (int i = 0; i < times; ++i)
        bytes += QByteArray(pattern).replace("#", QByteArray::number(i));
    return bytes + tail;
}

QByteArray attributes(int count)
{
    return repeated(" a# =\"\"", count);
}

const QByteArray musicXmlHead = "<?xml version=\"1.0\"?><score-partwise><part-list>"
                                "<score-part id=\"P1\"><part-name>Ney</part-name></score-part></part-list>";
const QByteArray musicXmlNote = "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration>"
                                "<voice>1</voice><type>quarter</type></note>";

QByteArray musicXmlPart(const QByteArray &measureContent)
{
    return musicXmlHead +
           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
           "</attributes>" +
           measureContent + "</measure></part></score-partwise>";
}

// An ".mxl" archive of one score entry.
QByteArray mxl(const QByteArray &document)
{
    QBuffer buffer;
    KZip zip(&buffer);
    if (!zip.open(QIODevice::WriteOnly))
        return QByteArray();
    zip.setCompression(KZip::DeflateCompression);
    zip.writeFile(QStringLiteral("score.xml"), document);
    zip.close();
    return buffer.data();
}

// The bytes of each hostile file, made when its case runs, so that large
// ones are not all held at once.
QByteArray hostileBytes(const QByteArray &name)
{
    if (name == "slur before a damaged tuplet")
        return ScoreContainer::pack(QString::fromUtf8(
            scoreWith("<text>", "<slurs><slur staff-pos=\"auto\" startref=\"11\" endref=\"12\"/></slurs>"
                                "<tuplets><tuplet staff-pos=\"auto\" startref=\"11\" endref=\"12\" "
                                "divisor=\"0\" dividend=\"3\"/></tuplets>")));
    if (name == "empty lines")
        return ScoreContainer::pack(
            QString::fromUtf8(scoreWith("<bargroup", repeated("<line/>", 300))
                                  .replace("</bars>", repeated("<line/>", 300) + "</bars>")));
    if (name == "too many attributes")
        return ScoreContainer::pack(QString::fromUtf8(scoreWith("/>\n<title", attributes(100000))));
    if (name == "staves times bar groups") {
        QByteArray text = fixture("score.kvxml");
        text.replace("<staff id=\"s1\"/>", repeated("<staff id=\"s#\"/>", 500));
        text.replace("</line></bars>", repeated("<bargroup beatnumber=\"4\" beatvalue=\"4\" ending=\"0\" "
                                                "start-line=\"none\" end-line=\"single\"/>",
                                                2500) +
                                           "</line></bars>");
        return ScoreContainer::pack(QString::fromUtf8(text));
    }
    if (name == "too many staves")
        return ScoreContainer::pack(QString::fromUtf8(
            fixture("score.kvxml").replace("<staff id=\"s1\"/>", repeated("<staff id=\"s#\"/>", 1001))));
    if (name == "bytes after the data")
        return ScoreContainer::pack(QString::fromUtf8(fixture("score.kvxml"))) + "trailing";
    if (name == "no bars") {
        QByteArray text = fixture("score.kvxml");
        text.truncate(text.indexOf("<bars>"));
        return ScoreContainer::pack(QString::fromUtf8(text + "<bars/></score>"));
    }
    if (name == "no staves") {
        QByteArray text = fixture("score.kvxml");
        text.replace("<staffgroup id=\"g1\" group-line=\"none\"><staff id=\"s1\"/></staffgroup>", "");
        text.truncate(text.indexOf("<bars>"));
        return ScoreContainer::pack(QString::fromUtf8(text + "<bars/></score>"));
    }
    if (name == "many makam lines")
        return repeated("50\t\t\t\t\t\t\tMakam #\t\t\n", 100000, "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n");
    if (name == "exact duration beyond an int")
        return "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n7\tsol4\t1\t2147483647\t\t\t\t\t\t\n";
    if (name == "plain text notes beyond the limit")
        return repeated("C4\t1000\t4\n", 1001);
    if (name == "huge beam numbers")
        return musicXmlPart(
            QByteArray(musicXmlNote).replace("</type>", "</type><beam number=\"2147483647\">begin</beam>") +
            QByteArray(musicXmlNote).replace("</type>", "</type><beam number=\"-2147483647\">begin</beam>"));
    if (name == "many attributes in MusicXML")
        return musicXmlPart("<note" + attributes(100000) + "/>");
    if (name == "many parts")
        return repeated("<score-part id=\"P#\"/>", 5000, "<score-partwise><part-list>", "</part-list>") +
               repeated("<part id=\"P#\"><measure number=\"1\"/></part>", 5000) + "</score-partwise>";
    if (name == "deep nesting")
        return musicXmlHead + repeated("<a>", 100000) + "</score-partwise>";
    if (name == "staff numbers times measures")
        return musicXmlPart(
            repeated(QByteArray(musicXmlNote).replace("</type>", "</type><staff>#9</staff>"), 1200));
    if (name == "empty MusicXML")
        return QByteArray();
    if (name == "all-NUL MusicXML")
        return QByteArray(4096, '\0');
    if (name == "truncated MusicXML")
        return musicXmlPart(musicXmlNote + musicXmlNote).left(400);
    if (name == "archive of many elements")
        return mxl(repeated("<a/>", 50 * 1024 * 1024 / 4, "<score-partwise>", "</score-partwise>"));
    return QByteArray();
}

} // namespace

// Damaged and hostile files through the window's real open path: each
// gives a clear message or a bounded result, in bounded time and memory,
// and a file that cannot be read leaves the window the user came from.
class TestHostileFiles : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void openThroughTheWindow_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        const QString xmlErrors = QStringLiteral("because of errors in the file");
        const QString noMusicXml = QStringLiteral("Could not open xml file");
        QTest::newRow("slur before a damaged tuplet") << "kuvo" << false << "Invalid tuplet divisor";
        QTest::newRow("empty lines") << "kuvo" << true << QString();
        QTest::newRow("too many attributes") << "kuvo" << false << ReaderLimits::tooManyAttributes();
        QTest::newRow("staves times bar groups") << "kuvo" << false << ReaderLimits::tooManyBarsInAll();
        QTest::newRow("too many staves") << "kuvo" << false << ReaderLimits::tooManyStaves();
        QTest::newRow("bytes after the data") << "kuvo" << false << "decompression error";
        QTest::newRow("no bars") << "kuvo" << false << "It holds no staves or bars";
        QTest::newRow("no staves") << "kuvo" << false << "It holds no staves or bars";
        QTest::newRow("many makam lines") << "kvo" << false << ReaderLimits::tooManyTunings();
        QTest::newRow("exact duration beyond an int") << "kvo" << false << "Line 2 contains invalid data";
        QTest::newRow("plain text notes beyond the limit") << "stxt" << false << ReaderLimits::tooManyNotes();
        QTest::newRow("huge beam numbers") << "xml" << true << QString();
        QTest::newRow("many attributes in MusicXML") << "xml" << false << ReaderLimits::tooManyAttributes();
        QTest::newRow("many parts") << "xml" << false << ReaderLimits::tooManyStaves();
        QTest::newRow("deep nesting") << "xml" << false << ReaderLimits::tooDeep();
        QTest::newRow("staff numbers times measures") << "musicxml" << false << ReaderLimits::tooManyStaves();
        QTest::newRow("empty MusicXML") << "xml" << false << noMusicXml;
        QTest::newRow("all-NUL MusicXML") << "xml" << false << noMusicXml;
        QTest::newRow("truncated MusicXML") << "xml" << false << noMusicXml;
        QTest::newRow("archive of many elements") << "mxl" << false << ReaderLimits::tooManyElements();
    }

    void openThroughTheWindow()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> caller = SorvanelMain::openWindow(QString());
        caller->document->appendBar();
        const int barsBefore = caller->document->lines.first()->lineSlots.size();
        const QString path = services.folder.filePath(QStringLiteral("hostile.") + suffix);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = hostileBytes(QTest::currentDataTag());
            QVERIFY(!bytes.isEmpty() || QByteArray(QTest::currentDataTag()) == "empty MusicXML");
            file.write(bytes);
        }
        const qint64 memoryBefore = peakMemoryKb();
        QElapsedTimer timer;
        timer.start();
        QPointer<SorvanelMain> opened = SorvanelMain::openWindow(path);
        deleteScheduledWindows();
        const qint64 elapsed = timer.elapsed();
        const qint64 memory = peakMemoryKb() - memoryBefore;
        qInfo("%lld ms, %lld KB more at the peak", elapsed, memory);
        QVERIFY2(elapsed < timeBoundMs, qPrintable(QString::number(elapsed)));
        QVERIFY2(memory < memoryBoundKb, qPrintable(QString::number(memory)));

        QCOMPARE(!opened.isNull() && opened->document != nullptr, opens);
        const QString texts = reporter->texts().join(QLatin1Char('\n'));
        if (opens)
            QVERIFY2(texts.isEmpty(), qPrintable(texts));
        else
            QVERIFY2(!texts.isEmpty() && texts.contains(message), qPrintable(texts));
        // The window the user came from is as it was.
        QVERIFY(caller);
        QCOMPARE(caller->document->lines.first()->lineSlots.size(), barsBefore);
        caller->setWindowModified(false);
        if (opened)
            delete opened;
        delete caller;
    }

    // The readers of tuning and accidental files refuse the same shapes.
    void standAloneReadersRefuse()
    {
        const QString text = QStringLiteral("<tuning name=\"T\"") + QString::fromLatin1(attributes(20000)) +
                             QStringLiteral("/>");
        QScopedPointer<NObjects::NPaper> paper(
            new NObjects::NPaper(nullptr, 96, false, false, false, false, false, false, false, QString(), 0,
                                 0, QString(), QString(), QStringLiteral("t"), QStringLiteral("kuvo")));
        QElapsedTimer timer;
        timer.start();
        bool ok = true;
        QString error;
        QVERIFY(paper->readTuningDocument(text, &ok, &error).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(error, ReaderLimits::tooManyAttributes());
        ok = true;
        QVERIFY(paper->importAccidentalSymbols(text, &ok, &error).isEmpty());
        QVERIFY(!ok);
        QVERIFY(timer.elapsed() < timeBoundMs);
    }

    // An archive that unpacks beyond the limit is refused while it is
    // read, without first taking what its entry claims.
    void archiveBeyondTheUnpackedLimit()
    {
        const QByteArray archive =
            mxl(QByteArray(int(ReaderLimits::maxUnpackedBytes + 1024), ' ').insert(0, "<score-partwise/>"));
        QVERIFY(archive.size() < 1024 * 1024);
        const qint64 memoryBefore = peakMemoryKb();
        QByteArray document;
        QString error;
        QVERIFY(!MusicXmlFile::unpack(archive, &document, &error));
        QCOMPARE(error, ReaderLimits::unpacksTooLarge());
        QVERIFY(document.isEmpty());
        QVERIFY(peakMemoryKb() - memoryBefore < memoryBoundKb + ReaderLimits::maxUnpackedBytes / 1024);
    }

    void xmlShape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString many = QString::fromLatin1(attributes(ReaderLimits::maxAttributesPerElement + 1));
        const QString enough = QString::fromLatin1(attributes(ReaderLimits::maxAttributesPerElement));
        QTest::newRow("attributes at the limit") << "<a" + enough + "/>" << QString();
        QTest::newRow("attributes beyond") << "<a" + many + "/>" << ReaderLimits::tooManyAttributes();
        QTest::newRow("in a comment") << "<!--<a" + many + "/>--><b/>" << QString();
        QTest::newRow("in a CDATA section") << "<b><![CDATA[<a" + many + "/>]]></b>" << QString();
        QTest::newRow("quoted") << "<a b=\"" + many + "\"/>" << QString();
        QTest::newRow("depth at the limit")
            << QString::fromLatin1(repeated("<a>", ReaderLimits::maxElementDepth) +
                                   repeated("</a>", ReaderLimits::maxElementDepth))
            << QString();
        QTest::newRow("depth beyond")
            << QString::fromLatin1(repeated("<a>", ReaderLimits::maxElementDepth + 1))
            << ReaderLimits::tooDeep();
        QTest::newRow("siblings are no depth")
            << QString::fromLatin1(repeated("<a></a><b/>", 10 * ReaderLimits::maxElementDepth)) << QString();
    }

    void xmlShape()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QCOMPARE(ReaderLimits::checkXmlShape(text), refusal);
    }
};

KUVO_TEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
