/*
 * Checks how tunings and accidentals are written to their own documents and read back through an
 * open NPaper. Two helpers build the files as header, one record, footer and then pack(); the
 * tests unpack them and hand the text to readTuningDocument() or importAccidentalSymbols(). Both
 * readers return a list and report through ok and an error text. Other tests feed hand-written XML
 * to the same readers, some of it from generation-1 files, where the state of the open score must
 * not influence the result. The last test walks through the combined document of accidentals and
 * tunings.
 */
#include "common/testmain.h"

#include <QFile>
#include <QScopedPointer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"

using namespace NObjects;
namespace SC = SharedConstants;

namespace {

// Fills a record so that gaps and order show up in a comparison. Level -3 has neither a fraction
// nor a cents text, level 4 has only cents, and the key signature lists level 3 before level 0.
TuningRecord sampleTuning()
{
    TuningRecord tuning(QStringLiteral("Hüseyni"));
    tuning.description = QStringLiteral("on A");
    tuning.author = QStringLiteral("Ezgi");
    tuning.octave = 2.5f;
    // Removes whatever a new record starts with, so that the three levels below are the only ones.
    // The key map is cleared further down for the same reason.
    tuning.levels.clear();
    tuning.levels.insert(-3, 220.0f);
    tuning.levels.insert(0, 293.665f);
    tuning.levels.insert(4, 440.0f);
    tuning.fractionTexts.insert(0, QStringLiteral("4/3"));
    tuning.centsTexts.insert(0, QStringLiteral("498"));
    tuning.centsTexts.insert(4, QStringLiteral("1200"));
    tuning.keySignature = {LevelAccidental(3, QUuid(SC::accidentalKucukMucennepSharp)),
                           LevelAccidental(0, QUuid(SC::accidentalBakiyyeFlat))};
    tuning.keyMap.clear();
    // 0 and 127 are the lowest and highest MIDI keys. The null QUuid means a key without an
    // accidental, which has to survive the file as well.
    tuning.keyMap.insert(0, LevelAccidental(-3, QUuid()));
    tuning.keyMap.insert(127, LevelAccidental(4, QUuid(SC::accidentalBakiyyeFlat)));
    return tuning;
}

// What the tuning dialog's export writes.
QByteArray tuningFile(NPaper *paper, const TuningRecord &tuning)
{
    // Declared before the writer, which writes into it through a pointer, so the string outlives
    // the writer.
    QString text;
    QXmlStreamWriter writer(&text);
    ScoreXml::writeHeader(writer, false, 0);
    // With false the tuning's id is left out of the file; tuningFileRoundTrip() checks that.
    paper->writeTuning(tuning, writer, false);
    ScoreXml::writeFooter(writer);
    // Packing comes last, since writeFooter() still adds to the text.
    return ScoreContainer::pack(text);
}

// What the accidental dialog's export writes.
QByteArray accidentalFile(const AccidentalSymbol &symbol)
{
    QString text;
    QXmlStreamWriter writer(&text);
    ScoreXml::writeHeader(writer, false, 0);
    // The picture is written too: accidentalFileRoundTrip() expects the same SVG back.
    ScoreXml::writeForeignSymbol(symbol, writer, true);
    ScoreXml::writeFooter(writer);
    return ScoreContainer::pack(text);
}

// A frame with a valid name and octave, so the outcome depends on the elements put in for %1.
const char *const levelsOnly = "<tuning name=\"x\" octave=\"2\">%1</tuning>";

} // namespace

class TestTuningDocuments : public QObject
{
    Q_OBJECT

private slots:
    void tuningFileRoundTrip()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        const TuningRecord tuning = sampleTuning();
        // The readers take plain XML text, so the packed file has to be unpacked first.
        const QString text = ScoreContainer::unpack(tuningFile(paper.data(), tuning));
        // The file carries no id, so the reader has to give the tuning one of its own. That is why
        // the ids must differ below, while the other fields are equal.
        QVERIFY(!text.contains(tuning.id.toString()));
        QVERIFY(!text.contains(QStringLiteral("flow=")));

