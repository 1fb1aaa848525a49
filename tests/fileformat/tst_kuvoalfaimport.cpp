/*
 * Feeds Kuvo-Alfa texts to the score reader and checks the score that comes out. Tests write
 * records with "|" between the fields; record and kvo turn them into file text, and import hands
 * that to ScoreFixture::readScore. The score is then read back as short text through
 * ImportDescription, or item by item through slotsOf, spannersOf, symbolTypes and tuningNamed.
 * Messages gather in one RecordingReporter shared by the tests, so init empties it before each
 * run.
 */
#include "common/testmain.h"

#include <QScopedPointer>
#include <QTemporaryDir>
#include <cmath>

#include "common/windowservices.h"
#include "fileformat/builtscorecounts.h"
#include "fileformat/importdescription.h"
#include "fileformat/readerlimits.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

using namespace NObjects;
namespace SC = SharedConstants;

namespace {

// One record with its fields joined by "|" for readability; the file
// separates the ten fields by tabs, so missing ones are added empty.
QString record(const QString &fields)
{
    // Empty parts are kept, so "1||5|8" has an empty second field. "1|sol4|1|4" has four fields
    // and gets six empty ones. A record with more than ten is not shortened.
    QStringList list = fields.split(QLatin1Char('|'));
    while (list.size() < 10)
        list << QString();
    return list.join(QLatin1Char('\t'));
}

// A text with its header line first.
QString kvo(const QStringList &records)
{
    QStringList lines{record(QStringLiteral("0|Kuvo-Alfa"))};
    for (const QString &each : records)
        lines << record(each);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The caller owns the score, and gets one to look at even when the import failed.
NPaper *import(const QString &text)
{
    return ScoreFixture::readScore(text, NPaper::InputKuvoAlfa);
}

// The score keeps its spanners of all kinds in one list; the cast picks those of the wanted type
// and keeps their order.
template <typename Item> QList<Item *> spannersOf(NPaper *paper)
{
    QList<Item *> items;
    for (QObject *object : qAsConst(paper->spanners))
        if (auto *item = qobject_cast<Item *>(object))
            items << item;
    return items;
}

// The chords of the first voice of the top staff, through all bars. An index into the list runs on
// over bar lines and counts rests and grace notes too.
QList<NBarSlot *> slotsOf(NPaper *paper)
{
    QList<NBarSlot *> barSlots;
    for (NLineSlot *column : ImportDescription::columnsOf(paper))
        barSlots += column->bars.first()->voices.first();
    return barSlots;
}

// A chord holds its articulations as a list of lists; they are joined here, so the position within
// the outer list is lost.
QList<int> symbolTypes(const NBarSlot *slot)
{
    QList<int> types;
    for (const QList<NSymbol *> &list : slot->articulations)
        for (const NSymbol *symbol : list)
            types << symbol->symbolType;
    return types;
}

// Points into the score's own list, so the result must not be used after the score is gone or its
// tunings have changed. Null when no tuning has the name.
const TuningRecord *tuningNamed(NPaper *paper, const QString &name)
{
    for (const TuningRecord &tuning : qAsConst(paper->tunings))
        if (tuning.name == name)
            return &tuning;
    return nullptr;
}

} // namespace

class TestKuvoAlfaImport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each data row as well. A message left by an earlier row would fail
    // the checks for silence and for exactly one message.
    void init() { RecordingReporter::instance()->clear(); }

    // Level 0 is mi4 and each syllable is one step: do4 is -2, sol4 2, do5 5. Tuplets do not show
    // in this text, so values are the written ones.
    void importsMusic_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("music");

