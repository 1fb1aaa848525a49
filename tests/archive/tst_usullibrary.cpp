/*
 * Reads the usul table, the shipped one or a few rows written to a temporary folder, and checks
 * the records that come out of it. Those records then go through defaultOptions into
 * UsulPreviewWriter, and the score text it builds is searched directly, compared with a reference,
 * or read back as an NPaper whose chords and syllables are counted. The last test fills an archive
 * and checks which works each usul lists. Messages from the code under test gather in the one
 * shared RecordingReporter, so an empty list there is part of what many tests demand.
 */
#include "common/testmain.h"

#include <QGraphicsScene>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextCodec>

#include "archive/archiveindex.h"
#include "archive/usullibrary.h"
#include "archive/usulpreviewwriter.h"
#include "common/referencefile.h"
#include "fileformat/scorecontainer.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// The order counts as much as the spelling: the list is compared whole with the names in ascending
// key order, so a new or moved row in the shipped table must be entered here at the same place.
const QStringList shippedNames = {"Nîm Sofyan",
                                  "Semâî",
                                  "Sofyan",
                                  "Türk Aksağı",
                                  "Yürük Semâî",
                                  "Mürekkeb Nîm Sofyân",
                                  "Devr-i Hindî",
                                  "Devr-i Turan",
                                  "Düyek",
                                  "Müsemmen",
                                  "Aksak",
                                  "Evfer",
                                  "Raks Aksağı",
                                  "Oynak",
                                  "Mürekkeb Semâî",
                                  "Aksak Semâî",
                                  "Kapalı Curcuna",
                                  "Lenk Fâhte (Nîm Fahte)",
                                  "Çeng-i Harbî",
                                  "Tek Vuruş",
                                  "Firenkçîn",
                                  "Nîm Çenber",
                                  "İkiz Aksak",
                                  "Nîm Evsat",
                                  "Şarkı Devr-i Revânı",
                                  "Bektâşî Devr-i Revânı",
                                  "Ayîn Devr-i Revânı",
                                  "Raksân",
                                  "Çifte Düyek",
                                  "Fer",
                                  "Nîm Berefşan",
                                  "Nîm Hafîf",
                                  "Darb-ı Türkî",
                                  "Nîm Devir",
                                  "Fahte",
                                  "Durak Evferi",
                                  "Hezeç",
                                  "Çember",
                                  "Nîm Sakîl",
                                  "Evsât",
                                  "Beste Devr-i Revânı",
                                  "Fireng-i Fer",
                                  "Devr-i Kebîr",
                                  "Remel",
                                  "Muhammes",
                                  "Hafîf",
                                  "Berefşân",
                                  "Darb-ı Hüner",
                                  "Sakîl",
                                  "Hâvî",
                                  "Darb-ı Fetih",
                                  "Nîm Zencîr",
                                  "Zencîr",
                                  "Çar"};

// Thirteen column titles, the same number of fields as a complete row has. The bytes are UTF-8
// here and become a QString before they are encoded for the file.
const char *const header =
    "Sira;Usul  Uzunluğu;UsulAdi;Zaman;UstelMertebe;Mertebe;Ktp İlk Mrtb;Mertebeler;DumTek;"
    "Velvele;OrtalamaTempo;Usul Bileşenleri Zaman;Usul Bileşenleri (İsim)";

