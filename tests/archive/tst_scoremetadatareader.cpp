#include "common/testmain.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <utility>

#include "archive/scoremetadatareader.h"
#include "archive/scorexmlskim.h"
#include "common/recordfields.h"
#include "common/scoregenerator.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlorder.h"
#include "score/items/nbar.h"
#include "score/items/nsymbol.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"
#include "score/textlimit.h"

using namespace ScoreMetadataReader;
using NObjects::NPaper;
namespace SC = SharedConstants;

namespace {

const char *const accidentalA = "{11111111-1111-1111-1111-111111111111}";
const char *const accidentalB = "{22222222-2222-2222-2222-222222222222}";
const char *const accidentalC = "{33333333-3333-3333-3333-333333333333}";

// The values the score window requires of the elements below: the index
// marks damaged a file the window refuses for one.
#define TEXT_FONT "font=\"Georgia,-1,28,5,50,0,0,0,0,0\""
#define SYMBOL_VALUES "symbol-for=\"accidental\" x-offset=\"0\" y-offset=\"0\" accidental-value=\"0\""
#define BAR_LINES "start-line=\"none\" end-line=\"single\" ending=\"0\""
#define BAR_VALUES "ref=\"1\" clef-type=\"treble\" clef-level=\"2\" tuning=\"t1\""
#define CHORD_VALUES                                                                                         \
    "ref=\"11\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\" grace-before=\"no\" grace-slash=\"no\" "    \
    "tremolo=\"0\" breaks-beam=\"no\" beam-dir=\"auto\""

// A score with every header field the archive reads.
QString fullScore()
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\" "
               "flow=\"Turkish-Traditional\">\n"
               " <title " TEXT_FONT ">  Gül-i  Nâr \n\n\n second   line </title>\n"
               " <subtitle " TEXT_FONT ">Şarkı</subtitle><composer " TEXT_FONT ">Dede Efendi</composer>\n"
               " <lyricist " TEXT_FONT ">Yahya Kemal</lyricist><author>Kuvo</author>\n"
               " <description>one\n\ntwo</description><keywords>aşk</keywords>\n"
               " <maqam " TEXT_FONT ">Hicaz</maqam><usul " TEXT_FONT ">Aksak</usul><usul " TEXT_FONT
               "> Düyek </usul>\n"
               " <tuning name=\"Hicaz\" in-use=\"yes\" octave=\"2\"/><tuning name=\"Rast\" in-use=\"no\" "
               "octave=\"2\"/>\n"
               " <fsymbol name=\"Koma\" id=\"%1\" scale=\"1\" " SYMBOL_VALUES "/>"
               "<fsymbol name=\"Bakiye\" id=\"%2\" scale=\"1\" " SYMBOL_VALUES "/>\n"
               " <fsymbol name=\"Koma\" id=\"%3\" scale=\"1\" " SYMBOL_VALUES "/>"
               "<fsymbol name=\"Alpha\" id=\"%3\" scale=\"1\" " SYMBOL_VALUES "/>\n"
               " <staff timbre=\"Kanun\"/><staff timbre=\"Ney\"/>\n"
               " <bar " BAR_VALUES "><bargroup beatnumber=\"9\" beatvalue=\"8\" " BAR_LINES "/>"
               "<bargroup beatnumber=\"9\" beatvalue=\"8\" " BAR_LINES "/>\n"
               "  <bargroup beatnumber=\"0\" beatvalue=\"4\" " BAR_LINES "/>\n"
               "  <symbol type=\"segno\" location=\"left\"/>\n"
               "  <chord " CHORD_VALUES "><note level=\"0\" tied=\"no\" accidental=\"%1\"/>"
               "<note level=\"1\" tied=\"no\" accidental=\"%2\"/><note level=\"2\" tied=\"no\"/>"
               "<note level=\"3\" tied=\"no\" accidental=\"%3\"/>\n"
               "   <symbol type=\"staccato\" location=\"above\"/></chord>\n"
               "  <symbol type=\"coda\" location=\"right\"/></bar>\n"
               "</score>\n")
        .arg(QLatin1String(accidentalA), QLatin1String(accidentalB), QLatin1String(accidentalC));
}

// A score of the writer's shape around a tuning list's content, with fields
// before and after the list: what comes before it (the foreign symbols) and
// the notes of its one chord.
QString scoreAround(const QString &tuningList, const QString &before = QString(),
                    const QString &notes = QStringLiteral("<note level=\"0\" tied=\"no\" accidental=\"\"/>"))
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\" "
               "flow=\"western-traditional\"><title " TEXT_FONT ">T</title>\n%2"
               "<tuninglist>%1</tuninglist>\n"
               "<staves><staffgroup group-line=\"none\"><staff timbre=\"Ney\"/></staffgroup></staves>\n"
               "<bars><line><bargroup beatnumber=\"9\" beatvalue=\"8\" " BAR_LINES "><bar " BAR_VALUES
               "><voice id=\"0\"><chord " CHORD_VALUES ">"
               "%3</chord></voice></bar></bargroup></line></bars>\n"
               "<preview>00</preview></score>\n")
        .arg(tuningList, before, notes);
}

// The same text with a comment after its declaration: the reader then
// leaves the tuning list to the XML reader, as it reads any other text.
QString withComment(QString text)
{
    return text.insert(text.indexOf(QLatin1String("?>")) + 2, QLatin1String("<!-- -->"));
}

