/*
 * Checks that the text dump of a score shows changes of model state and nothing else. richScore()
 * builds a full document, changes() lists single edits of it, and everyFieldShows() applies one
 * edit per data row to a fresh document and expects another dump. Further tests hold the reverse:
 * an equal build, renewed identifiers or a new layout must leave the dump alone. The last test
 * fixes the form of the diff that compare() gives. The edits reach items by fixed positions, so
 * richScore() and changes() have to be altered together.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/items/beamfixture.h"

#include <functional>

#include <QCoreApplication>

#include "score/commands/ncmdcreatebeam.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"

using namespace NObjects;

namespace {

// A document with one item of every kind the model holds, built the same
// way every time.
NPaper *richScore()
{
    // The paper passes to the caller, which has to see to its deletion.
    NPaper *paper = SlotFixture::newScore();
    QVector<StaffGroupRecord> groups = paper->staffGroups;
    // The second staff is the staves[1] that the staff name, staff quiet and staff order changes
    // reach for.
    groups[0].staves.append(StaffRecord(groups.at(0)));
    groups[0].groupLine = GroupLineBracket;
    paper->setStaffList(groups);
    // A copy keeps the first tuning's levels and texts; the new id is what lets a bar refer to
    // this one and not to the first.
    TuningRecord second = paper->tunings.first();
    second.id = QUuid::createUuid();
    second.name = QStringLiteral("Rast");
    // Both lists get an entry so that the changes which clear them have something to take away.
    second.keySignature = {LevelAccidental(2, paper->accidentals.at(3).id)};
    second.keyMap.insert(char(60), LevelAccidental(0, paper->accidentals.at(1).id));
    paper->tunings.append(second);
    paper->setMetaData(QStringLiteral("Itri"), QStringLiteral("Neva"), QStringLiteral("kâr"));
    paper->setTitleTexts(QStringLiteral("Kâr"), QString(), QString(), QString(), QString(), QString());
    paper->titleItem->setEdited(true);

    // Column 1 of the first line carries all the marks that follow, and firstBar() and the column
    // changes look for them there. The values set here must differ from those in changes(): the
    // ending is 1 here and 2 there, the repeats 2 here and 3 there.
    NLineSlot *column = paper->lines.first()->lineSlots.at(1);
    column->setBarLines(BarLineRepeat, BarLineDouble);
    column->setEndingLine(1);
    column->setTempoMark(new NTempo(paper, column, QStringLiteral("72"), 8, 1));
    NBar *bar = column->bars.first();
    bar->setClefType(ClefBass, true);
    bar->setKeySignature(second.id, true);
    bar->setRepeats(2);
    // The false puts the segno on the right, where the dump names it and where the bar symbol side
    // change picks it up.
    bar->addSymbol(new NSymbol(paper, bar, SymbolSegno, 0), false, -1);

    // The first two chords go under the beam made below. The third, a rest, stays outside it and
    // is what changes() finds as the last of the voice.
    const QList<NBarSlot *> voice = BeamFixture::fill(bar, 0, {"8", "8", "r4"});
    // Note 6 joins the note 4 that fill() made, so one chord shows a note with an accidental and
    // no tie beside one with a tie and no accidental.
    voice.at(0)->addNote(6, paper->accidentals.at(2).id);
    voice.at(0)->setNoteTie(4, true);
    voice.at(1)->attachArticulation(new NSymbol(paper, voice.at(1), SymbolFermata, 0), LocationAbove, -1);
    auto *lyric = new NSyllable(paper, voice.at(1), 0, 0, false, true);
    lyric->setPlainText(QStringLiteral("ya"), true);
    voice.at(1)->attachSyllable(lyric, -1);
    // Pushing runs the command's redo at once, and that makes the beam. Clearing the stack then
    // drops the command without undoing it, so the beam stays and the document starts with an
    // empty history.
    paper->undoStack.push(new NCmdCreateBeam(paper, bar, voice.at(0), voice.at(1), true, false));
    paper->undoStack.clear();
    auto *floating = new NSyllable(paper, bar, 1, -1, true, true);
    floating->setPlainText(QStringLiteral("dolce"), true);
    // The dump gives this place as "at 3 -20", and the floating text place change moves only the 3
    // to 4.
    floating->setPos(3, -20);
    // Its deferred rebuilds run now, as they do for every document the user
    // meets: a later document's layout runs every pending rebuild, and the
    // beam's rebuild turns its chords' stems.
    QCoreApplication::sendPostedEvents();
    return paper;
}

// The bar richScore() fills; it relies on the first line still having its column 1.
NBar *firstBar(NPaper *paper)
{
    return paper->lines.first()->lineSlots.at(1)->bars.first();
}

// The first chord of that bar holds notes 4 and 6 and begins the beam, so one chord serves the
// note, tie and beam changes.
NBarSlot *firstChord(NPaper *paper)
{
    return firstBar(paper)->voices.first().first();
}

// A row of the table below: the name becomes the tag of the test's data row, and apply edits the
// given paper in place.
struct Change
{
    const char *name;
    std::function<void(NPaper *)> apply;
};

// One change of every field the model keeps; each must show in the dump.
const QVector<Change> &changes()
{
    // Built once and then only read, so an index handed out by everyFieldShows_data() finds the
    // same entry in the test. The functions capture nothing and get the paper as an argument,
    // which lets them work on a new document each time. An entry must set a value richScore() did
    // not set, or its row fails though the dump is complete.
    static const QVector<Change> all = {
        {"page width", [](NPaper *p) { p->pageWidth += 1; }},
        {"staff scale", [](NPaper *p) { p->staffScale = 0.9f; }},
        {"extra pages", [](NPaper *p) { p->extraPages = 1; }},
        {"bar numbers", [](NPaper *p) { p->barNumbers = !p->barNumbers; }},
        {"score flow", [](NPaper *p) { p->flow = FlowWesternTraditional; }},
        {"title visible", [](NPaper *p) { p->subtitleVisible = true; }},
        {"title text", [](NPaper *p) { p->titleItem->setPlainText(QStringLiteral("Nihavent"), true); }},
        {"title font", [](NPaper *p) { p->titleItem->setFont(QFont(QStringLiteral("Serif"), 30), true); }},
        {"author", [](NPaper *p) { p->author.clear(); }},
        {"keywords", [](NPaper *p) { p->keywords = QStringLiteral("saz"); }},
        {"group line", [](NPaper *p) { p->staffGroups[0].groupLine = GroupLineBrace; }},
        {"staff name", [](NPaper *p) { p->staffGroups[0].staves[1].longName = QStringLiteral("Ney"); }},
        {"staff lines", [](NPaper *p) { p->staffGroups[0].staves[0].lines = 1; }},
        {"staff timbre", [](NPaper *p) { p->staffGroups[0].staves[0].timbre = 0; }},
        {"staff quiet", [](NPaper *p) { p->staffGroups[0].staves[1].quiet = true; }},
        {"staff order",
         [](NPaper *p) { std::swap(p->staffGroups[0].staves[0], p->staffGroups[0].staves[1]); }},
        {"tuning name", [](NPaper *p) { p->tunings[1].name = QStringLiteral("Uşşak"); }},
        {"tuning frequency", [](NPaper *p) { p->tunings[1].levels[0] += 1; }},
        {"tuning cents text", [](NPaper *p) { p->tunings[1].centsTexts[1] = QStringLiteral("204"); }},
        {"tuning key", [](NPaper *p) { p->tunings[1].keySignature.clear(); }},
        {"tuning midi keys", [](NPaper *p) { p->tunings[1].keyMap.clear(); }},
        {"tuning octave", [](NPaper *p) { p->tunings[1].octave = 3; }},
        {"accidental cents", [](NPaper *p) { p->accidentals[2].value += 1; }},
        {"accidental picture", [](NPaper *p) { p->accidentals[2].svg += ' '; }},
        {"accidental offset", [](NPaper *p) { p->accidentals[2].yOffset = 1; }},
        {"column time",
         [](NPaper *p) {
             // The column stands at 4/4 before this, as oneScoreOneDump() expects.
             p->lines.first()->lineSlots.at(1)->setBaseTimeSig(QStringLiteral("9"), QStringLiteral("8"));
         }},
        {"column bar line",
         [](NPaper *p) { p->lines.first()->lineSlots.at(1)->setBarLines(BarLineNone, BarLineSingle); }},
        {"column ending", [](NPaper *p) { p->lines.first()->lineSlots.at(1)->setEndingLine(2); }},
        {"column line break", [](NPaper *p) { p->lines.first()->lineSlots.at(1)->setLineBreak(true); }},
        {"column loop mark", [](NPaper *p) { p->lines.first()->lineSlots.at(1)->optionalLoopFlag = 1; }},
        {"tempo dots", [](NPaper *p) { p->lines.first()->lineSlots.at(1)->tempoMark->setValues(8, 0); }},
        {"tempo text",
         [](NPaper *p) {
             p->lines.first()->lineSlots.at(1)->tempoMark->numberText->setPlainText(QStringLiteral("80"),
                                                                                    true);
         }},
        {"columns of a line",
         [](NPaper *p) {
             // The column leaves its old line before it is placed again, so two lines do not hold
             // it at once. No column is lost or altered: only the division into lines differs, and
             // that alone must show.
             NLineSlot *last = p->lines.first()->lineSlots.last();
             p->lines.first()->giveUpSlot(last);
             p->addNewLine();
             p->placeLineSlot(1, last, -1);
         }},
        {"clef", [](NPaper *p) { firstBar(p)->setClefType(ClefAlto, true); }},
        {"clef line", [](NPaper *p) { firstBar(p)->setClefLine(1, false, true); }},
        {"key signature", [](NPaper *p) { firstBar(p)->setKeySignature(p->tunings.first().id, true); }},
        {"bar repeats", [](NPaper *p) { firstBar(p)->setRepeats(3); }},
        {"bar symbol side",
         [](NPaper *p) {
             // The same symbol goes back on the other side, so a dump that listed symbols without
             // their side would fail here.
             NBar *bar = firstBar(p);
             NSymbol *segno = bar->rightSymbols.first();
             bar->removeSymbol(segno, false);
             bar->addSymbol(segno, true, -1);
         }},
        {"chord value", [](NPaper *p) { firstChord(p)->setSlotValue(16); }},
        {"chord dots", [](NPaper *p) { firstChord(p)->setDotCount(1); }},
        {"chord stem", [](NPaper *p) { firstChord(p)->setStemType(StemUp); }},
        {"rest visible", [](NPaper *p) { firstBar(p)->voices.first().last()->setRestVisible(false); }},
        {"grace", [](NPaper *p) { firstChord(p)->setGrace(true); }},
        {"grace before", [](NPaper *p) { firstChord(p)->setGraceBeforeNote(false); }},
        {"grace slash", [](NPaper *p) { firstChord(p)->setGraceSlash(false); }},
        {"tremolo", [](NPaper *p) { firstChord(p)->setTremoloCount(2); }},
        {"beam break", [](NPaper *p) { firstChord(p)->setBreaksBeam(true); }},
        {"beam direction", [](NPaper *p) { firstChord(p)->setBeamDir(BeamRight); }},
        {"global offset", [](NPaper *p) { firstChord(p)->setGlobalHorizontalOffset(2.5f); }},
        {"local offset", [](NPaper *p) { firstChord(p)->setLocalHorizontalOffset(-1); }},
        {"voice of a chord",
         [](NPaper *p) {
             // The rest moves from voice 0 to voice 1. Taking the rest, which is under no beam,
             // keeps the beam's chords out of this change.
             NBarSlot *rest = firstBar(p)->voices.first().last();
             firstBar(p)->removeSlot(rest, 0);
             firstBar(p)->addSlot(rest, -1, 1);
         }},
        {"note", [](NPaper *p) { firstChord(p)->addNote(0, QUuid()); }},
        {"note accidental", [](NPaper *p) { firstChord(p)->notes.value(6)->setAccidental(QUuid()); }},
        {"tie", [](NPaper *p) { firstChord(p)->setNoteTie(4, false); }},
        {"articulation",
         [](NPaper *p) {
             // The fermata hangs on the second chord. It is detached from above and attached
             // below, so the side is all that changes.
             NBarSlot *chord = firstBar(p)->voices.first().at(1);
             NSymbol *fermata = chord->articulations[LocationAbove].first();
             chord->detachArticulation(fermata, LocationAbove);
             chord->attachArticulation(fermata, LocationBelow, -1);
         }},
        {"lyric",
         [](NPaper *p) {
             firstBar(p)->voices.first().at(1)->syllables.first()->setPlainText(QStringLiteral("ha"));
         }},
        {"beam stem", [](NPaper *p) { firstChord(p)->beam->setStemType(StemUp); }},
        {"beam members", [](NPaper *p) { firstChord(p)->beam->remove(firstChord(p), true); }},
        {"floating text place", [](NPaper *p) { p->freeTexts.last()->setPos(4, -20); }},
        {"floating text",
         [](NPaper *p) { p->freeTexts.last()->setPlainText(QStringLiteral("forte"), true); }},
    };
    return all;
}

// What a read does to identifiers: every record gets a new one, and every
// reference follows.
void renewIdentifiers(NPaper *paper)
{
    // Maps each old identifier to its new one. The tuning named Rast, for example, is met first in
    // the paper's tunings and later as a bar's tuningId, and both places get the same new value.
    QHash<QUuid, QUuid> renewed;
    auto renew = [&renewed](QUuid &id) {
        // A null identifier means there is none, as for a note without an accidental; giving it a
        // value would invent a reference.
        if (id.isNull())
            return;
        // Whichever place is met first makes the entry, so the order of the loops below does not
        // matter. Each field must be passed just once, though: a second pass would take the new
        // identifier for an old one and replace it again.
        if (!renewed.contains(id))
            renewed.insert(id, QUuid::createUuid());
        id = renewed.value(id);
    };
    // The records are held by value, so the loops take them by reference; a copy would be renewed
    // and thrown away.
    for (AccidentalSymbol &symbol : paper->accidentals)
        renew(symbol.id);
    for (TuningRecord &tuning : paper->tunings) {
        renew(tuning.id);
        for (LevelAccidental &entry : tuning.keySignature)
            renew(entry.accidental);
        for (LevelAccidental &entry : tuning.keyMap)
            renew(entry.accidental);
    }
    for (StaffGroupRecord &group : paper->staffGroups) {
        renew(group.id);
        for (StaffRecord &staff : group.staves) {
            renew(staff.id);
            // Finds the entry the group's own id made just above, so the staff still names its
            // group.
            renew(staff.groupId);
        }
    }
    // qAsConst keeps the loops from detaching the lists. The items are still changed, since the
    // lists hold pointers to them.
    for (NLine *line : qAsConst(paper->lines)) {
        for (NLineSlot *column : qAsConst(line->lineSlots)) {
            for (NBar *bar : qAsConst(column->bars)) {
                renew(bar->staffId);
                renew(bar->staffGroupId);
                renew(bar->tuningId);
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *chord : voice)
                        for (NNote *note : qAsConst(chord->notes))
                            renew(note->accidental);
            }
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test it is named after. The tests share no document: each builds what it needs, so they can run
// alone or in any order.
class TestModelDump : public QObject
{
    Q_OBJECT
private slots:
    // A dump that missed a field would let an undo test pass over a
    // command that forgets to restore it.
    void everyFieldShows_data()
    {
        // The rows carry an index rather than the function itself, as a column's type must be
        // known to Qt's meta-type system and int already is.
        QTest::addColumn<int>("change");
        for (int i = 0; i < changes().size(); ++i)
            QTest::newRow(changes().at(i).name) << i;
    }
    void everyFieldShows()
    {
        QFETCH(int, change);
        // A new document for each row keeps the changes from adding up and lets a single row be
        // run by its name.
        QScopedPointer<NPaper> paper(richScore());
        const QString before = ModelDump::dump(paper.data());
        changes().at(change).apply(paper.data());
        const QString after = ModelDump::dump(paper.data());
        // On failure the message is the whole dump, in which the missing field can be looked for.
        QVERIFY2(after != before, qPrintable(before));
        // The diff has to report the change too, since other tests here judge dumps by an empty
        // compare().
        QVERIFY(!ModelDump::compare(before, after).isEmpty());
    }

    void oneScoreOneDump()
    {
        // Both papers live at the same time and their second tunings have different random ids, so
        // equal dumps show that neither ids nor addresses get in.
        QScopedPointer<NPaper> first(richScore());
        QScopedPointer<NPaper> second(richScore());
        const QString dump = ModelDump::dump(first.data());
        QCOMPARE(ModelDump::dump(second.data()), dump);
        QCOMPARE(ModelDump::compare(dump, ModelDump::dump(second.data())), QString());
        // The items it names, each once, by position.
        for (const char *line :
             {"  column 1 time 4/4 bar-lines repeat double ending 1 line-break no loop -1",
              "    tempo value 8 dots 1 text \"72\"",
              "    bar 1/0 staff0.0 clef bass line 2 key tuning1 repeats 2", "      symbol right segno",
              "        note 4 accidental none tied yes", "        note 6 accidental accidental2 tied no",
              "        articulation above fermata", "beam stem auto voice 0 chords 1/0/0/0 1/0/0/1"})
            QVERIFY2(dump.split(QLatin1Char('\n')).contains(QLatin1String(line)), line);
        QVERIFY(dump.contains(QStringLiteral("text \"dolce\" on bar 1/0 at 3 -20")));
        // QUuid::toString() puts braces round an identifier by default, so one that slipped in
        // would show by this character.
        QVERIFY(!dump.contains(QLatin1Char('{'))); // no identifier a read would change
    }

    void identifiersDoNotShow()
    {
        QScopedPointer<NPaper> paper(richScore());
        const QString before = ModelDump::dump(paper.data());
        // The dump names records by position, such as tuning1 or accidental2, and positions stay
        // as they were when every reference follows its record.
        renewIdentifiers(paper.data());
        QCOMPARE(ModelDump::compare(before, ModelDump::dump(paper.data())), QString());
    }

    // Layout moves items but changes no model state.
    void layoutDoesNotShow()
    {
        ScoreFixture::ScoreInScene score(richScore());
        const QString before = ModelDump::dump(score.paper);
        // The reflow may leave work in the event queue, so the events are run before the second
        // dump is taken.
        score.paper->reflowAll(true);
        QCoreApplication::processEvents();
        QCOMPARE(ModelDump::compare(before, ModelDump::dump(score.paper)), QString());
    }

    void compareGivesAUnifiedDiff_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("diff");
        const QString ten = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
        QTest::newRow("equal") << ten << ten << QString();
        QTest::newRow("one line changed")
            << ten << QString(ten).replace(QStringLiteral("5\n"), QStringLiteral("five\n"))
            << "--- expected\n+++ actual\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n";
        // At the end of a text there is context only before the change: two old lines become
        // three, hence -1,2 +1,3.
        QTest::newRow("added at the end") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\nc\n")
                                          << "--- expected\n+++ actual\n@@ -1,2 +1,3 @@\n a\n b\n+c\n";
        QTest::newRow("removed at the start") << QStringLiteral("a\nb\n") << QStringLiteral("b\n")
                                              << "--- expected\n+++ actual\n@@ -1,2 +1,1 @@\n-a\n b\n";
        QTest::newRow("two hunks") << QStringLiteral("a\n1\n2\n3\n4\n5\n6\n7\n8\nb\n")
                                   << QStringLiteral("A\n1\n2\n3\n4\n5\n6\n7\n8\nB\n")
                                   << "--- expected\n+++ actual\n@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ "
                                      "-7,4 +7,4 @@\n 6\n 7\n 8\n-b\n+B\n";
        // Line by line these two are equal, so an empty diff would wrongly say the texts are; a
        // sentence stands in its place.
        QTest::newRow("only the last line end")
            << QStringLiteral("a\n") << QStringLiteral("a") << "the texts differ only in their line ends\n";
    }
    void compareGivesAUnifiedDiff()
    {
        QFETCH(QString, expected);
        QFETCH(QString, actual);
        QFETCH(QString, diff);
        QCOMPARE(ModelDump::compare(expected, actual), diff);
    }
};

// Supplies main(), which makes the test object only after fonts, readers and the reporter are set
// up. The moc output is included after it because the Q_OBJECT class is declared in this source
// file and not in a header.
KUVO_TEST_MAIN(TestModelDump)
#include "tst_modeldump.moc"