// A table of the given rows in the shipped encoding.
QString writeTable(const QTemporaryDir &dir, const QStringList &rows)
{
    // The file lives in the caller's folder and vanishes with it, so the returned path is good
    // only as long as that QTemporaryDir.
    const QString path = dir.filePath(QStringLiteral("usuller.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the table");
    // The header comes first, and the rows are joined by CRLF with none after the last one. A test
    // row may hold only characters that ISO 8859-9 knows, otherwise the table would contain
    // replacements for them.
    file.write(
        QTextCodec::codecForName("ISO 8859-9")
            ->fromUnicode((QStringList(QString::fromUtf8(header)) + rows).join(QStringLiteral("\r\n"))));
    return path;
}

// Loads the given rows without an archive connection. The result is returned by value before the
// temporary folder is removed, so callers never need the file.
UsulLoadResult loadTable(const QStringList &rows)
{
    QTemporaryDir dir;
    UsulLibrary library;
    library.tablePath = writeTable(dir, rows);
    return library.load(QSqlDatabase());
}

// The sum is in whole notes: strokes filling a 3/4 cycle give 0.75. An empty pattern gives 0.
float total(const QMap<int, UsulStroke> &strokes)
{
    float sum = 0;
    for (const UsulStroke &stroke : strokes)
        sum += stroke.length();
    return sum;
}

// Returns the first usul whose name matches exactly, or null. The pointer leads into the caller's
// map, so the load result must be kept in a variable for as long as the record is used.
const UsulRecord *findUsul(const QMap<int, UsulRecord> &usuls, const QString &name)
{
    for (const UsulRecord &usul : usuls)
        if (usul.name == name)
            return &usul;
    return nullptr;
}

// The options for an usul at its base level and its average tempo. The level is searched for by
// value, because its place in the list differs: 8 is the second entry in "4.Ağır Aksak|8". If no
// entry matches, the level fields keep the defaults of Options.
UsulPreviewWriter::Options defaultOptions(const UsulRecord &usul)
{
    UsulPreviewWriter::Options options;
    options.usul = usul;
    for (int i = 0; i < usul.levels.size(); ++i) {
        if (usul.levels.at(i).level == usul.baseLevel) {
            options.levelIndex = i;
            options.levelValue = usul.baseLevel;
            options.levelName = usul.levels.at(i).name;
            break;
        }
    }
    options.tempo = usul.averageTempo;
    return options;
}

// A resource that cannot be opened gives an empty array and no message, so a wrong path shows up
// only in the checks on what is built from it.
QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The chords of one voice of the percussion staff (the last staff), in order.
QList<NBarSlot *> voiceChords(const NPaper *paper, int voice)
{
    // Rests are in the list too, as chords without notes, which lets the tests compare the two
    // voices slot by slot. A bar that lacks the voice adds nothing, but each column must have at
    // least one bar for last() to be valid.
    QList<NBarSlot *> chords;
    for (const NLine *line : paper->lines)
        for (const NLineSlot *column : line->lineSlots)
            chords += column->bars.last()->voices.value(voice);
    return chords;
}

// Reads a score text into a paper that stands in its own scene. Whatever the reading has to report
// lands in RecordingReporter, so tests look there right after making one.
struct Preview
{
    QGraphicsScene scene;
    NPaper *paper;
    explicit Preview(const QString &text)
        : paper(new NPaper(nullptr, 96, true, true, true, false, true, true, true, text,
                           NPaper::InputPreviewXml, 0, QString(), QString(), QString(),
                           QStringLiteral("kuvo")))
    {
        // The scene owns the paper from here on and deletes it in its destructor, so paper and all
        // chords taken from it are valid only while this Preview lives.
        scene.addItem(paper);
    }
};

} // namespace