// A score of the writer's with every field the archive keeps: titles,
// metadata and flow, two tunings in use (one named and described with the
// characters the writer escapes), time signatures, a foreign accidental on
// a note, signs on the bars and two staves with their timbres.
QString writtenScore()
{
    ScoreGenerator::Options options;
    options.bars = 4;
    options.staves = 2;
    options.spanners = true;
    QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
    paper->setTitleTexts(QStringLiteral("Gül-i Nâr"), QStringLiteral("Şarkı"), QStringLiteral("Dede Efendi"),
                         QStringLiteral("Yahya Kemal"), QStringLiteral("Hicaz"), QStringLiteral("Aksak"));
    paper->setMetaData(QStringLiteral("Kuvo"), QStringLiteral("one\ntwo"), QStringLiteral("aşk"));
    paper->flow = NObjects::FlowWesternTraditional;
    int timbre = 0;
    for (StaffGroupRecord &group : paper->staffGroups)
        for (StaffRecord &staff : group.staves)
            staff.timbre = std::exchange(timbre, timbre + 2);
    TuningRecord saba(QStringLiteral("Saba & <\"Hicaz\">\t2"));
    saba.id = QUuid::createUuid();
    saba.description = QStringLiteral("on A\r\nby ear");
    paper->tunings.append(saba);
    AccidentalSymbol koma;
    koma.kind = 1;
    koma.name = QStringLiteral("Koma & <1>");
    koma.svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0h4\"/></svg>");
    paper->accidentals.append(koma);
    const QList<NObjects::NLineSlot *> columns = ScoreFixture::allColumns(paper.data());
    for (NObjects::NBar *bar : qAsConst(columns.at(1)->bars))
        bar->setKeySignature(saba.id, true);
    ScoreGenerator::addChord(columns.at(2)->bars.at(0), 0, 4, {2}, koma.id);
    columns.at(3)->setBaseTimeSig(QStringLiteral("9"), QStringLiteral("8"));
    for (const int sign : {20, 21}) {
        NObjects::NBar *bar = columns.at(sign - 20)->bars.at(0);
        bar->addSymbol(new NObjects::NSymbol(paper.data(), bar, sign, 0), true, -1);
    }
    return paper->toXml(nullptr);
}

// Whether the score window opens the text saved in a file.
bool windowOpens(const QString &text)
{
    const QString read = ScoreContainer::unpack(ScoreContainer::pack(text));
    QScopedPointer<NPaper> paper(ScoreFixture::readScore(read, NPaper::InputScoreXml));
    return !paper->loadFailed;
}

// The skim, where it takes a text, reads what the XML reader reads.
void compareReadings(const QByteArray &xml)
{
    ArchiveScoreRecord skimmed;
    if (readSkimmedXml(xml, &skimmed))
        QCOMPARE(RecordFields::of(skimmed), RecordFields::of(readWholeXml(xml)));
}

} // namespace

class TestScoreMetadataReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    ArchiveFileRecord fileRecord(const QString &name, const QByteArray &bytes)
    {
        ArchiveFileRecord record;
        record.index = 3;
        record.fileName = name;
        record.fileExtension = name.section(QLatin1Char('.'), -1).toLower();
        record.fullName = dir.filePath(name);
        QFile file(record.fullName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return record;
    }

private slots:
    void cleansLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("runs of blanks") << QStringLiteral("  a \t b  ") << QStringLiteral("a b");
        QTest::newRow("empty lines") << QStringLiteral("\n\na\n\n\n \nb\n") << QStringLiteral("a\nb");
    }
    void cleansLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(cleanLines(text), clean);
    }

    void readsEveryFieldOfANativeScore()
    {
        const ArchiveFileRecord file =
            fileRecord(QStringLiteral("Full.KUVO"), ScoreContainer::pack(fullScore()));
        const ArchiveScoreRecord r = readKuvoScoreMetadata(file);
        QCOMPARE(r.file.index, 3);
        QCOMPARE(r.file.fullName, file.fullName);
        QCOMPARE(r.title, QStringLiteral("Gül-i Nâr\nsecond line"));
        QCOMPARE(r.subTitle, QStringLiteral("Şarkı"));
        QCOMPARE(r.composer, QStringLiteral("Dede Efendi"));
        QCOMPARE(r.lyricist, QStringLiteral("Yahya Kemal"));
        QCOMPARE(r.author, QStringLiteral("Kuvo"));
        QCOMPARE(r.description, QStringLiteral("one\ntwo"));
        QCOMPARE(r.keywords, QStringLiteral("aşk"));
        QCOMPARE(r.maqam, QStringLiteral("Hicaz"));
        QCOMPARE(r.usuls, (QStringList{QStringLiteral("Aksak"), QStringLiteral("Düyek")}));
        QCOMPARE(r.tunings, QStringList{QStringLiteral("Hicaz")});
        // Duplicates stay here (the indexer removes them); 0/4 still counts.
        QCOMPARE(r.rhythms,
                 (QStringList{QStringLiteral("9/8"), QStringLiteral("9/8"), QStringLiteral("0/4")}));
        // The later Koma replaces the earlier; the shared id names Alpha first.
        QCOMPARE(r.accidentalSymbols, (QStringList{QStringLiteral("Bakiye"), QStringLiteral("Alpha")}));
        QCOMPARE(r.navigationSymbols, (QStringList{QStringLiteral("segno"), QStringLiteral("coda")}));
        QCOMPARE(r.timbres, (QStringList{QStringLiteral("Kanun"), QStringLiteral("Ney")}));
        QCOMPARE(r.flow, QStringLiteral("turkish-traditional"));
        QCOMPARE(r.flow_sml, QStringLiteral("TT"));
        QCOMPARE(r.size, 1);
        QVERIFY(!r.damaged);
    }

    // The tuning list is read apart from the rest of the text when it holds
    // what the writer puts there; otherwise the XML reader reads it with the
    // rest. Either way the record is what reading the whole text gives.
    void tuningListsReadAsTheWholeText_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("tunings");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("levels, key signatures and maps")
            << QStringLiteral(
                   "<tuning id=\"{1}\" name=\"Hicaz\" in-use=\"yes\" octave=\"2\"><level at=\"1\" "
                   "value=\"2.5\"/>"
                   "<keysignature id=\"{22222222-2222-2222-2222-222222222222}\" level=\"3\"/><keymap "
                   "midikey=\"60\" level=\"0\" accidental=\"{3}\"/></tuning>\n<tuning name=\"Rast\" "
                   "in-use=\"no\" octave=\"2\"/>")
            << QStringList{QStringLiteral("Hicaz")} << false;
        QTest::newRow("references in values")
            << QStringLiteral("<tuning name=\"Saba &amp; &lt;Hicaz&gt; &#x2014;&#8212;\" in-use=\"y&#101;s\" "
                              "octave=\"2\"/>")
            << QStringList{QStringLiteral("Saba & <Hicaz> \u2014\u2014")} << false;
        QTest::newRow("single quotes and line breaks")
            << QStringLiteral("\n<tuning\n name='Uşşak'\tin-use='yes' octave='2'\n>\n <level at='1' "
                              "value=\"2\" />\n</tuning>\n")
            << QStringList{QStringLiteral("Uşşak")} << false;
        QTest::newRow("an empty list") << QString() << QStringList() << false;
        QTest::newRow("text in a tuning")
            << QStringLiteral("<tuning name=\"A\" in-use=\"yes\" octave=\"2\">text</tuning>")
            << QStringList{QStringLiteral("A")} << false;
        QTest::newRow("a subtitle in the list")
            << QStringLiteral("<tuning name=\"A\" in-use=\"yes\" octave=\"2\"/><subtitle " TEXT_FONT
                              ">In</subtitle>")
            << QStringList{QStringLiteral("A")} << false;
        QTest::newRow("names in capitals")
            << QStringLiteral(
                   "<TUNING name=\"A\" in-use=\"yes\" octave=\"2\"><LEVEL at=\"1\" value=\"2\"/></TUNING>")
            << QStringList{QStringLiteral("A")} << false;
        QTest::newRow("a comment in the list")
            << QStringLiteral("<!-- <tuning name=\"B\" in-use=\"yes\"/> --><tuning name=\"A\" in-use=\"yes\" "
                              "octave=\"2\"/>")
            << QStringList{QStringLiteral("A")} << false;
        QTest::newRow("an unknown entity")
            << QStringLiteral("<tuning name=\"A&x;\" in-use=\"yes\"/>") << QStringList() << true;
        QTest::newRow("a character XML has not")
            << QStringLiteral("<tuning name=\"A&#1;\" in-use=\"yes\"/>") << QStringList() << true;
        QTest::newRow("an attribute given twice")
            << QStringLiteral(
                   "<tuning name=\"A\" in-use=\"yes\" octave=\"2\"><level at=\"1\" at=\"2\"/></tuning>")
            << QStringList{QStringLiteral("A")} << true;
        QTest::newRow("a tuning left open")
            << QStringLiteral("<tuning name=\"A\" in-use=\"yes\" octave=\"2\"><level at=\"1\"></tuning>")
            << QStringList{QStringLiteral("A")} << true;
    }
    void tuningListsReadAsTheWholeText()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, tunings);
        QFETCH(bool, damaged);
        const QString text = scoreAround(list);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        const ArchiveScoreRecord whole =
            readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(withComment(text)));
        QCOMPARE(r.tunings, tunings);
        QCOMPARE(r.damaged, damaged);
        QCOMPARE(r.title, QStringLiteral("T"));
        QCOMPARE(r.flow_sml, QStringLiteral("WT"));
        if (!damaged) {
            QCOMPARE(r.timbres, QStringList{QStringLiteral("Ney")});
            QCOMPARE(r.rhythms, QStringList{QStringLiteral("9/8")});
        }
        QCOMPARE(RecordFields::of(r), RecordFields::of(whole));
    }

    // The foreign symbols before the tuning list are skimmed with it when
    // they are of the writer's shape, their pictures escaped text; the
    // accidentals' names are what reading the whole text gives.
    void foreignSymbolsReadAsTheWholeText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("accidentals");
        QTest::addColumn<bool>("damaged");
        const QString picture = QStringLiteral(
            "&lt;?xml version=&quot;1.0&quot;?&gt;\n&lt;svg&gt;\n &lt;path d=&quot;M56.4 64Z&quot;/&gt;\n"
            "&lt;/svg&gt;\n");
        QTest::newRow("pictures of the writer's shape")
            << QStringLiteral(
                   "<foreign>\n <fsymbol id=\"%1\" name=\"Koma\" scale=\"0.08\" " SYMBOL_VALUES
                   ">%3</fsymbol>\n <fsymbol id=\"%2\" name=\"Bakiye\" scale=\"0.08\" " SYMBOL_VALUES
                   ">%3</fsymbol>\n</foreign>\n")
                   .arg(QLatin1String(accidentalA), QLatin1String(accidentalB), picture)
            << QStringList{QStringLiteral("Koma"), QStringLiteral("Bakiye")} << false;
        QTest::newRow("a later symbol of a name in the head")
            << QStringLiteral("<fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES
                              "/><foreign><fsymbol id=\"%2\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES "/>"
                              "<fsymbol id=\"%1\" name=\"Bakiye\" scale=\"1\" " SYMBOL_VALUES "/></foreign>")
                   .arg(QLatin1String(accidentalA), QLatin1String(accidentalB))
            << QStringList{QStringLiteral("Bakiye"), QStringLiteral("Koma")} << false;
        // One symbol of the accidental B in the foreign symbols.
        const auto symbolOfB = [](const char *symbol) {
            return QStringLiteral("<foreign>%1</foreign>")
                .arg(QString::fromUtf8(symbol).arg(QLatin1String(accidentalB)));
        };
        QTest::newRow("a name with a reference")
            << symbolOfB("<fsymbol id=\"%1\" name=\"K&amp;B\" scale=\"1\" " SYMBOL_VALUES "/>")
            << QStringList{QStringLiteral("K&B")} << false;
        QTest::newRow("a comment in a picture")
            << symbolOfB("<fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES "><!-- --></fsymbol>")
            << QStringList{QStringLiteral("Koma")} << false;
        QTest::newRow("a maqam among the symbols")
            << symbolOfB("<maqam " TEXT_FONT
                         ">Hicaz</maqam><fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES "/>")
            << QStringList{QStringLiteral("Koma")} << false;
        QTest::newRow("an unknown entity in a picture")
            << symbolOfB("<fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES ">&svg;</fsymbol>")
            << QStringList() << true;
    }
    void foreignSymbolsReadAsTheWholeText()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, accidentals);
        QFETCH(bool, damaged);
        const QString notes = QStringLiteral("<note level=\"0\" tied=\"no\" accidental=\"%1\"/>"
                                             "<note level=\"1\" tied=\"no\" accidental=\"%2\"/>")
                                  .arg(QLatin1String(accidentalA), QLatin1String(accidentalB));
        const QString text =
            scoreAround(QStringLiteral("<tuning name=\"A\" in-use=\"yes\" octave=\"2\"/>"), before, notes);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        const ArchiveScoreRecord whole =
            readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(withComment(text)));
        QCOMPARE(r.accidentalSymbols, accidentals);
        QCOMPARE(r.damaged, damaged);
        QCOMPARE(RecordFields::of(r), RecordFields::of(whole));
    }

    // The index keeps nothing that follows the bars (the beams, spanners,
    // texts and the preview picture), but a text damaged there is damaged.
    void readingKeepsNothingAfterTheBars_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("fields") << QStringLiteral("<title " TEXT_FONT
                                                  ">After</title><staff timbre=\"Kanun\"/>")
                                << false;
        QTest::newRow("an element left open")
            << QStringLiteral("<title " TEXT_FONT ">After</title><oops>") << true;
    }
    void readingKeepsNothingAfterTheBars()
    {
        QFETCH(QString, after);
        QFETCH(bool, damaged);
        QString text = scoreAround(QString());
        text.replace(QLatin1String("<preview>00</preview>"), after);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        QCOMPARE(r.title, QStringLiteral("T"));
        QCOMPARE(r.timbres, QStringList{QStringLiteral("Ney")});
        QCOMPARE(r.damaged, damaged);
    }

    // The skim reads the file the score writer writes, with every field the
    // archive keeps, as the XML reader reads the whole text.
    void skimReadsWhatTheWriterWrites()
    {
        const QString text = writtenScore();
        const QByteArray xml = text.toUtf8();
        ArchiveScoreRecord skimmed;
        QVERIFY(readSkimmedXml(xml, &skimmed));
        QCOMPARE(RecordFields::of(skimmed), RecordFields::of(readWholeXml(xml)));
        QCOMPARE(RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text))),
                 RecordFields::of(skimmed));
        QCOMPARE(skimmed.title, QStringLiteral("Gül-i Nâr"));
        QCOMPARE(skimmed.subTitle, QStringLiteral("Şarkı"));
        QCOMPARE(skimmed.composer, QStringLiteral("Dede Efendi"));
        QCOMPARE(skimmed.lyricist, QStringLiteral("Yahya Kemal"));
        QCOMPARE(skimmed.author, QStringLiteral("Kuvo"));
        QCOMPARE(skimmed.description, QStringLiteral("one\ntwo"));
        QCOMPARE(skimmed.keywords, QStringLiteral("aşk"));
        QCOMPARE(skimmed.maqam, QStringLiteral("Hicaz"));
        QCOMPARE(skimmed.usuls, QStringList{QStringLiteral("Aksak")});
        QCOMPARE(skimmed.flow, SC::flowWesternTraditional);
        QCOMPARE(skimmed.flow_sml, QStringLiteral("WT"));
        QVERIFY(skimmed.tunings.contains(QStringLiteral("Saba & <\"Hicaz\">\t2")));
        QCOMPARE(skimmed.tunings.size(), 2);
        QVERIFY(skimmed.rhythms.contains(QStringLiteral("9/8")));
        QCOMPARE(skimmed.accidentalSymbols.count(QStringLiteral("Koma & <1>")), 1);
        QCOMPARE(skimmed.navigationSymbols, (QStringList{SC::symbolCoda, SC::symbolSegno}));
        QCOMPARE(skimmed.timbres, (QStringList{ScoreXml::timbreToString(0), ScoreXml::timbreToString(2)}));
        QVERIFY(!skimmed.damaged);
        QVERIFY(windowOpens(text));
    }

    // What the score window refuses the index lists as damaged; what it
    // opens, the index lists as it is. Where the skim meets anything the
    // writer does not write, it leaves the text to the XML reader.
    void indexAgreesWithTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        const QString written = writtenScore();
        // The written text changed where it holds `at`.
        const auto at = [&written](const char *text) {
            const int index = written.indexOf(QLatin1String(text));
            if (index < 0)
                qFatal("The written score holds no %s", text);
            return index;
        };
        const auto inserted = [&written, &at](const char *before, const QString &what) {
            return QString(written).insert(at(before), what);
        };
        const auto replaced = [&written, &at](const char *what, const char *with) {
            return QString(written).replace(at(what), int(qstrlen(what)), QLatin1String(with));
        };
        QTest::newRow("as written") << written << true;
        QTest::newRow("an instruction holding sections")
            << inserted("<foreign",
                        QStringLiteral("<?kuvo <tuninglist><tuning name=\"Made up\" in-use=\"yes\"/>"
                                       "</tuninglist><staves><staff timbre=\"Ney\"/></staves><bars>"
                                       "<bargroup beatnumber=\"3\" beatvalue=\"2\"/></bars>?>"))
            << true;
        QTest::newRow("an instruction never closed before the symbols")
            << inserted("<foreign", QStringLiteral("<?kuvo ")) << false;
        QTest::newRow("a comment in the tuning list")
            << inserted("<tuning ", QStringLiteral("<!-- <tuning name=\"Made up\" in-use=\"yes\"/> -->"))
            << true;
        QTest::newRow("an instruction in the bars")
            << inserted("<bargroup", QStringLiteral("<?kuvo ?>")) << true;
        QTest::newRow("a NUL byte in an attribute's name")
            << QString(written).insert(at("page-numbers") + 8, QChar(0)) << false;
        QTest::newRow("a character reference past 32 bits")
            << replaced("name=\"Saba", "name=\"&#x100000041;Saba") << false;
        QString attributes;
        for (int i = 0; i < 2000; ++i)
            attributes += QStringLiteral(" a%1=\"\"").arg(i);
        QTest::newRow("an element of 2,000 attributes after the bars")
            << inserted("</score>", QStringLiteral("<wide%1/>").arg(attributes)) << false;
        const int barsAt = at("<bars>");
        const int barsEnd = at("</bars>") + 7;
        QTest::newRow("the bars twice")
            << QString(written).insert(barsEnd, written.mid(barsAt, barsEnd - barsAt)) << false;
        QTest::newRow("beams before the bars") << inserted("<bars>", QStringLiteral("<beams/>")) << false;
        QTest::newRow("an element left open after the bars")
            << inserted("</score>", QStringLiteral("<oops>")) << false;
        QTest::newRow("text after the root") << written + QStringLiteral("<score/>") << false;
        QTest::newRow("another format")
            << replaced("format=\"Sorvanel ScoreXML\"", "format=\"kuvo\"") << false;
        QTest::newRow("a later generation") << replaced("generation=\"4\"", "generation=\"5\"") << false;
        QTest::newRow("a flow of no word")
            << replaced("flow=\"western-traditional\"", "flow=\"free\"") << false;
        QTest::newRow("an empty score after the bars")
            << inserted("</score>", QStringLiteral("<score/>")) << false;

        // Every value the window refuses, each in the first element of its
        // kind (the attribute added where the writer leaves it out).
        const auto valued = [&written, &at](const char *element, const char *attribute,
                                            const QString &value) {
            const int start = at(qPrintable(QStringLiteral("<%1 ").arg(QLatin1String(element))));
            const int end = written.indexOf(QLatin1Char('>'), start);
            const QString tag = written.mid(start, end - start);
            const QRegularExpression old(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attribute)));
            const QString set = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), value);
            QString changed = tag;
            if (tag.contains(old))
                changed.replace(old, set);
            else
                changed.insert(tag.endsWith(QLatin1Char('/')) ? tag.size() - 1 : tag.size(), set);
            return QString(written).replace(start, tag.size(), changed);
        };
        const struct
        {
            const char *element;
            const char *attribute;
            const char *value;
        } refusedValues[] = {{"layout", "page-width", "0"},
                             {"title", "font", ""},
                             {"staffgroup", "group-line", "bogus"},
                             {"tuning", "octave", "0"},
                             {"level", "value", "0"},
                             {"level", "at", "x"},
                             {"keymap", "midikey", "128"},
                             {"keymap", "level", "low"},
                             {"fsymbol", "symbol-for", "bogus"},
                             {"fsymbol", "scale", "big"},
                             {"fsymbol", "accidental-value", "nan"},
                             {"bargroup", "end-line", "bogus"},
                             {"bargroup", "ending", "-1"},
                             {"bargroup", "line-break", "maybe"},
                             {"bargroup", "beatnumber", "x"},
                             {"bargroup", "beatvalue", "9999"},
                             {"bar", "ref", "0"},
                             {"bar", "clef-type", "bogus"},
                             {"bar", "clef-level", "x"},
                             {"bar", "bar-repeats", "1000"},
                             {"voice", "id", "4"},
                             {"chord", "value", "3"},
                             {"chord", "stem", "bogus"},
                             {"chord", "dot", "9"},
                             {"chord", "grace", "maybe"},
                             {"chord", "tremolo", "100"},
                             {"chord", "beam-dir", "bogus"},
                             {"chord", "visible", "maybe"},
                             {"chord", "global-x-offset", "inf"},
                             {"note", "level", "999"},
                             {"note", "tied", "maybe"},
                             {"symbol", "type", "bogus"},
                             {"symbol", "location", "bogus"},
                             {"lyrics", "font", ""}};
        for (const auto &refused : refusedValues)
            QTest::newRow(
                qPrintable(QStringLiteral("%1 %2 \"%3\"")
                               .arg(QLatin1String(refused.element), QLatin1String(refused.attribute),
                                    QLatin1String(refused.value))))
                << valued(refused.element, refused.attribute, QLatin1String(refused.value)) << false;
        // Beams and spanners between the first chord and the next.
        const QRegularExpression chordRef(QStringLiteral("<chord ref=\"(\\d+)\""));
        QRegularExpressionMatchIterator chords = chordRef.globalMatch(written);
        const QString first = chords.next().captured(1);
        const QString next = chords.next().captured(1);
        const QString bar =
            QRegularExpression(QStringLiteral("<bar ref=\"(\\d+)\"")).match(written).captured(1);
        const QString ends = QStringLiteral("startref=\"%1\" endref=\"%2\"").arg(first, next);
        const QString dynamic =
            QStringLiteral("<dynamics><dynamic staff-pos=\"auto\" affects-both-staves=\"%1\" "
                           "extends-to-start=\"no\" extends-to-end=\"no\" type=\"%2\" %3/>"
                           "</dynamics>");
        const QString tuplet = QStringLiteral(
            "<tuplets><tuplet staff-pos=\"auto\" dividend=\"3\" divisor=\"%1\" %2/></tuplets>");
        const std::pair<const char *, QString> spanners[] = {
            {"beam stem \"bogus\"",
             QStringLiteral("<beams><beam stem=\"bogus\" barref=\"%1\"><beamslotref>%2</beamslotref>"
                            "</beam></beams>")
                 .arg(bar, first)},
            {"slur staff-pos \"bogus\"",
             QStringLiteral("<slurs><slur staff-pos=\"bogus\" %1/></slurs>").arg(ends)},
            {"slur startref \"0\"",
             QStringLiteral("<slurs><slur staff-pos=\"auto\" startref=\"0\" endref=\"%1\"/></slurs>")
                 .arg(next)},
            {"dynamic type \"bogus\"", dynamic.arg(QStringLiteral("no"), QStringLiteral("bogus"), ends)},
            {"dynamic affects-both-staves \"maybe\"",
             dynamic.arg(QStringLiteral("maybe"), QStringLiteral("CrescendoHairpin"), ends)},
            {"tuplet divisor \"0\"", tuplet.arg(QStringLiteral("0"), ends)}};
        for (const auto &spanner : spanners)
            QTest::newRow(spanner.first) << inserted("<text/>", spanner.second) << false;
        QTest::newRow("spanners as written")
            << inserted("<text/>",
                        QStringLiteral("<beams><beam stem=\"up\" barref=\"%1\"><beamslotref>%2</beamslotref>"
                                       "</beam></beams><slurs><slur staff-pos=\"auto\" %3/></slurs>")
                                .arg(bar, first, ends) +
                            dynamic.arg(QStringLiteral("no"), QStringLiteral("CrescendoHairpin"), ends) +
                            tuplet.arg(QStringLiteral("2"), ends))
            << true;
        QTest::newRow("a missing level is level 0") << replaced("<level at=\"0\"", "<level") << true;
        QTest::newRow("a tempo of a zero note")
            << inserted("<bar ", QStringLiteral("<tempo beat=\"0\" dot=\"0\" value=\"Allegro\"/>")) << false;
        QTest::newRow("a floating text at no place")
            << inserted("</score>",
                        QStringLiteral("<float x=\"nan\" y=\"0\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\">"
                                       "a</float>"))
            << false;
        QTest::newRow("an accidental element of the first generation")
            << inserted("</tuning>", QStringLiteral("<accidental type=\"+1\" value=\"3\"/>")) << false;
        // What the window counts: texts laid out, key signatures.
        const QString longText(TextLimit::maxLength + 1, QLatin1Char('a'));
        const QString shortest(TextLimit::maxLength, QLatin1Char('a'));
        QTest::newRow("a title of 10,000 characters")
            << QString(written).replace(QStringLiteral("Gül-i Nâr"), longText) << false;
        const int lyric = written.indexOf(QLatin1Char('>'), at("<lyrics ")) + 1;
        const int lyricEnd = written.indexOf(QLatin1Char('<'), lyric);
        QTest::newRow("a lyric of 10,000 characters")
            << QString(written).replace(lyric, lyricEnd - lyric, longText) << false;
        QTest::newRow("a lyric of 9,999 characters")
            << QString(written).replace(lyric, lyricEnd - lyric, shortest) << true;
        QTest::newRow("a staff name of 10,000 characters") << valued("staff", "long-name", longText) << false;
        QTest::newRow("a tempo of 10,000 characters")
            << inserted("<bar ", QStringLiteral("<tempo beat=\"4\" dot=\"0\" value=\"%1\"/>").arg(longText))
            << false;
        QTest::newRow("a floating text of 10,000 characters")
            << inserted("</score>",
                        QStringLiteral("<float x=\"0\" y=\"0\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\">"
                                       "%1</float>")
                            .arg(longText))
            << false;
        QString accidentals;
        for (int i = 0; i < ReaderLimits::keySignatureLimit; ++i)
            accidentals += QStringLiteral("<keysignature id=\"%1\" level=\"%2\"/>")
                               .arg(QLatin1String(accidentalA))
                               .arg(i);
        QTest::newRow("a key signature of 32 accidentals") << inserted("</tuning>", accidentals) << false;
        QTest::newRow("a key signature of 31 accidentals")
            << inserted("</tuning>", accidentals.mid(accidentals.indexOf(QLatin1String("<keysignature"), 1)))
            << true;
    }
    void indexAgreesWithTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QCOMPARE(windowOpens(text), opens);
        const QByteArray xml = text.toUtf8();
        compareReadings(xml);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        QCOMPARE(r.damaged, !opens);
        if (opens)
            QCOMPARE(RecordFields::of(r), RecordFields::of(readWholeXml(writtenScore().toUtf8())));
    }

    // The skim counts what the score window counts, element by element:
    // a tuning closed in its start tag ends as one closed by its end tag,
    // so a bar of its id shows the key signature the last of them left.
    void skimCountsAsTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        const QString written = writtenScore();
        QTest::newRow("as written") << written;
        // The tuning of the bar, of three key signatures, given again after
        // itself in a tag of its own.
        QString keySignatures;
        for (int level = 0; level < 3; ++level)
            keySignatures += QStringLiteral("<keysignature id=\"%1\" level=\"%2\"/>")
                                 .arg(QLatin1String(accidentalA))
                                 .arg(level);
        const QString tuning = QStringLiteral("<tuning id=\"t1\" name=\"A\" in-use=\"yes\" octave=\"2\"");
        QTest::newRow("a tuning given again in its start tag")
            << scoreAround(tuning + QLatin1Char('>') + keySignatures + QStringLiteral("</tuning>") + tuning +
                           QStringLiteral("/>"));
        QTest::newRow("a tuning given again by its end tag")
            << scoreAround(tuning + QLatin1Char('>') + keySignatures + QStringLiteral("</tuning>") + tuning +
                           QStringLiteral("></tuning>"));
    }
    void skimCountsAsTheWindow()
    {
        QFETCH(QString, text);
        const QByteArray xml = text.toUtf8();
        NObjects::NScoreXmlReader window(nullptr);
        QVERIFY(window.refusalOf(text).isEmpty());
        ScoreXmlSkim skim;
        ScoreXmlCount count;
        ScoreXmlOrder order;
        // The writer's generation.
        QVERIFY(skim.read(xml, ScoreXmlSkim::start(xml), QByteArrayLiteral("score"), order, 4, count));
        // What comes after the head; the head's titles count their texts.
        const auto fields = [](const ReaderLimits::ScoreCounts &c) {
            return QVector<qint64>{c.staves,      c.barGroups,      c.chords,      c.notes,
                                   c.marks,       c.floatingTexts,  c.linkedTexts, c.tunings,
                                   c.accidentals, c.noteAccidentals};
        };
        QCOMPARE(fields(count.counts), fields(window.counted));
    }

    void flowShortForms_data()
    {
        QTest::addColumn<QString>("scoreTag");
        QTest::addColumn<QString>("flowSml");
        QTest::newRow("western") << QStringLiteral("<score flow=\"western-traditional\"/>")
                                 << QStringLiteral("WT");
        QTest::newRow("no flow") << QStringLiteral("<score/>") << QStringLiteral("-");
        QTest::newRow("unknown") << QStringLiteral("<score flow=\"free\"/>") << QStringLiteral("?");
    }
    void flowShortForms()
    {
        QFETCH(QString, scoreTag);
        QFETCH(QString, flowSml);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(scoreTag));
        QCOMPARE(r.flow_sml, flowSml);
    }

    void damagedNativeFilesKeepWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("composer");
        QTest::addColumn<int>("size");
        const QByteArray packed = ScoreContainer::pack(fullScore());
        QTest::newRow("empty file") << QByteArray() << QString() << QString() << 1;
        QTest::newRow("plain text") << QByteArray("not a score") << QString() << QString() << 1;
        QTest::newRow("truncated container") << packed.left(packed.size() / 2) << QString() << QString() << 1;
        QByteArray overstated = packed;
        overstated[0] = char(0x7f); // a stated length above the cap
        QTest::newRow("length above the cap") << overstated << QString() << QString() << 1;
        QTest::newRow("child element in a title")
            << ScoreContainer::pack(QStringLiteral("<score><composer>Itri</composer><title>a<b/></title>"
                                                   "<lyricist>never</lyricist></score>"))
            << QStringLiteral("a") << QStringLiteral("Itri") << 1;
        QTest::newRow("malformed xml") << ScoreContainer::pack(QStringLiteral(
                                              "<score><title>T</title><composer>C</composer><oops></score>"))
                                       << QStringLiteral("T") << QStringLiteral("C") << 1;
        QTest::newRow("two kilobytes") << QByteArray(2048, 'x') << QString() << QString() << 3;
        // The index keeps nothing after the bars, but a stream damaged there
        // is as damaged as any other.
        QString preview;
        for (int i = 0; i < 3000; ++i)
            preview += QString::number(i * 7919 % 65536, 36);
        const QByteArray shaped = ScoreContainer::pack(scoreAround(QString()).replace(
            QLatin1String("<preview>00"), QStringLiteral("<preview>") + preview));
        QByteArray changedAtEnd = shaped;
        changedAtEnd[shaped.size() - 40] = char(changedAtEnd.at(shaped.size() - 40) ^ 0x21);
        QTest::newRow("stream changed in the preview")
            << changedAtEnd << QString() << QString() << int(shaped.size() / 1024 + 1);
        QTest::newRow("stream without its checksum") << shaped.left(shaped.size() - 4) << QString()
                                                     << QString() << int((shaped.size() - 4) / 1024 + 1);
        // Beyond the readers' attribute limit the text is not parsed at all.
        QString attributes;
        for (int i = 0; i <= ReaderLimits::maxAttributesPerElement; ++i)
            attributes += QStringLiteral(" a%1=\"\"").arg(i);
        const QByteArray wide =
            ScoreContainer::pack(QStringLiteral("<score><title>T</title><staff%1/></score>").arg(attributes));
        QTest::newRow("too many attributes") << wide << QString() << QString() << int(wide.size() / 1024 + 1);
    }
    void damagedNativeFilesKeepWhatWasRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, composer);
        QFETCH(int, size);
        const ArchiveScoreRecord r = readKuvoScoreMetadata(fileRecord(QStringLiteral("damaged.kuvo"), bytes));
        QCOMPARE(r.title, title);
        QCOMPARE(r.composer, composer);
        QCOMPARE(r.lyricist, QString());
        QCOMPARE(r.size, size);
        QVERIFY(r.damaged);
    }

    // The reader keeps the room of a text for the next: a smaller score
    // read after a larger one, or after a damaged one, reads as it would alone.
    void readingsInTurnAreIndependent()
    {
        const QByteArray small = ScoreContainer::pack(fullScore());
        const QStringList alone = RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), small));
        QString list;
        for (int i = 0; i < 2000; ++i)
            list +=
                QStringLiteral(
                    "<tuning name=\"T%1\" in-use=\"yes\" octave=\"2\"><level at=\"1\" value=\"2\"/></tuning>")
                    .arg(i);
        const QByteArray large = ScoreContainer::pack(scoreAround(list));
        QCOMPARE(readKuvoScoreBytes(ArchiveFileRecord(), large).tunings.size(), 2000);
        QCOMPARE(RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), small)), alone);
        QVERIFY(readKuvoScoreBytes(ArchiveFileRecord(), large.left(large.size() - 1)).damaged);
        QCOMPARE(RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), small)), alone);
    }

    void missingFilesHaveNoSize()
    {
        ArchiveFileRecord file;
        file.fullName = dir.filePath(QStringLiteral("missing.kvo"));
        QCOMPARE(readKuvoScoreMetadata(file).size, -1);
        QVERIFY(readKuvoScoreMetadata(file).damaged);
        const ArchiveScoreRecord legacy = readLegacyScoreMetadata(file);
        QCOMPARE(legacy.size, -1);
        QCOMPARE(legacy.author, QStringLiteral("-"));
        QCOMPARE(legacy.description, QStringLiteral("-"));
        QCOMPARE(legacy.timbres, QStringList{QStringLiteral("Kanun")});
    }

    void readsAnOlderEditionScore()
    {
        const QString text = QStringLiteral("; comment\t60\tignored\r\n"
                                            "57\tŞarkı\n"
                                            "50\tHüzzam\n"
                                            "57\tŞarkı\n"
                                            "51\t9\t8\tAksak\n"
                                            "56\t4\t4\tx\tDüyek (II)\n"
                                            "51\t0\t0\t12+3/4\n"
                                            "56\n"
                                            "58\tHacı Arif Bey\n"
                                            "59\tŞair\n"
                                            "60\tGeçti zaman\n"
                                            "99\tunknown\n");
        const QByteArray latin5 = QTextCodec::codecForName("ISO 8859-9")->fromUnicode(text);
        const ArchiveScoreRecord r = readLegacyScoreMetadata(fileRecord(QStringLiteral("old.kvo"), latin5));
        QCOMPARE(r.title, QStringLiteral("Geçti zaman"));
        QCOMPARE(r.composer, QStringLiteral("Hacı Arif Bey"));
        QCOMPARE(r.lyricist, QStringLiteral("Şair"));
        QCOMPARE(r.maqam, QStringLiteral("Hüzzam"));
        QCOMPARE(r.tunings, QStringList{QStringLiteral("Hüzzam")});
        QCOMPARE(r.subTitle, QStringLiteral("Hüzzam Şarkı"));
        QCOMPARE(r.keywords, QStringLiteral("Şarkı"));
        QCOMPARE(r.rhythms, (QStringList{QStringLiteral("9/8"), QStringLiteral("4/4")}));
        QCOMPARE(r.usuls, (QStringList{QStringLiteral("Aksak"), QStringLiteral("Düyek")}));
        QCOMPARE(r.timbres, QStringList{QStringLiteral("Kanun")});
        QCOMPARE(r.author, QStringLiteral("-"));
        QVERIFY(r.flow.isEmpty() && r.flow_sml.isEmpty());
        QCOMPARE(r.size, 1);
    }

    void olderEditionFormBeforeMakam()
    {
        const ArchiveScoreRecord r =
            readLegacyScoreBytes(ArchiveFileRecord(), QByteArray("57\tPesrev\n50\tRast\n"));
        QCOMPARE(r.keywords, QStringLiteral("Pesrev"));
        QVERIFY(r.subTitle.isEmpty());
        QVERIFY(r.title.isEmpty());
    }
};

KUVO_TEST_MAIN(TestScoreMetadataReader)
#include "tst_scoremetadatareader.moc"
