/*
 * Feeds MusicXML text to NPaper's import, exports the resulting score to a file and checks what
 * comes back. Most tests import a fixture or a text built in place, compare the score with an
 * expected value or its dump, export it, then import the written file and compare again. Two tests
 * instead pass the exported file to the verovio toolkit through a node process and examine its
 * log, page count and MEI. Test functions named with a _data suffix fill the rows for the function
 * of the same name without it. The exports share one temporary directory, so a later export under
 * the same name goes over an earlier one.
 */
#include <QGraphicsScene>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "common/modeldump.h"
#include "common/recordingreporter.h"
#include "common/roundtripdump.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "fileformat/scorexml.h"
#include "interchange/kuvotomxml_class.h"
#include "interchange/musicxmlfile.h"
#include "interchange/mxmlconverter_class.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using namespace NObjects;

// MusicXML export: every score exported and read back by the program's own
// import gives the same model, outside readers accept what it writes, and
// a failed write never damages the file it would replace.
class TestMusicXmlExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Names are relative to the musicxml data directory, so rows reach its sibling directories
    // with "../" and the fuzz corpus with "../../fuzz/corpus/".
    static QString dataPath(const QString &name)
    {
        return QStringLiteral(KUVO_TEST_DATA "/musicxml/") + name;
    }

    // The score comes from text already in memory and is created without an owner, so the callers
    // hold it in a QScopedPointer. They check loadFailed before relying on the content, since the
    // constructor returns an object either way.
    static NPaper *importText(const QString &text)
    {
        return new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                          NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                          QStringLiteral("xml"));
    }

    // Reads fixtures and exported files alike. A failed read gives a null string and drops the
    // error text, so a missing file shows up in the check that follows, not here.
    static QString readText(const QString &path)
    {
        QString text, error;
        if (!MusicXmlFile::read(path, &text, &error))
            return QString();
        return text;
    }

    // Gives the full path of the written file, or an empty string when the export reports failure.
    // Callers test for the empty path and then print exportErrors, because the reason is kept in
    // the score's messages and not in the return value.
    QString exportTo(NPaper *paper, const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!paper->exportMusicXml(path, NPaper::InputPreviewXml))
            return QString();
        return path;
    }

    // Picks out the messages of the two export modules, so that whatever other modules have
    // recorded in the same snapshot does not clutter the failure text. One line per message:
    // module, type, idx_map and message, separated by spaces.
    static QStringList exportErrors(const NPaper *paper)
    {
        QStringList list;
        for (const MxmlMessage &m : paper->snapshot.messages)
            if (m.module == QLatin1String("kuvoTo3D") || m.module == QLatin1String("kuvoToMxml"))
                list << m.module + QLatin1Char(' ') + m.type + QLatin1Char(' ') + m.idx_map +
                            QLatin1Char(' ') + m.message;
        return list;
    }

    // What the verovio toolkit (npm, scripts/install-deps.sh) makes of a
    // file: whether it loaded, its pages, what it logged and its MEI.
    struct OutsideReading
    {
        // The defaults describe a file that did not load, so a reading that was never filled in
        // cannot pass the checks for loaded and for at least one page.
        bool loaded = false;
        int pages = 0;
        QString log;
        QString mei;
    };

    // Returns false when the tools are missing or the script fails, with the reason in error. A
    // true result says just that the script ran to its end: whether verovio accepted the file is
    // in reading->loaded and reading->log, which the callers check themselves.
    static bool readWithVerovio(const QString &path, OutsideReading *reading, QString *error)
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        const QString toolkit = QStringLiteral(KUVO_SOURCE_DIR "/third_party/node_modules/verovio");
        // Both parts are looked up first, so a machine without them fails with a message that
        // names the install script instead of an unclear process error.
        if (node.isEmpty() || !QFileInfo::exists(toolkit)) {
            *error = QStringLiteral("node and the verovio toolkit are needed (scripts/install-deps.sh)");
            return false;
        }
        QProcess process;
        process.start(node,
                      {QStringLiteral(KUVO_SOURCE_DIR "/tests/interchange/verovioread.js"), toolkit, path});
        // The limit is in milliseconds, three minutes for one file. A non-zero exit code also
        // counts as failure, and what the script wrote to standard error becomes the message.
        if (!process.waitForFinished(180000) || process.exitCode() != 0) {
            *error = QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        // The script answers with one JSON object on standard output. Text that is not JSON gives
        // an empty object, and a missing key its default, so such an answer reads as not loaded,
        // with no pages and an empty log. An empty log therefore means something only together
        // with another check.
        const QJsonObject result = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        reading->loaded = result.value(QStringLiteral("loaded")).toBool();
        reading->pages = result.value(QStringLiteral("pages")).toInt();
        // Trimmed, so that a log of nothing but line breaks counts as empty in the callers'
        // isEmpty checks.
        reading->log = result.value(QStringLiteral("log")).toString().trimmed();
        reading->mei = result.value(QStringLiteral("mei")).toString();
        return true;
    }

    // Counts matches that do not overlap. The iterator moves on in the loop's step, so the body
    // has nothing to do but count.
    static int count(const QString &text, const QString &pattern)
    {
        int found = 0;
        for (QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text); it.hasNext();
             it.next())
            ++found;
        return found;
    }