// The tests share no members: each loads its own result, so they can run alone or in any order.
class TestUsulLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Without it, a
    // message from one faulty table would fail the next test that expects none.
    void init() { RecordingReporter::instance()->clear(); }

    // The table the program ships, read as the dialog reads it.
    void shippedTableHolds()
    {
        // tablePath is left as it is, so load reads its default table instead of one written here.
        UsulLibrary library;
        const UsulLoadResult result = library.load(QSqlDatabase());
        QCOMPARE(RecordingReporter::instance()->texts(), QStringList());
        QVERIFY(!result.failed);
        QStringList names;
        // Rows with this status are still loaded and must pass all the checks below; their names
        // are only gathered for the comparison at the end.
        QStringList faulty;
        bool someWithoutEmbellishment = false;
        for (auto usul = result.usuls.cbegin(); usul != result.usuls.cend(); ++usul) {
            names.append(usul->name);
            // Keys count from 0 and index from 1. The two stay in step only while no row of the
            // table is skipped.
            QCOMPARE(usul->index, usul.key() + 1);
            if (usul->status == QLatin1String("HATALI"))
                faulty.append(usul->name);
            someWithoutEmbellishment = someWithoutEmbellishment || usul->embellishedPattern.isEmpty();
            // The components must share out the whole cycle: the 4 and 5 beats of Aksak's two
            // components make its 9.
            int componentBeats = 0;
            for (const UsulComponent &component : usul->components)
                componentBeats += component.beats;
            QVERIFY2(componentBeats == usul->beats, qPrintable(usul->name));
            // The exponent and the base level say the same thing twice: exponent 3 goes with level
            // 8, exponent 2 with level 4.
            QCOMPARE(usul->baseLevel, 1 << usul->meterExponent);
            QVERIFY2((QStringList{QStringLiteral("KISA"), QStringLiteral("BÜYÜK"), QStringLiteral("DİZİ"),
                                  QStringLiteral("AAAA")})
                         .contains(usul->lengthClass),
                     qPrintable(usul->name));
            bool baseListed = false;
            for (const UsulLevelPatterns &entry : usul->levelPatterns) {
                baseListed = baseListed || entry.level == usul->baseLevel;
                // The length of the cycle in whole notes at this level: 9 beats are 1.125 at level
                // 8 and 2.25 at level 4. The strokes must fill exactly that, whatever mixture of
                // dots and ties they use.
                const float cycle = float(usul->beats) / float(entry.level);
                QVERIFY2(
                    qFuzzyCompare(total(entry.basicStrokes), cycle),
                    qPrintable(usul->name + QStringLiteral(" basic at ") + QString::number(entry.level)));
                // An empty pattern has to be let through first, since its total of 0 can never
                // pass a relative comparison with a cycle longer than 0. The basic pattern has no
                // such exemption and must be there.
                QVERIFY2(entry.embellishedStrokes.isEmpty() ||
                             qFuzzyCompare(total(entry.embellishedStrokes), cycle),
                         qPrintable(usul->name + QStringLiteral(" embellished at ") +
                                    QString::number(entry.level)));
            }
            // defaultOptions finds its level by the base level, so one that has no strokes of its
            // own would leave the preview without a pattern.
            QVERIFY2(baseListed, qPrintable(usul->name));
            QVERIFY(usul->averageTempo > 0);
        }
        QCOMPARE(names, shippedNames);
        QCOMPARE(faulty, (QStringList{QStringLiteral("Mürekkeb Nîm Sofyân"), QStringLiteral("Hâvî")}));
        // Makes sure that the exemption for empty embellished patterns above is really met by the
        // shipped data.
        QVERIFY(someWithoutEmbellishment);
        // The result can be used without a null check because the comparison of names above has
        // already ended the test if this usul is absent.
        QCOMPARE(findUsul(result.usuls, QStringLiteral("Kapalı Curcuna"))->lengthClass,
                 QStringLiteral("AAAA"));
    }

    void shippedRowsAsGiven()
    {
        const UsulLoadResult result = UsulLibrary().load(QSqlDatabase());
        const UsulRecord *aksagi = findUsul(result.usuls, QStringLiteral("Türk Aksağı"));
        QVERIFY(aksagi);
        // Each blank-separated token is one stroke. In "1-1" the part after the count shifts the
        // note value: -1 halves the denominator, so the stroke is a quarter at level 8, and two
        // quarters and an eighth make the 5/8.
        QCOMPARE(aksagi->basicPattern, QStringLiteral("1-1,3,DM 1-1,2,tk 1+0,1,tk"));
        QCOMPARE(aksagi->componentsText, QStringLiteral("2.Nîm Sofyan|3.Semâî"));
        // At level 8: a quarter Düm, a quarter and an eighth Tek; the Düm
        // completes the first component.
        const UsulLevelPatterns eighth = aksagi->levelPatterns.value(1);
        QCOMPARE(eighth.level, 8);
        QCOMPARE(eighth.basicStrokes.value(0).denominator, 4);
        QCOMPARE(eighth.basicStrokes.value(0).syllable, QStringLiteral("Düm"));
        QVERIFY(eighth.basicStrokes.value(0).endsComponent);
        // Strokes are keyed by their ordinal, not by the beat: key 2 is the third stroke, although
        // it starts after four eighths.
        QCOMPARE(eighth.basicStrokes.value(2).denominator, 8);
        QCOMPARE(eighth.basicStrokes.value(2).componentIndex, 1);
        // The same "1-1" that gave a quarter at level 8 is a half note at the first listed level.
        QCOMPARE(aksagi->levelPatterns.value(0).basicStrokes.value(0).denominator, 2);
        const UsulRecord *semai = findUsul(result.usuls, QStringLiteral("Semâî"));
        QCOMPARE(semai->levels.size(), 3);
        QCOMPARE(semai->levels.at(0).name, QStringLiteral("Darb Usûlü"));
        QCOMPARE(semai->averageTempo, 135);
        const UsulRecord *musemmen = findUsul(result.usuls, QStringLiteral("Müsemmen"));
        // A dotted quarter, three eighths long, shows that a stroke's length depends on dots as
        // well as on the denominator.
        const UsulStroke first = musemmen->levelPatterns.value(0).basicStrokes.value(0);
        QCOMPARE(first.denominator, 4);
        QCOMPARE(first.dots, 1);
        QVERIFY(first.endsComponent);
        const UsulRecord *aksak = findUsul(result.usuls, QStringLiteral("Aksak"));
        // Levels are separated by a bar, and the name after the number may be absent, as it is for
        // 8.
        QCOMPARE(aksak->levelsText, QStringLiteral("4.Ağır Aksak|8"));
        QCOMPARE(aksak->componentsText, QStringLiteral("4.Sofyan|5.Türk Aksağı"));
    }

    void faultyTables_data()
    {
        // The message column holds only the beginning of the first expected message, and an empty
        // one means that nothing may be reported. The last column counts the usuls in the result,
        // whether or not the load failed.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("accepted");
        const QString good = QStringLiteral("1;KISA;Semâî;3;2;4;4;4;1+0,3,DM 1+0,2,tk 1+0,1,tk;;;3;");
        QTest::newRow("good") << QStringList{good} << false << QString() << 1;
        // A fault inside a pattern marks the load as failed, yet the row itself still counts as
        // accepted. The next two rows expect the same.
        QTest::newRow("two blanks") << QStringList{QStringLiteral(
                                           "1;KISA;S;3;2;4;4;4;1+0,1,DM  1+0,1,tk  1+0,1,tk;;;3;")}
                                    << true << QStringLiteral("Faulty dokuzlu!") << 1;
        QTest::newRow("unknown syllable") << QStringList{QStringLiteral("1;KISA;S;3;2;4;4;4;1+0,3,XY;;;3;")}
                                          << true << QStringLiteral("Faulty rhythm element! (B):XY") << 1;
        QTest::newRow("count not a digit") << QStringList{QStringLiteral("1;KISA;S;3;2;4;4;4;x+0,3,DM;;;3;")}
                                           << true << QStringLiteral("Faulty rhythm element! (C)") << 1;
        // A fault in the levels or the components is harder than one in a pattern: the row is not
        // accepted, and here the good row behind it is not either.
        QTest::newRow("trailing bar")
            << QStringList{QStringLiteral("1;KISA;S;3;2;4;4;4|;1+0,3,DM;;;3;"), good} << true
            << QStringLiteral("Faulty mertebe!") << 0;
        QTest::newRow("bad component")
            << QStringList{QStringLiteral("1;KISA;S;3;2;4;4;4;1+0,3,DM;;;x.Sofyan;")} << true
            << QStringLiteral("Faulty bilesen!") << 0;
        // Seven fields instead of thirteen. Such a row is skipped with a message, but the load
        // does not fail and the good row is kept.
        QTest::newRow("short row") << QStringList{QStringLiteral("1;KISA;S;3;2;4;4"), good} << false
                                   << QStringLiteral("Some rows of the usul table were skipped.") << 1;
        QTest::newRow("no base level")
            << QStringList{QStringLiteral("1;KISA;S;3;2;4;;4;1+0,3,DM;;;3;"), good} << false
            << QStringLiteral("Some rows of the usul table were skipped.") << 1;
        QTest::newRow("level zero") << QStringList{QStringLiteral("1;KISA;S;3;0;1;1;;1+0,3,DM;;;3;"), good}
                                    << false << QStringLiteral("Some rows of the usul table were skipped.")
                                    << 1;
        // Exponent 3 calls for level 8 while the row says 16. The row is dropped without any
        // message, and only the good one remains.
        QTest::newRow("exponent mismatch")
            << QStringList{QStringLiteral("1;KISA;S;3;3;16;16;4;1+0,3,DM;;;3;"), good} << false << QString()
            << 1;
    }
    void faultyTables()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, failed);
        QFETCH(QString, message);
        QFETCH(int, accepted);
        const UsulLoadResult result = loadTable(rows);
        QCOMPARE(result.failed, failed);
        QCOMPARE(result.usuls.size(), accepted);
        const QStringList texts = RecordingReporter::instance()->texts();
        // Only the first message is compared, and the check for an empty list must come before
        // first(), which may not be called on one.
        if (message.isEmpty())
            QCOMPARE(texts, QStringList());
        else
            QVERIFY2(!texts.isEmpty() && texts.first().startsWith(message),
                     qPrintable(texts.join(QLatin1Char('/'))));
    }

    // The key of an usul is its own row number: a skipped row shifts nothing.
    void skippedRowKeepsNumbers()
    {
        // The first row is dropped because exponent 3 does not fit level 16, and the second is
        // dropped as well. The third then sits under key 0, since keys count the accepted usuls,
        // but its index is still 3.
        const UsulLoadResult result =
            loadTable({QStringLiteral("1;KISA;Bad;3;3;16;16;4;1+0,3,DM;;;3;"),
                       QStringLiteral("2;KISA;Semâî;3;2;4;4;;1+0,3,DM;;0;3;"),
                       QStringLiteral("3;KISA;Nîm Sofyan;2;2;4;4;4;1+0,1,DM 1+0,1,tk;;;2;")});
        QCOMPARE(result.usuls.size(), 1);
        QCOMPARE(result.usuls.value(0).index, 3);
        // The tempo field of the remaining row is empty, which gives 60.
        QCOMPARE(result.usuls.value(0).averageTempo, 60);
    }

    void strokeForms_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("dots");
        QTest::addColumn<bool>("tied");
        // A blank in place of the sign changes nothing with a shift of 0: the stroke stays a
        // quarter at level 4.
        QTest::newRow("blank sign") << QStringLiteral("1 0,3,DM") << 4 << 4 << 0 << false;
        QTest::newRow("level 2 minus 1") << QStringLiteral("1-1,3,DM") << 2 << 1 << 0 << false;
        // Halving 2 twice would go below a whole note, so the denominator is held at 1, the same
        // as for a shift of -1.
        QTest::newRow("level 2 minus 2") << QStringLiteral("1-2,3,DM") << 2 << 1 << 0 << false;
        // Five eighths cannot be written as one note. The stroke is a dotted quarter, three
        // eighths, and the tied extension stands for the other quarter.
        QTest::newRow("count 5") << QStringLiteral("5+0,3,DM") << 8 << 4 << 1 << true;
        // The shift of +1 turns eighths into sixteenths, and three of those are one dotted eighth.
        QTest::newRow("count 3") << QStringLiteral("3+1,3,DM") << 8 << 8 << 1 << false;
    }
    void strokeForms()
    {
        QFETCH(QString, token);
        QFETCH(int, level);
        QFETCH(int, denominator);
        QFETCH(int, dots);
        QFETCH(bool, tied);
        UsulLibrary library;
        const UsulStroke stroke = library.parseStrokes(token, level).value(0);
        // value(0) would give a default stroke if nothing had been parsed, so the flag is checked
        // before the fields are.
        QVERIFY(!library.failed);
        QCOMPARE(stroke.denominator, denominator);
        QCOMPARE(stroke.dots, dots);
        QCOMPARE(stroke.tiedExtension, tied);
    }

    // The generated text of two usuls, one element a line.
    void previewGolden_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reference");
        QTest::newRow("Aksak") << QStringLiteral("Aksak") << QStringLiteral("usul/aksak-preview.xml");
        QTest::newRow("Semâî") << QStringLiteral("Semâî") << QStringLiteral("usul/semai-preview.xml");
    }
    void previewGolden()
    {
        QFETCH(QString, name);
        QFETCH(QString, reference);
        const UsulLoadResult result = UsulLibrary().load(QSqlDatabase());
        const UsulRecord *usul = findUsul(result.usuls, name);
        QVERIFY(usul);
        UsulPreviewWriter writer;
        const QString text =
            writer.build(resource(QStringLiteral(":/Library/csv/empty_score_tr_neutral.kvxml")), false,
                         defaultOptions(*usul));
        QCOMPARE(RecordingReporter::instance()->texts(), QStringList());
        // Elements are put on lines of their own so that a difference points to one element
        // instead of to the whole text. The reference must therefore be stored in this form, with
        // a line end at the close.
        const QString diff = ReferenceFile::compareWithReference(
            QString(text).replace(QStringLiteral("><"), QStringLiteral(">\n<")) + QLatin1Char('\n'),
            reference, QStringLiteral("this preview"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void aksakTitlesAndBars()
    {
        const UsulLoadResult result = UsulLibrary().load(QSqlDatabase());
        UsulPreviewWriter::Options options = defaultOptions(*findUsul(result.usuls, QStringLiteral("Aksak")));
        const QByteArray neutral = resource(QStringLiteral(":/Library/csv/empty_score_tr_neutral.kvxml"));
        UsulPreviewWriter writer;
        QString text = writer.build(neutral, false, options);
        QVERIFY(text.contains(QStringLiteral("Aksak (9/8)</title>")));
        // Level 8 of Aksak has no name, and the subtitle then holds a single blank.
        QVERIFY(text.contains(QStringLiteral("> </subtitle>")));
        // Without wholeCycle each component gets its own bar, 4/8 and 5/8. The repeat signs belong
        // to the cycle, so they open the first bar and close the last one.
        QCOMPARE(text.count(QStringLiteral("<bargroup ")), 2);
        QVERIFY(text.contains(
            QStringLiteral("beatnumber=\"4\" beatvalue=\"8\" ending=\"0\" start-line=\"repeat\" "
                           "end-line=\"single\"")));
        QVERIFY(text.contains(
            QStringLiteral("beatnumber=\"5\" beatvalue=\"8\" ending=\"0\" start-line=\"single\" "
                           "end-line=\"repeat\"")));
        QVERIFY(text.contains(QStringLiteral(">Türk Aksağı</float>")));
        // Index, value and name of the level have to be changed together: the index chooses the
        // strokes, while the value and the name appear in the titles.
        options.levelIndex = 0;
        options.levelValue = 4;
        options.levelName = QStringLiteral("Ağır Aksak");
        options.wholeCycle = true;
        options.kudum = true;
        text = writer.build(resource(QStringLiteral(":/Library/csv/empty_score_tr_treble.kvxml")), true,
                            options);
        QVERIFY(text.contains(QStringLiteral("Aksak (9/4)</title>")));
        QVERIFY(text.contains(QStringLiteral(">Ağır Aksak</subtitle>")));
        QCOMPARE(text.count(QStringLiteral("<bargroup ")), 1);
        QCOMPARE(text.count(QStringLiteral("timbre=\"kudum\"")), 2);
        // Both spellings of an empty element mean the same in XML, so either is accepted.
        QVERIFY(text.contains(QStringLiteral("<text></text>")) || text.contains(QStringLiteral("<text/>")));
        QVERIFY(text.contains(QStringLiteral("<bar ref=\"100000001\" clef-type=\"treble\"")));
        QVERIFY(text.contains(QStringLiteral("<bar ref=\"100000002\" clef-type=\"neutral\"")));
        QCOMPARE(RecordingReporter::instance()->texts(), QStringList());
    }

    // Every usul, at every level, in both patterns and both bar structures,
    // reads back as a score with its strokes as chords and syllables.
    void everyPreviewReads()
    {
        const UsulLoadResult result = UsulLibrary().load(QSqlDatabase());
        const QByteArray neutral = resource(QStringLiteral(":/Library/csv/empty_score_tr_neutral.kvxml"));
        for (const UsulRecord &usul : result.usuls) {
            for (int level = 0; level < usul.levels.size(); ++level) {
                // The two bits of variant are the two switches: 0 is the basic pattern by
                // components, 1 embellished by components, 2 basic in one bar and 3 embellished in
                // one bar.
                for (int variant = 0; variant < 4; ++variant) {
                    UsulPreviewWriter::Options options = defaultOptions(usul);
                    options.levelIndex = level;
                    options.levelValue = usul.levels.at(level).level;
                    options.embellished = variant & 1;
                    options.wholeCycle = variant & 2;
                    UsulPreviewWriter writer;
                    const QString text = writer.build(neutral, false, options);
                    const QString what =
                        QStringLiteral("%1 level %2 variant %3").arg(usul.name).arg(level).arg(variant);
                    QVERIFY2(!text.isEmpty(), qPrintable(what));
                    Preview preview(text);
                    // The reporter is not cleared inside the loops. The first message ends the
                    // test, so the text shown always belongs to the preview just read.
                    QVERIFY2(
                        RecordingReporter::instance()->texts().isEmpty(),
                        qPrintable(what + RecordingReporter::instance()->texts().join(QLatin1Char('/'))));
                    const QMap<int, UsulStroke> strokes = UsulPreviewWriter::strokesFor(options);
                    int expected = 0;
                    QStringList syllables;
                    for (const UsulStroke &stroke : strokes) {
                        // A tied extension is written as a second chord, so a count-5 stroke makes
                        // two. An usul without strokes expects 0, and both voices must then be
                        // empty.
                        expected += stroke.tiedExtension ? 2 : 1;
                        // Strokes of the hand "L" carry no syllable in the score, so they are left
                        // out of the expected lyrics.
                        if (stroke.hand != QLatin1String("L"))
                            syllables.append(stroke.syllable);
                    }
                    const QList<NBarSlot *> upper = voiceChords(preview.paper, 0);
                    QCOMPARE(upper.size(), expected);
                    // Both voices have a slot for each chord: where one strikes, the other rests
                    // for the same time. This keeps them aligned.
                    QCOMPARE(voiceChords(preview.paper, 1).size(), expected);
                    QStringList lyrics;
                    for (const NBarSlot *chord : upper)
                        for (const NSyllable *syllable : chord->syllables)
                            lyrics.append(syllable->toPlainText());
                    QVERIFY2(lyrics == syllables, qPrintable(what));
                }
            }
        }
    }

    // A count-5 stroke is a note tied to a dotted note of the same value.
    void countFiveIsTwoTiedChords()
    {
        // The counts 5, 1, 1 and 1 fill the 8 beats. With the first stroke split in two, that
        // makes five chords from four strokes.
        const UsulLoadResult result =
            loadTable({QStringLiteral("1;KISA;Beşli;8;3;8;8;8;5+0,3,DM 1+0,2,tk 1+0,2,tk 1+0,2,tk;;;8;")});
        QVERIFY(!result.failed);
        UsulPreviewWriter writer;
        Preview preview(writer.build(resource(QStringLiteral(":/Library/csv/empty_score_tr_neutral.kvxml")),
                                     false, defaultOptions(result.usuls.value(0))));
        QCOMPARE(RecordingReporter::instance()->texts(), QStringList());
        const QList<NBarSlot *> upper = voiceChords(preview.paper, 0);
        QCOMPARE(upper.size(), 5);
        QCOMPARE(upper.at(0)->slotValue, 4);
        QCOMPARE(upper.at(0)->dotCount, 0);
        // The tie is marked on the note it starts from. The second chord's note is untied,
        // otherwise it would run on into the next stroke. The null check comes first because
        // value(2) gives null when that note is absent.
        QVERIFY(upper.at(0)->notes.value(2) && upper.at(0)->notes.value(2)->tied);
        QCOMPARE(upper.at(1)->slotValue, 4);
        QCOMPARE(upper.at(1)->dotCount, 1);
        QVERIFY(upper.at(1)->notes.value(2) && !upper.at(1)->notes.value(2)->tied);
        // The syllable stands under the first chord alone, so one stroke is not read as two.
        QCOMPARE(upper.at(0)->syllables.size(), 1);
        QCOMPARE(upper.at(1)->syllables.size(), 0);
        // The lower voice rests, hidden, for the same time.
        const QList<NBarSlot *> lower = voiceChords(preview.paper, 1);
        QCOMPARE(lower.at(0)->notes.size(), 0);
        QVERIFY(!lower.at(0)->restVisible);
    }

    // An usul without an embellished pattern still gives a whole score.
    void emptyPatternWritesAnEmptyBar()
    {
        const UsulLoadResult result = UsulLibrary().load(QSqlDatabase());
        UsulPreviewWriter::Options options = defaultOptions(*findUsul(result.usuls, QStringLiteral("Hâvî")));
        options.embellished = true;
        // With no strokes there is nothing to divide by components, so both bar structures must
        // come to the same single bar.
        for (bool whole : {false, true}) {
            options.wholeCycle = whole;
            UsulPreviewWriter writer;
            const QString text = writer.build(
                resource(QStringLiteral(":/Library/csv/empty_score_tr_treble.kvxml")), true, options);
            QCOMPARE(RecordingReporter::instance()->texts(), QStringList());
            QCOMPARE(text.count(QStringLiteral("<bargroup ")), 1);
            Preview preview(text);
            QCOMPARE(RecordingReporter::instance()->texts(), QStringList());
            QCOMPARE(preview.paper->lines.size(), 1);
        }
    }

    // With an archive of scores in two usuls, each usul lists exactly its works.
    void worksComeFromTheArchive()
    {
        QTemporaryDir documents;
        // ArchiveIndex is given the documents folder below, and the scores have to lie in this
        // subfolder of it to be found.
        const QString folder = documents.filePath(QStringLiteral("Kuvo/Archive"));
        QDir().mkpath(folder);
        const struct
        {
            // A line break in the last field separates two usuls of one score. "Aksak 9/8" is not
            // the name of any usul in the table, so that score must turn up in no list.
            const char *file, *title, *usul;
        } scores[] = {{"a.kuvo", "Aksak Şarkı", "Aksak"},
                      {"b.kuvo", "Sofyan İlahi", "Sofyan"},
                      {"c.kuvo", "İki Usullü", "Aksak\nSofyan"},
                      {"d.kuvo", "Başka", "Aksak 9/8"}};
        for (const auto &score : scores) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(score.file));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QString usuls;
            for (const QString &line : QString::fromUtf8(score.usul).split(QLatin1Char('\n')))
                usuls += QStringLiteral("<usul font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%1</usul>").arg(line);
            // Each usul line has become an element of its own by now. The file is closed at the
            // end of each pass, so all four are complete on disk before the index reads them.
            file.write(ScoreContainer::pack(
                QStringLiteral("<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\" "
                               "flow=\"turkish-traditional\"><title "
                               "font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%1</title>%2</score>")
                    .arg(QString::fromUtf8(score.title), usuls)));
        }
        {
            // This block ends the life of the index, and with it its database handle, before the
            // connection is removed below. Qt warns about a connection that is removed while still
            // in use.
            ArchiveIndex index(documents.path());
            index.openArchive();
            QCOMPARE(index.errors, QStringList());
            index.rebuildIndex();
            QCOMPARE(index.errors, QStringList());
            // Only the connection handed over counts, not one open by name.
            for (const UsulRecord &usul : UsulLibrary().load(QSqlDatabase()).usuls)
                QVERIFY2(usul.works.isEmpty(), qPrintable(usul.name));
            const UsulLoadResult result = UsulLibrary().load(index.database);
            // Works must be keyed 1, 2, 3 without a gap. After each append the list is as long as
            // the key should be, and any other key adds a text that makes the comparison fail. The
            // name must be one from the table, as a null record is not handled.
            auto titles = [&result](const QString &name) {
                QStringList list;
                const UsulRecord *usul = findUsul(result.usuls, name);
                for (auto work = usul->works.cbegin(); work != usul->works.cend(); ++work) {
                    list.append(work->title);
                    if (work.key() != list.size())
                        list.append(QStringLiteral("bad key"));
                }
                return list;
            };
            // The score with two usuls appears in both lists, and the one marked "Aksak 9/8" in
            // neither, since names are matched whole.
            QCOMPARE(titles(QStringLiteral("Aksak")),
                     (QStringList{QStringLiteral("Aksak Şarkı"), QStringLiteral("İki Usullü")}));
            QCOMPARE(titles(QStringLiteral("Sofyan")),
                     (QStringList{QStringLiteral("Sofyan İlahi"), QStringLiteral("İki Usullü")}));
            QCOMPARE(titles(QStringLiteral("Semâî")), QStringList());
            index.database.close();
        }
        // The connection goes by Qt's default name, which the whole process shares, so it is
        // removed to leave nothing behind for other code that opens one.
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
};

// The moc file has to be included after the class, because a Q_OBJECT class defined in a source
// file has its meta-object code compiled along with it.
KUVO_TEST_MAIN(TestUsulLibrary)
#include "tst_usullibrary.moc"