        // Without a time signature every slot fills its bar.
        QTest::newRow("no time signature") << QStringList{"1|sol4|1|4", "1|la4|1|2"} << "2:4 | 3:2";
        // 3/8 is a quarter and an eighth, hence one dot.
        QTest::newRow("three eighths") << QStringList{"1|sol4|3|8"} << "2:4.";
        // 7/16 is 1/4 + 1/8 + 1/16, hence two dots.
        QTest::newRow("seven sixteenths") << QStringList{"1|sol4|7|16"} << "2:4..";
        // 9/24 reduces to 3/8 and is written like it, without a tuplet.
        QTest::newRow("nine twenty-fourths") << QStringList{"1|sol4|9|24"} << "2:4.";
        // 5/8 is no single written value: it becomes 3/8 + 1/4, the longer part first, tied.
        QTest::newRow("five eighths: tied halves") << QStringList{"1|sol4|5|8"} << "2:4~. 2:4";
        // Split like the note above, but rests take no tie.
        QTest::newRow("five eighths of a rest") << QStringList{"1||5|8"} << "r4. r4";
        QTest::newRow("exact values of codes 7 and 12")
            << QStringList{"7|sol4|1|16", "12|re5|2|8"} << "2:16 | 6:4";
        QTest::newRow("syllables of any case, octaves")
            << QStringList{"1|DO4|1|4", "1|Si3|1|4", "1|sol5|1|4"} << "-2:4 | -3:4 | 9:4";
        // "x" is no syllable, yet the record keeps its length.
        QTest::newRow("no syllable is a rest") << QStringList{"1|x4|1|4"} << "r4";
        // An empty numerator drops the record; one that is no number refuses the file, as
        // reportsTheFailingLine shows.
        QTest::newRow("no numerator, no slot") << QStringList{"1|sol4||4", "1|la4|1|4"} << "3:4";
        // The two halves fill the bar, so the whole note opens the next one.
        QTest::newRow("4/4 fills up")
            << QStringList{"51||4|4", "1|sol4|1|2", "1|la4|1|2", "1|si4|1|1"} << "2:2 3:2 | 4:1";
        QTest::newRow("a bar of beat value 0 is always full")
            << QStringList{"51||4|0", "1|sol4|1|4", "1|la4|1|4"} << "2:4 | 3:4";
        // The second mi4 repeats no sign, the third is plain and needs a natural, and after the
        // bar line the sign is written again.
        QTest::newRow("an accidental holds for the bar")
            << QStringList{"51||4|4", "1|mi4#3|1|4", "1|mi4#3|1|4", "1|mi4|1|4", "1|fa4|1|4", "1|mi4#3|1|4"}
            << "0:4[#4] 0:4 0:4[n] 1:4 | 0:4[#4]";
        // "x5" names no accidental, so the second mi4 shows no sign and the level is forgotten;
        // the third therefore needs no natural.
        QTest::newRow("a code naming nothing clears the level")
            << QStringList{"51||4|4", "1|mi4#3|1|4", "1|mi4x5|1|4", "1|mi4|1|4"} << "0:4[#4] 0:4 0:4";
        // After the code 63 line the same kind of codes mean comma accidentals: "#4" gives c#5 and
        // "b5" cb4, while "#6" names nothing.
        QTest::newRow("the comma scheme")
            << QStringList{"51||4|4", "63|||||||thm", "1|mi4#4|1|4", "1|fa4#6|1|4", "1|sol4b5|1|4"}
            << "0:4[c#5] 1:4 2:4[cb4]";
        QTest::newRow("upper-case codes on notes") << QStringList{"1|MI4B5|1|4"} << "0:4[b5]";
        // The grace notes come out as eighths whatever their fraction says, even 3/7.
        QTest::newRow("grace notes before and after")
            << QStringList{"51||4|4", "8|la4|3|7", "1|sol4|1|4", "10|sol4|1|4", "8|la4|1|8"}
            << "g3:8 2:4 2:4 g3:8";
        // A line starting with ";" and the codes 99, "x" and 62 leave no trace, so only re4
        // remains.
        QTest::newRow("comments and unknown codes")
            << QStringList{";1|do4|1|4", "99|do4|1|4", "x|do4|1|4", "62|||||||", "1|re4|1|4"} << "-1:4";
        // Three twelfths make 1/4 and fill the 2/4 bar together with the last quarter.
        QTest::newRow("triplet eighths")
            << QStringList{"51||2|4", "1|do5|1|12", "1|do5|1|12", "1|do5|1|12", "1|re5|1|4"}
            << "5:8 5:8 5:8 6:4";
        // The quarter fills the bar and the line break follows; no empty bar may stay behind it.
        QTest::newRow("an empty last bar goes") << QStringList{"51||1|4", "1|do5|1|4", "21|||||||"} << "5:4";
        // Values a score holds only under a tuplet: a ninth counts to a
        // triplet as a sixth, written as a quarter under 3:2; a fourteenth
        // as an eighth under 7:4.
        QTest::newRow("a ninth and a fourteenth") << QStringList{"1|sol4|1|9", "1|la4|1|14"} << "2:4 | 3:8";
        // Such chords fill a bar as their lengths add up: fourteen
        // fourteenths, or 44 forty-fourths, make a whole note.
        for (int value : {14, 44}) {
            // The extra quarter at the end shows where the bar closes: it must open the second
            // bar, which takes an exact sum. Adding rounded fractions could end just below or
            // above a whole note.
            QStringList records{"51||4|4"};
            QStringList chords;
            for (int i = 0; i < value; ++i) {
                records << QStringLiteral("1|sol4|1|%1").arg(value);
                // 1/14 is an eighth under 7:4, and 1/44 a thirty-second under 11:8, as 1/32 × 8/11
                // = 1/44.
                chords << (value == 14 ? QStringLiteral("2:8") : QStringLiteral("2:32"));
            }
            QTest::addRow("%d of 1/%d fill a bar", value, value)
                << (records << QStringLiteral("1|la4|1|4")) << chords.join(QLatin1Char(' ')) + " | 3:4";
        }
    }
    void importsMusic()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, music);
        QScopedPointer<NPaper> paper(import(kvo(records)));
        // The reported texts are shown on failure, since they name the line that was refused.
        QVERIFY2(!paper->loadFailed,
                 qPrintable(RecordingReporter::instance()->texts().join(QLatin1Char('\n'))));
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        QCOMPARE(ImportDescription::describe(paper.data()), music);
        // The import leaves nothing to undo.
        QCOMPARE(paper->undoStack.count(), 0);
        const QList<NLineSlot *> columns = ImportDescription::columnsOf(paper.data());
        // The last bar closes with the final bar line without any record asking for it.
        QCOMPARE(columns.last()->closingBarLine, int(BarLineDoubleThick));
    }

    // Chords that values outside the powers of two put under one ratio
    // share a tuplet over each group they fill, within a bar; the file's
    // own triplets stay as they are and keep their chords apart.
    void chordsOfOneRatioShareTuplets_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("tuplets");
        // Gives a list of equal records, to be appended to the time signature.
        auto repeated = [](int count, const QString &record) {
            QStringList records;
            while (records.size() < count)
                records << record;
            return records;
        };
        // Code 7 takes its value as it stands, and three such twelfths still come under one
        // tuplet.
        QTest::newRow("exact twelfths of code 7")
            << (QStringList{"51||4|4"} << repeated(3, "7|sol4|1|12")) << "3:2 on 1-3";
        // The grace note adds no length but counts as a chord: seven fourteenths and one grace
        // note give the span 1-8.
        QTest::newRow("a grace note inside a septuplet")
            << (QStringList{"51||4|4"} << repeated(3, "1|sol4|1|14") << "8|la4|1|8"
                                       << repeated(4, "1|sol4|1|14"))
            << "7:4 on 1-8";
        // The triplet interrupts the first two fourteenths, so they get a tuplet of their own
        // although they do not fill a group of seven; the seven after it do.
        QTest::newRow("the file's triplet between fourteenths")
            << (QStringList{"51||4|4"} << repeated(2, "1|sol4|1|14") << repeated(3, "1|la4|1|12")
                                       << repeated(7, "1|sol4|1|14"))
            << "7:4 on 1-2, 3:2 on 3-5, 7:4 on 6-12";
        // Four twentieths pass a bar of 3/16; the fifth opens the next.
        QTest::newRow("a bar line cuts a quintuplet")
            << (QStringList{"51||3|16"} << repeated(5, "1|sol4|1|20")) << "5:4 on 1-4 | 5:4 on 1";
        // Five twentieths are exactly 1/4, so here groups and bars end together.
        QTest::newRow("bars of 1/4 hold a quintuplet each")
            << (QStringList{"51||1|4"} << repeated(10, "1|sol4|1|20")) << "5:4 on 1-5 | 5:4 on 1-5";
    }
    void chordsOfOneRatioShareTuplets()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, tuplets);
        QScopedPointer<NPaper> paper(import(kvo(records)));
        QVERIFY2(!paper->loadFailed,
                 qPrintable(RecordingReporter::instance()->texts().join(QLatin1Char('\n'))));
        QCOMPARE(ImportDescription::tuplets(paper.data()), tuplets);
    }

    // The message names the line among the non-empty lines, from 1.
    void reportsTheFailingLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");

        // kvo ends its text with a line break, so the split leaves an empty last entry. It is not
        // counted, and a line appended after it still gets the next number.
        auto lines = [](const QStringList &records) { return kvo(records).split(QLatin1Char('\n')); };
        QTest::newRow("nine fields") << (lines({"1|sol4|1|4"}) << QStringLiteral("1\tla4\t1\t4\t\t\t\t\t"))
                                     << 3;
        QTest::newRow("a header of nine fields")
            << QStringList{"0\t\t\t\t\t\t\t\t", record("1|sol4|1|4")} << 1;
        // The five entries include two empty ones, so the broken record is the third that counts.
        QTest::newRow("empty lines do not count")
            << QStringList{record("0"), "", record("1|sol4|1|4"), "", "1\tla4"} << 3;
        QTest::newRow("numerator no number") << lines({"1|sol4|x|4"}) << 2;
        QTest::newRow("denominator 0") << lines({"1|sol4|1|0"}) << 2;
        // A known syllable needs its octave, whereas "x4" in importsMusic passes as a rest.
        QTest::newRow("no octave") << lines({"1|sol|1|4"}) << 2;
        QTest::newRow("code 7 with numerator 0") << lines({"7|sol4|0|4"}) << 2;
        // Two lines come before the bad record, the header and a good note; the number must follow
        // the record and not stay at 2.
        QTest::newRow("code 12 with numerator 0") << lines({"1|la4|1|4", "12|sol4|0|8"}) << 3;
        QTest::newRow("a value too short to draw") << lines({"1|sol4|1|4096"}) << 2;
        QTest::newRow("triplet across a bar line")
            << lines({"51||1|4", "1|do5|1|12", "1|do5|1|12", "1|re5|1|8", "1|do5|1|12"}) << 6;
        // The line with the groups is named, not the time signature before it.
        QTest::newRow("beat group that is no digit") << lines({"51||4|4", "14|||||||-1|2"}) << 3;
        QTest::newRow("beat groups summing to 0") << lines({"51||4|4", "14|||||||0|0"}) << 3;
        // A line break belongs to a bar that is already there, and here none is.
        QTest::newRow("line break before any bar") << lines({"21"}) << 2;
        QTest::newRow("time signature no number") << lines({"51||x|4"}) << 2;
        QTest::newRow("time signature beyond reach") << lines({"51||99999|4"}) << 2;
        QTest::newRow("tempo of 0") << lines({"52||1|4|0"}) << 2;
        QTest::newRow("tempo no number") << lines({"52||1|4|fast"}) << 2;
        // 8/4 is well-formed as a fraction but matches no beat value.
        QTest::newRow("tempo of no beat") << lines({"52||8|4|60"}) << 2;
        QTest::newRow("transposition no number") << lines({"50|||||||Rast", "61|||||||x"}) << 3;
        QTest::newRow("transposition without a makam") << lines({"61|||||||53"}) << 2;
        QTest::newRow("transposition beyond reach") << lines({"50|||||||Rast", "61|||||||100000"}) << 3;
    }
    void reportsTheFailingLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QScopedPointer<NPaper> paper(import(lines.join(QLatin1Char('\n'))));
        QVERIFY(paper->loadFailed);
        // Exactly one message is expected: the import stops at the first bad line. Heading and
        // detail are joined by " | ".
        QCOMPARE(RecordingReporter::instance()->texts(),
                 QStringList{QStringLiteral(
                                 "The Kuvo-Alfa score could not be opened. | Line %1 contains invalid data.")
                                 .arg(line)});
    }

    void importsAttachments()
    {
        QScopedPointer<NPaper> paper(import(kvo({
            "51||4|4",
            "1|do5|1|8||1||Üs|kü",     // crescendo starts, two syllables
            "1|re5|1|8|99|90",         // mP, a slur starts
            "1|mi5|1|8|99||1",         // the crescendo ends; the slur goes on
            "1|fa5|1|8|50|||Sofyan|^", // staccato; a floating text
            "12|sol5|1|8",             // trill; closes the slur
            "23|la5|1|8|101|124",      // mordent, fermata, decrescendo starts
            "1|si5|1|8|100|90",        // tied to the next; mP again gives no new mark
            "1|si5|1|8|||124",         // the decrescendo ends
            "7|do5|1|1",               // one tremolo stroke
            "51||2|4",
            "1|do5|1|12",
            "1|re5|1|12",
            "1|mi5|1|12",
            "1|fa5|1|4",
        })));
        QVERIFY(!paper->loadFailed);
        // Chords 0 to 7 are the eighths of the first bar, 8 the whole note, 9 to 11 the triplet
        // and 12 the last quarter.
        const QList<NBarSlot *> barSlots = slotsOf(paper.data());
        QCOMPARE(barSlots.size(), 13);

        // The two text fields of one record become two verses under the same chord, in field
        // order.
        QCOMPARE(barSlots.at(0)->syllables.size(), 2);
        QCOMPARE(barSlots.at(0)->syllables.at(0)->toPlainText(), QStringLiteral("Üs"));
        QCOMPARE(barSlots.at(0)->syllables.at(1)->toPlainText(), QStringLiteral("kü"));
        QCOMPARE(paper->staffGroups.first().staves.first().min, -15); // room for the second verse
        QCOMPARE(barSlots.at(3)->syllables.size(), 0);
        // With "^" behind it a text is no lyric: it hangs on the chord as a child item and does
        // not appear among the syllables.
        QList<NSyllable *> floating;
        for (QGraphicsItem *child : barSlots.at(3)->childItems())
            if (auto *text = dynamic_cast<NSyllable *>(child))
                floating << text;
        QCOMPARE(floating.size(), 1);
        QCOMPARE(floating.first()->toPlainText(), QStringLiteral("Sofyan"));
        QVERIFY(floating.first()->font().bold());

        QCOMPARE(symbolTypes(barSlots.at(3)), QList<int>{SymbolStaccato});
        QCOMPARE(symbolTypes(barSlots.at(4)), QList<int>{SymbolTrill});
        QCOMPARE(symbolTypes(barSlots.at(5)).size(), 2);
        QVERIFY(symbolTypes(barSlots.at(5)).contains(SymbolMordent));
        QVERIFY(symbolTypes(barSlots.at(5)).contains(SymbolFermata));
        // Chord 6 carries the tie; chord 7 is the same si5 it leads to.
        QVERIFY(barSlots.at(6)->notes.first()->tied);
        QCOMPARE(barSlots.at(8)->tremoloCount, 1);

        const QList<NSlur *> slurs = spannersOf<NSlur>(paper.data());
        // The second 99, at chord 2, opens no further slur while the first is running.
        QCOMPARE(slurs.size(), 1);
        QCOMPARE(slurs.first()->startSlot, barSlots.at(1));
        QCOMPARE(slurs.first()->endSlot, barSlots.at(4));

        // Keyed by type, so a further mark of one type would not add an entry but could replace
        // the earlier one; the mP repeated at chord 6 would then show as a wrong start.
        QMap<int, QPair<NBarSlot *, NBarSlot *>> dynamics;
        for (NDynamic *dynamic : spannersOf<NDynamic>(paper.data()))
            dynamics.insert(dynamic->dynamicType, {dynamic->startSlot, dynamic->endSlot});
        QCOMPARE(dynamics.size(), 3);
        // A plain dynamic starts and ends at one chord; the hairpins span from their opening to
        // their closing chord.
        QCOMPARE(dynamics.value(mP), qMakePair(barSlots.at(1), barSlots.at(1)));
        QCOMPARE(dynamics.value(CrescendoHairpin), qMakePair(barSlots.at(0), barSlots.at(2)));
        QCOMPARE(dynamics.value(DecrescendoHairpin), qMakePair(barSlots.at(5), barSlots.at(7)));

        // Three twelfths make a 3:2 tuplet of eighths, beamed.
        const QList<NTuplet *> tuplets = spannersOf<NTuplet>(paper.data());
        QCOMPARE(tuplets.size(), 1);
        QCOMPARE(tuplets.first()->startSlot, barSlots.at(9));
        QCOMPARE(tuplets.first()->endSlot, barSlots.at(11));
        QCOMPARE(tuplets.first()->dividend, 3);
        QCOMPARE(tuplets.first()->divisor, 2);
        QVERIFY(barSlots.at(9)->beam);
        QCOMPARE(barSlots.at(9)->beam, barSlots.at(11)->beam);
        // Bars of 8/8, 1/1 and 2/4 in length: one column each, and none left over at the end.
        QCOMPARE(ImportDescription::columnsOf(paper.data()).size(), 3);
    }

    // What the import lays out is what a saved file keeps: texts leave out
    // what a score file cannot hold, so the score saved and opened again
    // keeps its lines.
    void readsBackAsImported_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("lines");
        // Put on both sides of the syllable. If the import measured them and the saved file
        // dropped them, the lines could break elsewhere after reopening.
        const QString nuls(60, QChar(0));
        // Without a time signature each note fills a bar; the code 21 after the third makes the
        // second line.
        QTest::newRow("NULs in a lyric, bars without a time signature")
            << QStringList{"1|sol4|1|4", "1|la4|1|4||||" + nuls + "la" + nuls, "1|si4|1|4", "21", "1|do5|1|4",
                           "1|re5|1|4"}
            << 2;
        // The literal "De\x1f" is split before "de" because a hex escape takes in all hex digits
        // that follow, and d and e are such digits.
        QTest::newRow("control characters in titles and texts")
            << QStringList{"60|||||||Gel\x01\x02 Güzelim",
                           "58|||||||De\x1f"
                           "de",
                           "51||4|4||||Sof\x07yan", "1|la4|1|4||||x\x0by|^", "1|la4|1|4"}
            << 1;
        QTest::newRow("a carriage return inside the form text")
            << QStringList{"57|||||||Şar\rkı", "1|la4|1|1"} << 1;
    }
    void readsBackAsImported()
    {
        QFETCH(QStringList, records);
        QFETCH(int, lines);
        QScopedPointer<NPaper> paper(import(kvo(records)));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(paper->lines.size(), lines);
        const QString written = paper->toXml(nullptr);
        QScopedPointer<NPaper> again(ScoreFixture::readScore(written, NPaper::InputScoreXml));
        QVERIFY(!again->loadFailed);
        QCOMPARE(again->lines.size(), lines);
        // Writing the reopened score must give the same text, so nothing is lost or changed by one
        // round of saving and opening.
        QCOMPARE(again->toXml(nullptr), written);
        QCOMPARE(again->titleItem->toPlainText(), paper->titleItem->toPlainText());
        QCOMPARE(again->composerItem->toPlainText(), paper->composerItem->toPlainText());
    }

    void graceNotesAreSlurred()
    {
        QScopedPointer<NPaper> paper(
            import(kvo({"51||4|4", "8|la4|1|8", "1|sol4|1|4", "10|sol4|1|4", "8|la4|1|8"})));
        // Chord 0 is the grace note before, 1 and 2 the main notes, 3 the grace note after; the
        // code 10 note takes the following grace note to itself.
        const QList<NBarSlot *> barSlots = slotsOf(paper.data());
        QVERIFY(barSlots.at(0)->grace && barSlots.at(0)->graceBeforeNote);
        QVERIFY(barSlots.at(3)->grace && !barSlots.at(3)->graceBeforeNote);
        QCOMPARE(barSlots.at(0)->stemType, StemUp);
        // Collected as pairs, so that the checks do not depend on the order in which the slurs
        // were made.
        QList<QPair<NBarSlot *, NBarSlot *>> ends;
        for (NSlur *slur : spannersOf<NSlur>(paper.data()))
            ends << qMakePair(slur->startSlot, slur->endSlot);
        QCOMPARE(ends.size(), 2);
        // A grace note before is slurred to the note after it, one that follows is slurred from
        // the note before it.
        QVERIFY(ends.contains(qMakePair(barSlots.at(0), barSlots.at(1))));
        QVERIFY(ends.contains(qMakePair(barSlots.at(2), barSlots.at(3))));
    }

    // Each bar of 1/4 holds one note, so a record's note number is its column. Opening markers act
    // on the note's own column; closing ones act on the column before, as the note's own bar is
    // still empty when they are read.
    void navigation()
    {
        QScopedPointer<NPaper> paper(import(kvo({
            "51||1|4",
            "9|do5|1|4||||[",   // segno at the start, column 0
            "9|re5|1|4||||(",   // opening repeat, column 1
            "9|mi5|1|4|||||]",  // its bar still empty: remembers column 1
            "9|fa5|1|4||||(1",  // ending 1 from column 3 on
            "9|sol5|1|4",       // column 4 carries ending 1
            "9|la5|1|4|||||1)", // column 5 ends it
            "9|si5|1|4|||||:",  // column 5 gets a closing repeat
            "9|do5|1|4||||(2",  // ending 2, column 7
            "9|re5|1|4|||||2)", // column 7 closes double, column 8 without ending
            "21",               // a break after column 8
            "9|mi5|1|4|||||$",  // segno at the end of column 8; the end is column 1
        })));
        QVERIFY(!paper->loadFailed);
        // The markers must not disturb the notes: ten records, ten columns.
        QCOMPARE(ImportDescription::describe(paper.data()),
                 QStringLiteral("5:4 | 6:4 | 7:4 | 8:4 | 9:4 | 10:4 | 11:4 | 5:4 | 6:4 | 7:4"));
        const QList<NLineSlot *> columns = ImportDescription::columnsOf(paper.data());
        // 0 stands for no ending. Ending 1 covers columns 3 and 4, since its closing marker comes
        // with column 5; ending 2 covers column 7 only.
        QList<int> endings;
        for (NLineSlot *column : columns)
            endings << column->endingNumber;
        QCOMPARE(endings, (QList<int>{0, 0, 0, 1, 1, 0, 0, 2, 0, 0}));
        QCOMPARE(columns.at(1)->openingBarLine, int(BarLineRepeat));
        // The ":" stands at the note of column 6 and closes column 5.
        QCOMPARE(columns.at(5)->closingBarLine, int(BarLineRepeat));
        QCOMPARE(columns.at(7)->closingBarLine, int(BarLineDouble));
        QVERIFY(columns.at(8)->lineBreak);
        // "[" puts the segno to the left of its bar, "$" to the right of the bar before its note.
        QCOMPARE(columns.at(0)->bars.first()->leftSymbols.size(), 1);
        QCOMPARE(columns.at(0)->bars.first()->leftSymbols.first()->symbolType, int(SymbolSegno));
        QCOMPARE(columns.at(8)->bars.first()->rightSymbols.size(), 1);
        QCOMPARE(columns.at(8)->bars.first()->rightSymbols.first()->symbolType, int(SymbolSegno));
        // The column remembered from "]" gets the end sign when the "$" is read, far behind it.
        QCOMPARE(columns.at(1)->bars.first()->rightSymbols.size(), 1);
        QCOMPARE(columns.at(1)->bars.first()->rightSymbols.first()->symbolType, int(SymbolSon));
        // A marker is not a lyric.
        for (NBarSlot *slot : slotsOf(paper.data()))
            QVERIFY(slot->syllables.isEmpty());
    }

    // The makam line and the form line feed more than one place each: the subtitle joins both
    // names, the makam also fills its own item and the form the keywords.
    void titlesTempoAndPage()
    {
        QScopedPointer<NPaper> paper(import(kvo({
            "60|||||||Gel Güzelim",
            "58|||||||Dede Efendi",
            "59|||||||?",
            "59|||||||Yahya Kemal",
            "57|||||||Şarkı",
            "50|||||||Hicaz|b4b4/f4#4/c4#4",
            "51||4|4||||Sofyan",
            "52||1|4|72.9",
            "1|la4|1|1",
        })));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Gel Güzelim"));
        QCOMPARE(paper->composerItem->toPlainText(), QStringLiteral("Composer: Dede Efendi"));
        // The "?" record counts as no lyricist, and the name after it is taken.
        QCOMPARE(paper->lyricistItem->toPlainText(), QStringLiteral("Lyricist: Yahya Kemal"));
        QCOMPARE(paper->subtitleItem->toPlainText(), QStringLiteral("Hicaz Şarkı"));
        QCOMPARE(paper->maqamItem->toPlainText(), QStringLiteral("Hicaz"));
        QCOMPARE(paper->usulItem->toPlainText(), QStringLiteral("Sofyan"));
        QCOMPARE(paper->keywords, QStringLiteral("Şarkı"));
        QCOMPARE(paper->author, QStringLiteral("Kuvo-Alfa"));
        QVERIFY(paper->titleVisible && paper->subtitleVisible && paper->composerVisible &&
                paper->lyricistVisible);
        // Makam and usul are filled in but hidden; the usul is shown as a text at the first bar
        // instead.
        QVERIFY(!paper->maqamVisible && !paper->usulVisible);
        QCOMPARE(paper->titleHeight, 149.53125f);
        QCOMPARE(paper->staffScale, 0.8f);
        // 1.25 is the inverse of the staff scale 0.8, so the page grows as the staves shrink.
        QCOMPARE(paper->pageWidth, 913.5f * 1.25f);
        const StaffRecord &staff = paper->staffGroups.first().staves.first();
        QVERIFY(staff.dynamicHeight);
        QCOMPARE(staff.timbre, 0);

        NLineSlot *first = ImportDescription::columnsOf(paper.data()).first();
        QVERIFY(first->tempoMark);
        QCOMPARE(first->tempoMark->noteValue, 4);
        // 72.9 is cut to 72, not rounded to 73.
        QCOMPARE(first->tempoMark->numberText->toPlainText(), QStringLiteral("72"));
        bool usulText = false;
        for (QGraphicsItem *child : first->bars.first()->childItems())
            if (auto *text = dynamic_cast<NSyllable *>(child))
                usulText = usulText || text->toPlainText() == QLatin1String("Sofyan");
        QVERIFY(usulText);
    }

    // There is no form here, so the subtitle would be "Hicaz" alone, which the title already
    // contains.
    void subtitleLeftOutWhenTheTitleHoldsIt()
    {
        QScopedPointer<NPaper> paper(import(kvo({"60|||||||Hicaz Peşrev", "50|||||||Hicaz", "1|la4|1|4"})));
        QVERIFY(!paper->subtitleVisible);
        QCOMPARE(paper->titleHeight, 122.34375f);
        QVERIFY(!paper->composerVisible && !paper->lyricistVisible);
    }

    void makamTunings()
    {
        // Found among the built-in makam tunings by name, or made from the
        // line's own key signature; the bar uses it and its accidentals hold.
        QScopedPointer<NPaper> paper(import(kvo({
            "51||4|4",
            "50|||||||Hicaz|c4#9",
            "1|si4b4|1|4",
            "1|si4|1|4",
            "1|do5#4|1|4",
            "1|do5|1|4",
            "50|||||||Yeni Makam|e4b1/a4#2",
            "1|mi4b1|1|4",
            "1|la4|1|4",
            "1|mi5|1|2",
        })));
        QVERIFY(!paper->loadFailed);
        // In the first bar si4b4 and do5#4 agree with Hicaz and need no sign, while the plain
        // notes need naturals. In the second, e4 and a4 stand for levels 0 and 3; mi5, at level 7,
        // needs a natural too, so the signature holds in the other octave.
        QCOMPARE(ImportDescription::describe(paper.data()),
                 QStringLiteral("4:4 4:4[n] 5:4 5:4[n] | 0:4 3:4[n] 7:2[n]"));
        const TuningRecord *hicaz = tuningNamed(paper.data(), QStringLiteral("Hicaz"));
        const TuningRecord *own = tuningNamed(paper.data(), QStringLiteral("Yeni Makam"));
        QVERIFY(hicaz && own);
        QCOMPARE(paper->tunings.size(), 2);      // the tunings no bar uses are gone
        // The line gives one accidental, "c4#9", so three can only come from the built-in tuning.
        QCOMPARE(hicaz->keySignature.size(), 3); // the library's, not the line's
        QCOMPARE(own->keySignature,
                 (QList<LevelAccidental>{LevelAccidental(0, QUuid(SC::accidentalFazlaFlat)),
                                         LevelAccidental(3, QUuid(SC::accidentalFazlaSharp))}));
        const QList<NLineSlot *> columns = ImportDescription::columnsOf(paper.data());
        QCOMPARE(columns.at(0)->bars.first()->tuningId, hicaz->id);
        QCOMPARE(columns.at(1)->bars.first()->tuningId, own->id);
    }

    // A makam line's key signature is held to the score file's limit: one
    // of 31 accidentals is imported, and drawn at every line start, the
    // budget charges it at every bar; one of 32 or more refuses the file
    // with its count and the limit, before any bar is made.
    void keySignatureWithinTheLimit_data()
    {
        QTest::addColumn<int>("accidentals");
        // An empty refusal marks the row that has to be imported.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("31") << 31 << QString();
        QTest::newRow("32") << 32 << ReaderLimits::keySignatureTooLong(32);
        QTest::newRow("1,999") << 1999 << ReaderLimits::keySignatureTooLong(1999);
    }
    void keySignatureWithinTheLimit()
    {
        QFETCH(int, accidentals);
        QFETCH(QString, refusal);
        QStringList tokens;
        // The octave digit runs from 0 to 9 and starts again, so 31 tokens hold repeats; each one
        // counts, and none is merged with its equal.
        for (int i = 0; i < accidentals; ++i)
            tokens << QStringLiteral("c%1#2").arg(i % 10);
        QStringList records{"50|||||||Uzun|" + tokens.join(QLatin1Char('/'))};
        // No time signature, so five notes make five bars.
        for (int i = 0; i < 5; ++i)
            records << QStringLiteral("1|sol4|1|4");
        QScopedPointer<NPaper> paper(import(kvo(records)));
        if (!refusal.isEmpty()) {
            QVERIFY(paper->loadFailed);
            QCOMPARE(RecordingReporter::instance()->texts(),
                     QStringList{ReaderLimits::scoreTooLarge() + QStringLiteral(" | ") + refusal});
            // Nothing was built: the refusal comes before the first bar.
            QVERIFY(ImportDescription::describe(paper.data()).isEmpty());
            return;
        }
        QVERIFY(!paper->loadFailed);
        QCOMPARE(tuningNamed(paper.data(), QStringLiteral("Uzun"))->keySignature.size(), accidentals);
        QCOMPARE(ImportDescription::columnsOf(paper.data()).size(), 5);
        // Charged at each bar: 5 × 31 = 155.
        QCOMPARE(BuiltScoreCounts::of(*paper).keySignatureAccidentals, 5 * accidentals);
        // What the import accepts, the score reader must accept as well.
        QScopedPointer<NPaper> again(ScoreFixture::readScore(paper->toXml(nullptr), NPaper::InputScoreXml));
        QVERIFY(!again->loadFailed);
    }

    void transposesByCommas()
    {
        QScopedPointer<NPaper> plain(import(kvo({"50|||||||Rast", "1|sol4|1|4"})));
        // The two transpositions add up: 53 - 9 = 44 commas.
        QScopedPointer<NPaper> shifted(
            import(kvo({"50|||||||Rast", "61|||||||53", "61|||||||-9", "1|sol4|1|4"})));
        const TuningRecord *before = tuningNamed(plain.data(), QStringLiteral("Rast"));
        const TuningRecord *after = tuningNamed(shifted.data(), QStringLiteral("Rast"));
        QVERIFY(before && after);
        // Levels -2 to 4 are do4 to si4, one of each step. With 53 commas to the octave, 44 commas
        // multiply a value by 2^(44/53), about 1.778.
        for (int level = -2; level <= 4; ++level)
            QVERIFY(std::fabs(after->levels.value(level) -
                              before->levels.value(level) * std::pow(2.0, 44 / 53.0)) < 0.01);
    }

    // The window reads ".kvo" files as ISO 8859-9.
    void windowReadsTurkishText()
    {
        // Declared first, so it outlives the window deleted at the end.
        WindowServices services;
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("eser.kvo")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Latin-1 has no "ş" or "ı", so the title carries "SI" in their place until the bytes are
        // put in below; nothing else in the text contains "SI".
        QByteArray bytes = kvo({"60|||||||BaSIk Kalp", "1|la4|1|4"}).toLatin1();
        bytes.replace("SI", "\xfe\xfd"); // "şı" in ISO 8859-9
        // Gives the file Windows line ends, which must not end up in the title.
        bytes.replace('\n', "\r\n");
        file.write(bytes);
        // Closed first, so that all bytes are in the file when the window opens it.
        file.close();
        auto *window = new SorvanelMain(nullptr, file.fileName(), QString(), QString(), QString());
        QVERIFY(window->document);
        QCOMPARE(window->document->titleItem->toPlainText(), QString::fromUtf8("Başık Kalp"));
        // Deleted by hand, before the temporary folder and the services go out of scope.
        delete window;
    }
};

KUVO_TEST_MAIN(TestKuvoAlfaImport)
#include "tst_kuvoalfaimport.moc"