private slots:
    // QtTest skips the remaining test functions when initTestCase fails, so none of them runs
    // without a directory to export into.
    void initTestCase() { QVERIFY(dir.isValid()); }
    // Runs before each data row too, so what the shared reporter recorded in one row does not
    // carry over into the next.
    void init() { RecordingReporter::instance()->clear(); }

    void importedFixturesSurviveARoundTrip_data()
    {
        QTest::addColumn<QString>("file");
        // A western part beside a makam part whose key no built-in makam
        // has, and keys changing from western to makam and back, keep every
        // key and accidental; a dotted rest alone in its bar (a note whose
        // pitch cannot be read) stays a dotted rest; parts written in another
        // order than the part list's keep the score's own symbols in order;
        // counts of commas near the quarter-tone grid or beyond reach read
        // back as they were first read; texts on one chord keep their order.
        for (const char *name : {"directions.xml",
                                 "chords.xml",
                                 "tuplets.xml",
                                 "positions.xml",
                                 "makam.xml",
                                 "pieces.xml",
                                 "tuningcomment.xml",
                                 "other/musescore-directions.xml",
                                 "other/lilypond-midi.xml",
                                 "../musicxml-makam/features.xml",
                                 "../musicxml-makam/westernandmakam.xml",
                                 "../musicxml-makam/westerntomakam.xml",
                                 "../musicxml-makam/partsoutoforder.xml",
                                 "../musicxml-makam/countsbeyondreach.xml",
                                 "../musicxml-pages/hicaz.musicxml",
                                 "../musicxml-pages/huzzam.musicxml",
                                 "../musicxml-pages/kurdilihicazkar.musicxml",
                                 "../musicxml-pages/saba.musicxml",
                                 "../musicxml-pages/segah.musicxml",
                                 "../musicxml-pages/ussak.musicxml",
                                 "../musicxml-pages/western.musicxml",
                                 "../musicxml-pages/zencir.musicxml",
                                 "../musicxml-pages/hafif.musicxml",
                                 "../musicxml-pages/nimsakil.musicxml",
                                 "../musicxml-pages/sarki.musicxml",
                                 "../musicxml-pages/sehnaz-words.musicxml",
                                 "../musicxml-roundtrip/nikriz--sirto--aksak.xml",
                                 "../musicxml-roundtrip/nikriz--sirto--devrituran.xml",
                                 "../musicxml-roundtrip/gerdaniye--turku--nimsofyan.xml",
                                 "../musicxml-roundtrip/hicaz--sarki--curcuna.xml",
                                 "../../fuzz/corpus/musicxmlroundtrip/dotted-rest-alone.xml",
                                 "../../fuzz/corpus/musicxmlroundtrip/measure-repeat.xml",
                                 "../../fuzz/corpus/musicxmlroundtrip/marks-placed-above.xml"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Import, export, import again: the two imports give the same model.
    void importedFixturesSurviveARoundTrip()
    {
        QFETCH(QString, file);
        QScopedPointer<NPaper> first(importText(readText(dataPath(file))));
        QVERIFY(!first->loadFailed);
        // Just the base name is kept, since the fixture paths climb out of the data directory:
        // "../musicxml-pages/hicaz.musicxml" is written as "hicaz.xml" directly in the temporary
        // directory. Two fixtures with the same base name would share that file.
        const QString path = exportTo(first.data(), QFileInfo(file).baseName() + QStringLiteral(".xml"));
        QVERIFY2(!path.isEmpty(), qPrintable(exportErrors(first.data()).join(QLatin1Char('\n'))));
        QScopedPointer<NPaper> second(importText(readText(path)));
        QVERIFY(!second->loadFailed);
        // Both dumps go through the same comparable step before they are compared, so neither side
        // is favoured. An empty difference is the pass; otherwise its text becomes the failure
        // message.
        const QString difference =
            ModelDump::compare(RoundTripDump::comparable(ModelDump::dump(first.data())),
                               RoundTripDump::comparable(ModelDump::dump(second.data())));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A bar that repeats the bar before it, and marks above the staff at
    // both places, come back from the export as they were read: the
    // measure repeat starts and stops where the count does, a mark written
    // above stays at the place next to the staff, one written without
    // placement at the outer place.
    void barRepeatsAndMarksAboveComeBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("model");       // per bar "r<repeats>", per chord its marks' places
        QTest::addColumn<QStringList>("written"); // what the export must hold
        // Four bars: the first has two chords without marks, the next two repeat and hold no
        // chords, the last has one chord. Though two bars repeat, the start element is expected
        // once, because it opens the whole stretch.
        QTest::newRow("measure repeat")
            << QStringLiteral("measure-repeat.xml") << QStringLiteral("r0 - - | r1 | r1 | r0 -")
            << QStringList{QStringLiteral("<measure-repeat type=\"start\">1</measure-repeat>"),
                           QStringLiteral("<measure-repeat type=\"stop\">")};
        // One bar of four chords with one mark each. The trailing "-" in a place's name tells the
        // two places on the same side apart: the accent with placement="above" is "above-", the
        // tenuto without placement is plain "above".
        QTest::newRow("marks above") << QStringLiteral("marks-placed-above.xml")
                                     << QStringLiteral(
                                            "r0 above-:accent above:tenuto above-:mordent below-:staccato")
                                     << QStringList{QStringLiteral("<accent placement=\"above\"/>"),
                                                    QStringLiteral("<tenuto/>"),
                                                    QStringLiteral("<mordent placement=\"above\"/>"),
                                                    QStringLiteral("<staccato placement=\"below\"/>")};
    }

    void barRepeatsAndMarksAboveComeBack()
    {
        QFETCH(QString, file);
        QFETCH(QString, model);
        QFETCH(QStringList, written);
        // Turns a score into the notation of the model column, for instance "r0 - -" for a bar
        // that repeats nothing and has two unmarked chords. It looks at the first bar of each line
        // slot and the first voice in it, so other staves and voices are not covered by this test.
        const auto describe = [](NPaper *paper) {
            QStringList bars;
            for (NLine *line : qAsConst(paper->lines))
                for (NLineSlot *column : qAsConst(line->lineSlots)) {
                    NBar *bar = column->bars.first();
                    QStringList items{QStringLiteral("r%1").arg(bar->repeats)};
                    for (NBarSlot *chord : bar->voices.first()) {
                        QStringList marks;
                        // The four places are walked in index order, which fixes the order in
                        // which several marks on one chord are listed.
                        for (int location = 0; location < 4; ++location)
                            for (const NSymbol *symbol : chord->articulations[location])
                                marks << ScoreXml::symbolLocationToString(location) + QLatin1Char(':') +
                                             ScoreXml::symbolTypeToString(symbol->symbolType);
                        items << (marks.isEmpty() ? QStringLiteral("-") : marks.join(QLatin1Char(',')));
                    }
                    bars << items.join(QLatin1Char(' '));
                }
            return bars.join(QStringLiteral(" | "));
        };
        QScopedPointer<NPaper> first(
            importText(readText(dataPath(QStringLiteral("../../fuzz/corpus/musicxmlroundtrip/") + file))));
        QVERIFY(!first->loadFailed);
        // Checked before the export, so that a fixture read wrongly fails here and is not taken
        // for a mistake of the export.
        QCOMPARE(describe(first.data()), model);
        const QString path = exportTo(first.data(), file);
        QVERIFY2(!path.isEmpty(), qPrintable(exportErrors(first.data()).join(QLatin1Char('\n'))));
        const QString text = readText(path);
        // Exactly one occurrence is asked for, so a mark that is lost and one that is written
        // twice both fail. The complete element is matched: "<tenuto/>" would not be found if the
        // export added a placement to it.
        for (const QString &part : written)
            QVERIFY2(text.count(part) == 1, qPrintable(part + QLatin1Char('\n') + text));
        QScopedPointer<NPaper> second(importText(text));
        QVERIFY(!second->loadFailed);
        QCOMPARE(describe(second.data()), model);
    }

    // The page set-up and a text's place go out as the numbers the score
    // holds and read back as the same numbers, however many digits they
    // take: the file written from the import reads back to the same score,
    // and its export writes the same file again.
    void placesReadBackExactly_data()
    {
        // The numbers are kept as strings so that the same digits go into the XML and, through
        // toFloat, into the expected values.
        QTest::addColumn<QString>("pageWidth");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::newRow("six digits") << "1291.95"
                                    << "54.375"
                                    << "29.51"
                                    << "-3";
        // These need more than six significant digits. Cut to six, 56.69291 would become 56.6929,
        // which is a different float, and the comparison after the second import would fail.
        QTest::newRow("seven and more") << "1037.966"
                                        << "56.69291"
                                        << "6.512345"
                                        << "-5.742574";
        // The extremes of size: 123456.7 would lose its fraction at six digits, and the y value is
        // given with an exponent, as toFloat also reads it.
        QTest::newRow("small and large") << "123456.7"
                                         << "0.1"
                                         << "-0.000123456"
                                         << "1e-07";
    }

    void placesReadBackExactly()
    {
        QFETCH(QString, pageWidth);
        QFETCH(QString, margin);
        QFETCH(QString, x);
        QFETCH(QString, y);
        // The margin fills the four margin elements, of which the left and the top one are
        // compared later. The bar holds a single whole-bar rest, so the words are the one item
        // with a place of its own.
        const QString text =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><defaults>"
                "<page-layout><page-height>1683.36</page-height><page-width>%1</page-width>"
                "<page-margins type=\"both\"><left-margin>%2</left-margin><right-margin>%2</right-margin>"
                "<top-margin>%2</top-margin><bottom-margin>%2</bottom-margin></page-margins></page-layout>"
                "</defaults><part-list><score-part "
                "id=\"P1\"><part-name>A</part-name></score-part></part-list>"
                "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><time>"
                "<beats>4</beats><beat-type>4</beat-type></time></attributes><direction><direction-type>"
                "<words default-x=\"%3\" default-y=\"%4\">Zemin</words></direction-type></direction>"
                "<note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note></measure>"
                "</part></score-partwise>")
                .arg(pageWidth, margin, x, y);
        // Gives page width, left margin and top margin, then x and y of the text "Zemin". If the
        // text is lost the list has three numbers instead of five, and if it is doubled seven, so
        // both fail the comparison as well.
        const auto place = [](NPaper *paper) {
            QVector<float> numbers{paper->pageWidth, paper->leftMargin, paper->topMargin};
            for (const NSyllable *item : qAsConst(paper->freeTexts))
                if (item->toPlainText() == QLatin1String("Zemin"))
                    numbers << float(item->pos().x()) << float(item->pos().y());
            return numbers;
        };
        QScopedPointer<NPaper> first(importText(text));
        QVERIFY(!first->loadFailed);
        // Expected values in the order in which place lists them, with the margin twice. They are
        // floats because the positions are cast to float there.
        const QVector<float> read{pageWidth.toFloat(), margin.toFloat(), margin.toFloat(), x.toFloat(),
                                  y.toFloat()};
        QCOMPARE(place(first.data()), read);
        const QString path = exportTo(first.data(), QStringLiteral("places.xml"));
        QVERIFY2(!path.isEmpty(), qPrintable(exportErrors(first.data()).join(QLatin1Char('\n'))));
        const QString written = readText(path);
        QScopedPointer<NPaper> second(importText(written));
        QVERIFY(!second->loadFailed);
        QCOMPARE(place(second.data()), read);
        const QString again = exportTo(second.data(), QStringLiteral("places-again.xml"));
        QVERIFY(!again.isEmpty());
        // Compares the whole text of both files, so anything that differs between two exports of
        // the same score fails the row, not just the page and text numbers.
        QCOMPARE(readText(again), written);
    }

    // A word sung across notes comes in as syllables that end in "-" up to
    // its last one, and goes out as the syllabic of each lyric: read back,
    // the syllables are what they were.
    void wordsAcrossNotesKeepTheirHyphens_data()
    {
        QTest::addColumn<QStringList>("written"); // syllabic:text per note, "" for a note without
        QTest::addColumn<QStringList>("inScore");
        QTest::addColumn<QStringList>("exported"); // syllabic:text per lyric
        QTest::newRow("a word over three notes")
            << QStringList{"begin:Mâ", "middle:tem", "end:ze", "single:de"}
            << QStringList{"Mâ-", "tem-", "ze", "de"}
            << QStringList{"begin:Mâ", "middle:tem", "end:ze", "single:de"};
        // The empty entries are notes without a lyric. They keep their position in the score's
        // list but are absent from the exported one, which lists lyrics and not notes. The word
        // must stay open across them, so the last syllable is still "end".
        QTest::newRow("notes without a syllable inside a word")
            << QStringList{"begin:gön", "", "", "end:lüm"} << QStringList{"gön-", "", "", "lüm"}
            << QStringList{"begin:gön", "end:lüm"};
        // Nothing before the colon means that no syllabic element is written. Such syllables come
        // in as whole words and go out as "single".
        QTest::newRow("a file without syllabic") << QStringList{":ey", ":gül"} << QStringList{"ey", "gül"}
                                                 << QStringList{"single:ey", "single:gül"};
        // The text already ends in a hyphen and is also marked "begin". The score must hold one
        // hyphen, not two, and the export takes it off the text again, because the syllabic
        // carries it.
        QTest::newRow("a syllable that writes its hyphen")
            << QStringList{"begin:yâ-", "end:re"} << QStringList{"yâ-", "re"}
            << QStringList{"begin:yâ", "end:re"};
        // The middle note has two texts in one lyric. They come in as one syllable, "de ey-",
        // joined by a space and with the hyphen that the last part's "begin" asks for. On export
        // it follows an open "ser-" and is itself open, so it becomes "middle" with the text "de
        // ey".
        QTest::newRow("a word that ends where the next begins, by elision")
            << QStringList{"begin:ser", "end:de|begin:ey", "end:le"} << QStringList{"ser-", "de ey-", "le"}
            << QStringList{"begin:ser", "middle:de ey", "end:le"};
        // A hyphen with nothing before it is the text itself and does not open a word: it stays
        // "-", and the "a" after it goes out as "single" and not as "end".
        QTest::newRow("a hyphen alone is a syllable")
            << QStringList{"single:-", "single:a"} << QStringList{"-", "a"}
            << QStringList{"single:-", "single:a"};
    }

    void wordsAcrossNotesKeepTheirHyphens()
    {
        QFETCH(QStringList, written);
        QFETCH(QStringList, inScore);
        QFETCH(QStringList, exported);
        QString notes;
        for (const QString &note : qAsConst(written)) {
            QString lyric;
            // Splits one note's entry into the texts of its lyric. Empty parts are skipped, so an
            // entry of "" runs the loop zero times and the note is written without a lyric
            // element.
            for (const QString &part : note.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                const QString syllabic = part.section(QLatin1Char(':'), 0, 0);
                if (!lyric.isEmpty())
                    lyric += QStringLiteral("<elision/>");
                if (!syllabic.isEmpty())
                    lyric += QStringLiteral("<syllabic>%1</syllabic>").arg(syllabic);
                // Takes everything after the first colon, so a text could hold a colon itself.
                lyric += QStringLiteral("<text>%1</text>").arg(part.section(QLatin1Char(':'), 1));
            }
            notes +=
                QStringLiteral("<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration>"
                               "<voice>1</voice><type>quarter</type>%1</note>")
                    .arg(lyric.isEmpty()
                             ? QString()
                             : QStringLiteral("<lyric number=\"1\">") + lyric + QStringLiteral("</lyric>"));
        }
        // The number of beats equals the number of quarter notes, so the notes fill exactly one
        // bar: four notes give 4/4, two give 2/4. The reading below depends on this, as it looks
        // at the first bar alone.
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                           "<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part>"
                           "</part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                           "<divisions>1</divisions><time><beats>%1</beats><beat-type>4</beat-type>"
                           "</time></attributes>%2</measure></part></score-partwise>")
                .arg(written.size())
                .arg(notes);
        // One entry per chord, with an empty string where there is no syllable, so the list lines
        // up with the notes that were written.
        const auto syllablesOf = [](NPaper *paper) {
            QStringList texts;
            for (const NBarSlot *chord :
                 paper->lines.first()->lineSlots.first()->bars.first()->voices.first())
                texts << (chord->syllables.isEmpty() ? QString() : chord->syllables.first()->toPlainText());
            return texts;
        };
        QScopedPointer<NPaper> first(importText(text));
        QVERIFY(!first->loadFailed);
        QCOMPARE(syllablesOf(first.data()), inScore);

        const QString path = exportTo(first.data(), QStringLiteral("words.xml"));
        QVERIFY2(!path.isEmpty(), qPrintable(exportErrors(first.data()).join(QLatin1Char('\n'))));
        QStringList lyrics;
        QXmlStreamReader reader(readText(path));
        // Kept outside the loop because the syllabic is an element of its own that comes before
        // its text. It holds the last one seen, so pairing the two relies on the export writing a
        // syllabic for each lyric text.
        QString syllabic;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("syllabic"))
                syllabic = reader.readElementText();
            else if (reader.name() == QLatin1String("text")) // only lyrics have one
                lyrics << syllabic + QLatin1Char(':') + reader.readElementText();
        }
        // The loop also ends when the reader meets malformed XML, so this check tells a file read
        // to its end from one that broke off early.
        QVERIFY(!reader.hasError());
        QCOMPARE(lyrics, exported);

        QScopedPointer<NPaper> second(importText(readText(path)));
        // The exported file must give the score's own syllables again, hyphens included, even
        // where the written lyrics differ from the source, as in the elision row.
        QCOMPARE(syllablesOf(second.data()), inScore);
    }

    // The verovio toolkit reads every exported score without a warning or
    // an error, and engraves it.
    void outsideReaderReadsTheExport_data()
    {
        QTest::addColumn<QString>("file"); // empty: a generated score
        for (const char *name :
             {"directions.xml", "chords.xml", "tuplets.xml", "positions.xml", "makam.xml", "pieces.xml",
              "tuningcomment.xml", "other/musescore-directions.xml", "other/lilypond-midi.xml"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("makam features") << QStringLiteral("../musicxml-makam/features.xml");
        QTest::newRow("generated") << QString();
    }

    void outsideReaderReadsTheExport()
    {
        QFETCH(QString, file);
        QScopedPointer<NPaper> paper;
        if (file.isEmpty()) {
            // The generated score has two staves of 24 bars with spanners and a second voice
            // switched on, so this row does not depend on a fixture.
            ScoreGenerator::Options options;
            options.bars = 24;
            options.staves = 2;
            options.spanners = true;
            options.secondVoice = true;
            paper.reset(ScoreGenerator::generate(options));
        } else {
            paper.reset(importText(readText(dataPath(file))));
        }
        QVERIFY(!paper->loadFailed);
        // Makes a file name from the row's name: each run of characters outside a to z becomes one
        // hyphen, so "other/musescore-directions.xml" is kept as
        // "export-other-musescore-directions-xml.xml".
        const QString name = QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
        // Kept among the artefacts, for a person to open elsewhere.
        const QString path = TestArtefacts::path(QStringLiteral("export-") + name + QStringLiteral(".xml"));
        QVERIFY2(paper->exportMusicXml(path, NPaper::InputPreviewXml),
                 qPrintable(exportErrors(paper.data()).join(QLatin1Char('\n'))));
        OutsideReading reading;
        QString error;
        QVERIFY2(readWithVerovio(path, &reading, &error), qPrintable(error));
        // Loading and page count are checked before the log, because an empty log alone would also
        // result from an answer without any content.
        QVERIFY(reading.loaded);
        QVERIFY(reading.pages >= 1);
        QVERIFY2(reading.log.isEmpty(), qPrintable(reading.log));
    }

    // A makam score keeps what a musician reads in it when another program
    // opens the export: the koma, bakiye and mücennep accidentals as their
    // words with their alterations in semitones, the lyrics, ties, slurs,
    // the triplet, the repeat with its two endings and the second voice.
    void outsideReaderSeesTheMakamScore()
    {
        QScopedPointer<NPaper> paper(
            importText(readText(dataPath(QStringLiteral("../musicxml-makam/features.xml")))));
        QVERIFY(!paper->loadFailed);
        const QString path = exportTo(paper.data(), QStringLiteral("makam-features.xml"));
        QVERIFY(!path.isEmpty());
        const QString text = readText(path);
        OutsideReading reading;
        QString error;
        QVERIFY2(readWithVerovio(path, &reading, &error), qPrintable(error));
        QVERIFY2(reading.log.isEmpty(), qPrintable(reading.log));
        // Written before the counts below, so that the MEI is there to look at when one of them
        // fails.
        QFile mei(TestArtefacts::path(QStringLiteral("makam-features.mei")));
        QVERIFY(mei.open(QIODevice::WriteOnly));
        mei.write(reading.mei.toUtf8());
        // The numbers here and below belong to features.xml and have to change with it. The space
        // after the tag name keeps out elements whose names merely start the same way.
        QCOMPARE(count(reading.mei, QStringLiteral("<note ")), 17);
        // Accepts the tag with or without attributes, but not a longer element name that begins
        // with "syl".
        QCOMPARE(count(reading.mei, QStringLiteral("<syl[ >]")), 8);
        // "Gön-lüm" is one word to it.
        QCOMPARE(count(reading.mei, QStringLiteral("<syl[^>]*wordpos=\"i\"[^>]*>Gön<")), 1);
        QCOMPARE(count(reading.mei, QStringLiteral("<syl[^>]*wordpos=\"t\"[^>]*>lüm<")), 1);
        QCOMPARE(count(reading.mei, QStringLiteral("<tie ")), 1);
        QCOMPARE(count(reading.mei, QStringLiteral("<slur ")), 1);
        QCOMPARE(count(reading.mei, QStringLiteral("<tuplet ")), 1);
        QCOMPARE(count(reading.mei, QStringLiteral("<ending ")), 2);
        // The [^>]* keeps the match inside one tag, so the number 2 must be the layer's own and
        // not that of an element further on.
        QCOMPARE(count(reading.mei, QStringLiteral("<layer [^>]*n=\"2\"")), 3);
        QVERIFY(reading.mei.contains(QLatin1String("rptstart")));
        QVERIFY(reading.mei.contains(QLatin1String("rptend")));
    }
};

// The moc include after this line is needed because the class with Q_OBJECT is defined in this
// source file. Without it the meta-object, through which QtTest finds the private slots to run,
// would be undefined at link time.
KUVO_TEST_MAIN(TestMusicXmlExport)
#include "tst_musicxmlexport.moc"