        bool ok = false;
        QString error;
        const QVector<TuningRecord> read = paper->readTuningDocument(text, &ok, &error);
        QVERIFY(ok);
        QCOMPARE(read.size(), 1);
        const TuningRecord &back = read.first();
        QVERIFY(back.id != tuning.id);
        QCOMPARE(back.name, tuning.name);
        QCOMPARE(back.description, tuning.description);
        QCOMPARE(back.author, tuning.author);
        QCOMPARE(back.octave, tuning.octave);
        // The maps compare their frequencies with ==, without tolerance. 293.665 has no exact
        // binary form, so the file must hold enough digits to give the same float again.
        QCOMPARE(back.levels, tuning.levels);
        QCOMPARE(back.fractionTexts, tuning.fractionTexts);
        QCOMPARE(back.centsTexts, tuning.centsTexts);
        // A list comparison, so the order of the signature must be kept: level 3 first, then level
        // 0.
        QCOMPARE(back.keySignature, tuning.keySignature);
        QCOMPARE(back.keyMap, tuning.keyMap);
        QVERIFY(!back.sortKey.isEmpty());
    }

    // The stand-alone reader starts clean whatever score is open: a
    // generation-1 score reads key signatures by step, a tuning file by id.
    void tuningImportDoesNotDependOnTheOpenScore()
    {
        // Here the key signature has a type, "+2", where the current files name an accidental by
        // its id.
        const QString generationOne =
            QStringLiteral("<score format=\"Sorvanel ScoreXML\" generation=\"1\" version=\"1\"><tuninglist>"
                           "<tuning id=\"a\" octave=\"2\"><level at=\"0\" value=\"440\"/><keysignature "
                           "type=\"+2\" level=\"1\"/>"
                           "</tuning></tuninglist></score>");
        // Loading this score leaves the paper with a generation-1 document open. The same paper
        // then reads a current file, and a generation remembered from the load would misread its
        // key signature.
        QScopedPointer<NPaper> old(ScoreFixture::readScore(generationOne, NPaper::InputScoreXml));
        QVERIFY(!old->loadFailed);
        bool ok = false;
        QString error;
        const QVector<TuningRecord> read = old->readTuningDocument(
            ScoreContainer::unpack(tuningFile(old.data(), sampleTuning())), &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        // The second call makes a fresh record, but its key signature is built from fixed ids, so
        // the two lists can be equal.
        QCOMPARE(read.first().keySignature, sampleTuning().keySignature);
    }

    // A generation-1 file numbers the accidentals of its key signatures;
    // what each number stands for is the file's, whatever table the open
    // score keeps.
    void generationOneKeySignatures_data()
    {
        QTest::addColumn<bool>("clearTable");
        QTest::newRow("open score's table cleared") << true;
        QTest::newRow("open score's table elsewhere") << false;
    }
    void generationOneKeySignatures()
    {
        QFETCH(bool, clearTable);
        // KUVO_TEST_DATA is joined to the path by the compiler and must be a string literal.
        QFile file(QStringLiteral(KUVO_TEST_DATA "/fileformat/generation1.kvxml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QScopedPointer<NPaper> paper(ScoreFixture::newScore(true, true, true));
        // Random ids take the place of the right ones. If the reader looked into the open score's
        // table, it would find a wrong accidental in one row and nothing in the other, and the
        // comparison with the expected id would fail.
        for (QUuid &id : paper->legacyAccidentalMap)
            id = QUuid::createUuid();
        if (clearTable)
            paper->legacyAccidentalMap.clear();
        bool ok = false;
        QString error;
        // This file is plain UTF-8 XML, so it goes to the reader without unpack().
        const QVector<TuningRecord> read =
            paper->readTuningDocument(QString::fromUtf8(file.readAll()), &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().keySignature,
                 QList<LevelAccidental>{LevelAccidental(2, QUuid(SC::accidentalKucukMucennepSharp))});
        // A later tuning file of this generation reads by id again.
        paper->readTuningDocument(ScoreContainer::unpack(tuningFile(paper.data(), sampleTuning())), &ok,
                                  &error);
        QVERIFY2(ok, qPrintable(error));
    }

    void tuningDocumentReadings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("count");

        auto tuning = [](const char *body) {
            return QString::fromLatin1(levelsOnly).arg(QLatin1String(body));
        };
        // Staves and bars are passed over and the strange format name is accepted; only the two
        // tunings count.
        QTest::newRow("a score's tunings, its header unchecked")
            << QStringLiteral("<score format=\"other\"><staves><staff/></staves><tuninglist>") +
                   tuning("<level at=\"0\" value=\"1\"/>") + tuning("<level at=\"1\" value=\"2\"/>") +
                   QStringLiteral("</tuninglist><bars><bar/></bars></score>")
            << QString() << 2;
        // A document without tunings is a success with an empty list, not an error.
        QTest::newRow("nothing to read") << QStringLiteral("<score/>") << QString() << 0;
        QTest::newRow("smallest frequency") << tuning("<level at=\"0\" value=\"0.001\"/>") << QString() << 1;
        QTest::newRow("negative frequency") << tuning("<level at=\"0\" value=\"-5\"/>")
                                            << QStringLiteral("XML: Invalid frequency value") << 0;
        // The octave ratio is required. A tuning without one gives the same message as a wrong
        // ratio.
        QTest::newRow("no octave") << QStringLiteral("<tuning><level at=\"0\" value=\"1\"/></tuning>")
                                   << QStringLiteral("XML: Invalid octave ratio") << 0;
        QTest::newRow("MIDI key -1")
            << tuning("<level at=\"0\" value=\"1\"/><keymap midikey=\"-1\" level=\"0\"/>")
            << QStringLiteral("XML: Invalid MIDI key") << 0;
        QTest::newRow("level outside a tuning") << QStringLiteral("<level at=\"0\" value=\"1\"/>")
                                                << QStringLiteral("XML: Misplaced level element") << 0;
        // This text comes from QXmlStreamReader itself and so lacks the "XML: " in front of the
        // reader's own messages.
        QTest::newRow("not XML") << QStringLiteral("<tuning") << QStringLiteral("Premature end of document.")
                                 << 0;
    }

    void tuningDocumentReadings()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(int, count);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        bool ok = false;
        QString message;
        const QVector<TuningRecord> read = paper->readTuningDocument(text, &ok, &message);
        // An empty error column means that the row has to succeed. In the failing rows the list
        // must come back empty as well.
        QCOMPARE(ok, error.isEmpty());
        QCOMPARE(message, error);
        QCOMPARE(read.size(), count);
    }

    void secondLevelOfOneStepWins()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        bool ok = false;
        QString error;
        const QVector<TuningRecord> read = paper->readTuningDocument(
            QString::fromLatin1(levelsOnly)
                .arg(QLatin1String("<level at=\"2\" value=\"300\"/><level at=\"2\" value=\"310\"/>")),
            &ok, &error);
        // Both levels have step 2, and the later 310 replaces 300 without an error.
        QCOMPARE(read.first().levels.value(2), 310.0f);
        QCOMPARE(read.first().keyMap, TuningRecord().keyMap); // no keymap: the default map
    }

    void accidentalFileRoundTrip()
    {
        AccidentalSymbol symbol;
        // 1 is the value of "accidental" in the symbol-for words.
        symbol.kind = 1;
        // The angle brackets, like those in the picture, must be escaped in the file and restored
        // on reading.
        symbol.name = QStringLiteral("Bakiye <flat>");
        symbol.svg =
            QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0L1 1\"/></svg>");
        symbol.scale = 0.75f;
        symbol.xOffset = -1.5f;
        symbol.yOffset = 2.25f;
        symbol.value = -90.5666f;
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        bool ok = false;
        QString error;
        const QVector<AccidentalSymbol> read =
            paper->importAccidentalSymbols(ScoreContainer::unpack(accidentalFile(symbol)), &ok, &error);
        QVERIFY(ok);
        QCOMPARE(read.size(), 1);
        const AccidentalSymbol &back = read.first();
        // Unlike a tuning, an accidental keeps its id through the file.
        QCOMPARE(back.id, symbol.id);
        QCOMPARE(back.kind, 1);
        QCOMPARE(back.name, symbol.name);
        QCOMPARE(back.svg, symbol.svg);
        QCOMPARE(back.scale, symbol.scale);
        QCOMPARE(back.xOffset, symbol.xOffset);
        QCOMPARE(back.yOffset, symbol.yOffset);
        // QCOMPARE allows a small relative difference between floats, so this value, which has no
        // exact binary form, need not match to the last bit.
        QCOMPARE(back.value, -90.5666f);
    }

    void accidentalImportTakesEveryAccidental()
    {
        // Identifiers are not compared on import; only accidentals count; a
        // picture that is not SVG is kept as it is.
        const QString symbol =
            QStringLiteral("<fsymbol id=\"{11111111-2222-3333-4444-555555555555}\" name=\"%1\" "
                           "symbol-for=\"%2\" scale=\"1\" "
                           "x-offset=\"0\" y-offset=\"0\" accidental-value=\"1\">not svg</fsymbol>");
        const QString text =
            QStringLiteral("<score>") + symbol.arg(QStringLiteral("a"), QStringLiteral("accidental")) +
            symbol.arg(QStringLiteral("b"), QStringLiteral("ACCIDENTAL")) + QStringLiteral("</score>");
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        bool ok = false;
        QString error;
        // Both symbols have the same id and both must be returned; the second also shows that the
        // kind is read without regard to case.
        const QVector<AccidentalSymbol> read = paper->importAccidentalSymbols(text, &ok, &error);
        QVERIFY(ok);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(1).svg, QByteArrayLiteral("not svg"));

        // ok is still true from the first import, so the reader has to clear it. A symbol of
        // unknown kind makes the whole import fail and is not skipped.
        const QVector<AccidentalSymbol> none = paper->importAccidentalSymbols(
            QStringLiteral("<score>") + symbol.arg(QStringLiteral("a"), QString()) +
                QStringLiteral("</score>"),
            &ok, &error);
        QVERIFY(!ok);
        QCOMPARE(error, QStringLiteral("XML: Invalid foreign symbol type"));
        QVERIFY(none.isEmpty());
    }

    // The document for the outside tuning program: every accidental without
    // its picture, then every tuning with its id, straight under the root.
    void pirulanDocument()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore(true, false, false));
        // Ensures at least one tuning in the document, whatever the new score brings along.
        paper->tunings.append(sampleTuning());
        const QString text = paper->accidentalsAndTuningsXml();
        QXmlStreamReader xml(text);
        QStringList children;
        // Counts the open elements: the root is at 1, the accidentals and tunings at 2. Deeper
        // elements, such as a tuning's levels, change the count but are not collected.
        int depth = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 1) {
                    QCOMPARE(xml.name().toString(), QStringLiteral("score"));
                    QVERIFY(!xml.attributes().hasAttribute(QStringLiteral("flow")));
                    QCOMPARE(xml.attributes().value(QStringLiteral("format")).toString(),
                             SC::scoreFormatName);
                } else if (depth == 2) {
                    children << xml.name().toString();
                    if (xml.name() == QLatin1String("fsymbol")) {
                        // readElementText() also consumes the closing tag, so the loop never sees
                        // an EndElement for this one and the depth has to go down by hand. Without
                        // that, the next sibling would count as depth 3 and be missed.
                        QVERIFY(xml.readElementText().isEmpty());
                        --depth;
                    } else {
                        QVERIFY(xml.attributes().hasAttribute(QStringLiteral("id")));
                    }
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        // atEnd() is also true after a parse error, so a broken document would end the loop
        // quietly without this check.
        QVERIFY(!xml.hasError());
        // The expected names are built from the paper's own lists, so both the number and the
        // order are checked: accidentals first, then tunings.
        QStringList expected;
        for (int i = 0; i < paper->accidentals.size(); ++i)
            expected << QStringLiteral("fsymbol");
        for (int i = 0; i < paper->tunings.size(); ++i)
            expected << QStringLiteral("tuning");
        QCOMPARE(children, expected);
        // An embedded picture could stand as markup or as escaped text, so both forms are looked
        // for.
        QVERIFY(!text.contains(QStringLiteral("<svg")) && !text.contains(QStringLiteral("&lt;svg")));
    }
};

KUVO_TEST_MAIN(TestTuningDocuments)
#include "tst_tuningdocuments.moc"
