/*
 * Builds one large, deterministic score by hand and checks that it survives being written as
 * ScoreXml and read back. fullScore assembles the model step by step, partly with setters and
 * partly with undo commands. The test slots save it with toXml, read the text through ScoreFixture
 * and compare texts, model dumps or counts. The expected counts, positions and picture size in the
 * slots follow from the numbers used in fullScore, and so does the stored fixture file, so a
 * change to the builder has to be carried through to them. The slots share only the recording
 * reporter, which is cleared before each of them.
 */
#include "common/testmain.h"

#include <QGraphicsScene>
#include <QRegularExpression>
#include <QScopedPointer>

#include "common/modeldump.h"
#include "common/scoregenerator.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetempomark.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmderaselineslot.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"

using namespace NObjects;
namespace SC = SharedConstants;

namespace {

// The parent decides what the text hangs on: fullScore passes the paper itself, a bar and a chord,
// which gives one text for each kind of anchor. The size is set in points with a fraction, 13.5,
// whereas addLyric uses whole pixels, so both ways of giving a font size go through the file.
NSyllable *addFloatingText(NPaper *paper, QGraphicsItem *parent, const QString &text, const QPointF &pos)
{
    auto *item = new NSyllable(paper, parent, 1, -1, true, true);
    QFont font(QStringLiteral("Georgia"));
    font.setPointSizeF(13.5);
    item->setFont(font, true);
    item->setPlainText(text, true);
    item->setPos(pos);
    return item;
}

// The syllable takes its voice from the chord, so the chord must already stand in its voice.
// Calling this twice for one chord gives it two syllables, as fullScore does with "na" and "nî".
NSyllable *addLyric(NPaper *paper, NBarSlot *chord, const QString &text)
{
    auto *syllable = new NSyllable(paper, chord, 0, chord->voice, false, true);
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(18);
    syllable->setFont(font, false);
    syllable->setPlainText(text, true);
    chord->attachSyllable(syllable, -1);
    return syllable;
}

// A score with every kind of item the editor can make today: two staves in
// a bracket with names, two tunings with key signatures and key maps, every
// built-in accidental, every articulation and navigation sign, beams, ties,
// grace chords, tremolos, rests, lyrics, tempo marks, endings, repeats, a
// line break and floating texts on the page, a bar and a chord.
NPaper *fullScore()
{
    NPaper *paper = ScoreFixture::newScore(true, true, true);
    // The first two numbers fix the page proportion on which the picture size expected in
    // previewOfTheFirstPage depends. The fractional values also have to come back from the text
    // unchanged.
    paper->setPageLayout(1015, 1435.5f, 60.4167f, 60.4167f, 96.6667f, 72.5f, 60.4167f, true, true, true,
                         false, true, true, 0.9f, 1, false, true);
    // The description holds an angle bracket pair, an ampersand and quotation marks, which XML has
    // to escape, and the titles hold letters outside ASCII, so escaping and encoding are both
    // covered by the round trip.
    paper->setMetaData(QStringLiteral("A. Yazar"), QStringLiteral("Bir <açıklama> & \"tırnak\""),
                       QStringLiteral("peşrev, rast"));
    paper->setTitleTexts(QStringLiteral("Rast Peşrev"), QStringLiteral("Düyek"),
                         QStringLiteral("Tanbûrî Cemil"), QString(), QStringLiteral("Rast"),
                         QStringLiteral("Düyek"));
    paper->flow = FlowWesternTraditional;

    // Fixed identifiers, so that the stored copy of the file stays the same.
    StaffGroupRecord group;
    group.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000a001}"));
    group.groupLine = GroupLineBracket;
    group.longName = QStringLiteral("Strings");
    group.shortName = QStringLiteral("Str.");
    StaffRecord upper(group);
    upper.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000a002}"));
    upper.longName = QStringLiteral("Kanun");
    upper.shortName = QStringLiteral("Kn.");
    upper.timbre = 0;
    StaffRecord lower(group);
    lower.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000a003}"));
    lower.longName = QStringLiteral("Ud");
    lower.shortName = QStringLiteral("Ud");
    lower.timbre = 2;
    lower.quiet = true;
    lower.dynamicHeight = true;
    lower.max = 16;
    lower.min = -8;
    lower.black = 2;
    group.staves = {upper, lower};
    paper->setStaffList({group});

    TuningRecord &first = paper->tunings.first();
    first.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000b001}"));
    first.keySignature = {LevelAccidental(4, QUuid(SC::accidentalSemitoneFlat))};
    first.fractionTexts.insert(0, QStringLiteral("81/64"));
    first.centsTexts.insert(1, QStringLiteral("498.04"));
    TuningRecord rast(QStringLiteral("Rast"));
    rast.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000b002}"));
    rast.description = QStringLiteral("Rast on G");
    rast.author = QStringLiteral("Arel");
    rast.sortKey = QStringLiteral("rast"); // as the tuning editor keeps it
    // 2.001f has no exact binary form, so it comes back equal only if floats are written with
    // enough digits.
    rast.octave = 2.001f;
    rast.keySignature = {LevelAccidental(2, QUuid(SC::accidentalBakiyyeFlat)),
                         LevelAccidental(-1, QUuid(SC::accidentalKucukMucennepSharp))};
    // Starting from an empty map leaves exactly the two entries below, whatever the constructor
    // put there. One has a null accidental id and the other a real one, so both cases are stored.
    rast.keyMap.clear();
    rast.keyMap.insert(60, LevelAccidental(-2, QUuid()));
    rast.keyMap.insert(66, LevelAccidental(1, QUuid(SC::accidentalBakiyyeSharp)));
    rast.levels.insert(5, 523.25f);
    rast.centsTexts.insert(5, QStringLiteral("1200"));
    paper->tunings.append(rast);
    // The id is read through the list again, because appending can move the records and leave the
    // reference taken above dangling.
    const QUuid firstId = paper->tunings.first().id;

    const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper);
    // This covers all columns, including any past the twelve that the loop below fills. That loop
    // then gives the lower staff the second tuning.
    for (NLineSlot *column : columns)
        for (NBar *bar : qAsConst(column->bars))
            bar->setKeySignature(firstId, true);
    const QVector<AccidentalSymbol> accidentals = paper->accidentals;
    // This counter runs on across bars: 12 bars of 4 eighths take 48 accidentals in turn, wrapping
    // at the end of the list. everyItemComesBack looks for each accidental id in the file, which
    // works as long as the list has no more than 48 entries.
    int nextAccidental = 0;
    // Articulations use symbol types 0 to 19 and navigation signs 20 to 31. The 48 eighths go
    // through the first range more than twice, and the 12 bars use each type of the second range
    // exactly once. Together they give the 32 types that everyItemComesBack searches for, so fewer
    // bars here would make that test fail.
    int nextArticulation = 0;
    int nextNavigation = 20;
    // At least twelve columns with two bars each are needed, since at() does not accept an index
    // out of range. Bar 0 belongs to the upper staff and bar 1 to the lower.
    for (int c = 0; c < 12; ++c) {
        NLineSlot *column = columns.at(c);
        NBar *top = column->bars.at(0);
        NBar *bottom = column->bars.at(1);
        bottom->setClefType(ClefBass, true);
        bottom->setClefLine(6, false, true);
        bottom->setKeySignature(rast.id, true);
        top->setKeySignature(firstId, true);

        // Four eighths in pairs of beams, with accidentals, articulations, ties.
        QList<NBarSlot *> eighths;
        for (int k = 0; k < 4; ++k) {
            const QUuid accidental = accidentals.at(nextAccidental++ % accidentals.size()).id;
            NBarSlot *chord = ScoreGenerator::addChord(top, 0, 8, {k, k + 4}, accidental);
            auto *symbol = new NSymbol(paper, chord, nextArticulation++ % 20, 0);
            chord->attachArticulation(symbol, ArticulationLocation(k), -1);
            eighths.append(chord);
        }
        // Level 5 is the upper note of the second eighth, which was built from {k, k + 4} with k =
        // 1. The tie has to name a level that the chord really has.
        eighths.at(1)->setNoteTie(5, true);
        // The dot and the shorter value balance each other: 1/8 + 1/8 + 3/16 + 1/16 is still a
        // half note, and the half chord added below completes a whole note.
        eighths.at(2)->setDotCount(1);
        eighths.at(3)->setSlotValue(16);
        eighths.at(0)->setBreaksBeam(true);
        eighths.at(1)->setBeamDir(BeamRight);
        // Pushing a command on a QUndoStack also executes it, so the beam exists from here on. Two
        // beams in each of 12 bars make the 24 that everyItemComesBack counts.
        paper->undoStack.push(new NCmdCreateBeam(paper, top, eighths.at(0), eighths.at(1), true, false));
        paper->undoStack.push(new NCmdCreateBeam(paper, top, eighths.at(2), eighths.at(3), true, false));
        NBarSlot *half = ScoreGenerator::addChord(top, 0, 2, {-2});
        // The remainder gives 0, 1, 2 and 3 tremolo strokes in turn, so chords without a tremolo
        // are stored as well.
        half->setTremoloCount(c % 4);
        half->setStemType(StemDown);
        half->setLocalHorizontalOffset(3.5f);
        half->setGlobalHorizontalOffset(-1.25f);

        // Grace chords around the first eighth: a leading slashed one, and a
        // trailing one at the end.
        auto *leading = new NBarSlot(top->height, 0, paper, nullptr);
        // Inserting at the front shifts the other chords of voice 0: the grace chord is at index
        // 0, the eighths at 1 to 4 and the half at 5. The indices passed to chordAt below, and
        // those in the test slots, count on this.
        top->addSlot(leading, 0, 0);
        leading->setSlotValue(8);
        leading->addNote(7, QUuid());
        leading->setGrace(true);
        leading->setGraceSlash(c % 2 == 0);

        // The lower staff: a rest (hidden in odd bars) and chords of voice 1.
        NBarSlot *rest = ScoreGenerator::addChord(bottom, 0, 2, {});
        rest->setRestVisible(c % 2 == 0);
        NBarSlot *low = ScoreGenerator::addChord(bottom, 1, 4, {0, 2, 3});
        ScoreGenerator::addChord(bottom, 1, 4, {1});
        addLyric(paper, low, QStringLiteral("na"));
        addLyric(paper, low, QStringLiteral("nî"));

        auto *sign = new NSymbol(paper, top, nextNavigation, 0);
        top->addSymbol(sign, c % 2 == 0, -1);
        nextNavigation = nextNavigation == 31 ? 20 : nextNavigation + 1;
    }
    NBarSlot *trailing = new NBarSlot(columns.at(4)->bars.at(0)->height, 0, paper, nullptr);
    // The chord is added at the end of its voice and only in column 4, so none of the indices used
    // below are shifted by it.
    columns.at(4)->bars.at(0)->addSlot(trailing, -1, 0);
    trailing->addNote(3, QUuid());
    trailing->setGrace(true);
    trailing->setGraceBeforeNote(false);

    paper->undoStack.push(new NCmdCreateTempoMark(paper, columns.at(0), 4, 1, QStringLiteral("84")));
    paper->undoStack.push(new NCmdCreateTempoMark(paper, columns.at(6), 8, 0, QStringLiteral("120")));
    columns.at(1)->setBarLines(BarLineRepeat, BarLineRepeatSecond);
    columns.at(1)->bars.at(0)->setRepeats(2);
    // Neighbouring columns carry endings 1 and 2. aReadScoreIsLaidOutOnce clears them again,
    // because linked endings would disturb what it measures.
    columns.at(2)->setEndingLine(1);
    columns.at(3)->setEndingLine(2);
    columns.at(3)->setBarLines(BarLineNone, BarLineDoubleThick);
    columns.at(5)->setLineBreak(true);
    // The upper part of the time signature is text, so an additive measure such as 2+2+3 eighths
    // has to come back as written and not as its sum, 7.
    columns.at(7)->setBaseTimeSig(QStringLiteral("2+2+3"), QStringLiteral("8"));
    columns.at(8)->setBarLines(BarLineSingleSecond, BarLineDash);

    // Slurs within a bar and across bars, a tuplet, a hairpin across bars
    // and letters, one of them on the lower staff placed below.
    auto chordAt = [&](int column, int staff, int voice, int index) {
        // In voice 0 of the upper staff, index 0 is the leading grace chord, 1 to 4 are the
        // eighths and 5 is the half. So (0, 0, 0, 1) to (0, 0, 0, 4) spans the four eighths of the
        // first bar, and (2, 0, 0, 5) to (3, 0, 0, 2) runs from a half to the second eighth of the
        // next bar.
        return columns.at(column)->bars.at(staff)->voices.at(voice).at(index);
    };
    paper->undoStack.push(new NCmdCreateSlur(paper, chordAt(0, 0, 0, 1), chordAt(0, 0, 0, 4)));
    paper->undoStack.push(new NCmdCreateSlur(paper, chordAt(2, 0, 0, 5), chordAt(3, 0, 0, 2)));
    // Voice 1 of the lower staff holds just two chords, at 0 and 1, and the tuplet covers both.
    paper->undoStack.push(new NCmdCreateTuplet(paper, chordAt(5, 1, 1, 0), chordAt(5, 1, 1, 1), 3, 2));
    paper->undoStack.push(new NCmdCreateDynamic(paper, chordAt(6, 0, 0, 1), chordAt(7, 0, 0, 3),
                                                CrescendoHairpin, false, true, false));
    // Start and end are the same chord, which ties the letter to a single place, unlike the
    // hairpin above.
    paper->undoStack.push(
        new NCmdCreateDynamic(paper, chordAt(8, 0, 0, 1), chordAt(8, 0, 0, 1), FFF, false, false, true));
    auto *piano =
        new NCmdCreateDynamic(paper, chordAt(9, 1, 1, 0), chordAt(9, 1, 1, 0), mP, false, false, false);
    paper->undoStack.push(piano);
    // The new dynamic is found by its start chord, so the command must have been pushed before
    // this loop. No other spanner made here starts on that chord; the tuplet on the lower staff is
    // in column 5.
    for (QObject *spanner : qAsConst(paper->spanners))
        if (auto *item = qobject_cast<NSpanner *>(spanner))
            if (item->startSlot == chordAt(9, 1, 1, 0))
                item->setStaffPos(StemDown);

    addFloatingText(paper, paper, QStringLiteral("Page text"), QPointF(120, 40.5));
    addFloatingText(paper, columns.at(2)->bars.at(1), QStringLiteral("on a bar"), QPointF(3, -20));
    addFloatingText(paper, columns.at(3)->bars.at(0)->voices.at(0).at(2), QStringLiteral("on a chord"),
                    QPointF(-4.25, 30));
    // The layout comes last, after all items exist, because most tests save the score directly
    // without laying it out themselves.
    paper->reflowAll(true);
    return paper;
}

// The numbers come back in the order in which they stand in the text. The space at the start of
// the pattern keeps a longer attribute name with the same ending from matching: for "ref", only a
// whole attribute such as ref="12" yields 12.
QList<quint64> numbersOf(const QString &text, const QString &attribute)
{
    QList<quint64> numbers;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(" %1=\"(\\d+)\"").arg(attribute)).globalMatch(text);
    while (it.hasNext())
        numbers << it.next().captured(1).toULongLong();
    return numbers;
}

// Empty when the texts are equal, else their first differing lines.
QString firstDifference(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList b = expected.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1:\n  actual   %2\n  expected %3")
                .arg(i + 1)
                .arg(a.value(i), b.value(i));
    return QString();
}

// This is a macro because QVERIFY2 returns from the function it stands in; inside a helper
// function the test would carry on after a failure. The loop body makes it one statement and gives
// the local variable its own scope.
#define COMPARE_TEXT(actual, expected)                                                                       \
    do {                                                                                                     \
        const QString difference = firstDifference(actual, expected);                                        \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                              \
    } while (false)

NPaper *read(const QString &text)
{
    return ScoreFixture::readScore(text, NPaper::InputScoreXml);
}

} // namespace

class TestScoreRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function. Without the clearing, a message reported in an
    // earlier test would fail the check for an empty message list in everyItemComesBack.
    void init() { RecordingReporter::instance()->clear(); }

    void everyItemComesBack()
    {
        ScoreFixture::ScoreInScene original(fullScore());
        const QString saved = original.paper->toXml(nullptr);
        QCOMPARE(original.paper->toXml(nullptr), saved); // the same score, the same bytes

        for (int type = 0; type < 32; ++type)
            QVERIFY2(saved.contains(QStringLiteral("type=\"%1\"").arg(ScoreXml::symbolTypeToString(type))),
                     qPrintable(ScoreXml::symbolTypeToString(type)));
        for (const AccidentalSymbol &symbol : qAsConst(original.paper->accidentals))
            QVERIFY(saved.contains(QStringLiteral("accidental=\"%1\"").arg(symbol.id.toString())));
        // The space after each name keeps enclosing elements out of the count: "<beams" does not
        // match "<beam ".
        QCOMPARE(saved.count(QStringLiteral("<beam ")), 24);
        QCOMPARE(saved.count(QStringLiteral("<tempo ")), 2);
        QCOMPARE(saved.count(QStringLiteral("<slur ")), 2);
        QCOMPARE(saved.count(QStringLiteral("<tuplet ")), 1);
        QCOMPARE(saved.count(QStringLiteral("<dynamic ")), 3);
        QCOMPARE(saved.count(QStringLiteral("<float ")), 3);

        // The stored copy pins the format (and seeds the fuzz target);
        // KUVO_UPDATE_FILE_FIXTURES=1 writes it anew.
        QFile stored(QStringLiteral(KUVO_TEST_DATA "/fileformat/fullscore.kvxml"));
        // After an update the file is still opened and compared below, so the update run also
        // checks what it has just written. The file is opened without QIODevice::Text, which
        // leaves the line ends untranslated.
        if (qEnvironmentVariableIsSet("KUVO_UPDATE_FILE_FIXTURES")) {
            QVERIFY(stored.open(QIODevice::WriteOnly));
            stored.write(saved.toUtf8());
            stored.close();
        }
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The fresh output is the reference here, so a failure message shows the stored line as
        // actual and the new one as expected.
        COMPARE_TEXT(QString::fromUtf8(stored.readAll()), saved);

        // Bars and chords are numbered 1, 2, 3 ... as they are written.
        QList<quint64> refs = numbersOf(saved, QStringLiteral("ref"));
        for (int i = 0; i < refs.size(); ++i)
            QCOMPARE(refs.at(i), quint64(i + 1));

        // Packed, unpacked, read and written again: nothing changes.
        const QString unpacked = ScoreContainer::unpack(ScoreContainer::pack(saved));
        QCOMPARE(unpacked, saved);
        ScoreFixture::ScoreInScene reread(read(unpacked));
        QVERIFY(!reread.paper->loadFailed);
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        COMPARE_TEXT(reread.paper->toXml(nullptr), saved);
        // Equal texts cannot reveal a value that the writer leaves out, so the two models are
        // compared directly as well.
        const QString difference =
            ModelDump::compare(ModelDump::dump(original.paper), ModelDump::dump(reread.paper));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Reading lays the score out once; nothing is left that lays it out
    // again when the events that follow are handled (a column without an
    // ending among neighbours without one has no ending links to announce).
    void aReadScoreIsLaidOutOnce()
    {
        QString saved;
        {
            ScoreFixture::ScoreInScene original(fullScore());
            // fullScore sets endings in columns 2 and 3; they are removed and the score is laid
            // out again before saving, so the saved text holds none.
            for (NLineSlot *column : ScoreFixture::allColumns(original.paper))
                column->setEndingLine(0);
            original.paper->reflowAll(true);
            saved = original.paper->toXml(nullptr);
        }
        QGraphicsScene scene;
        NPaper *paper = read(saved);
        // The scene takes ownership of the paper and deletes it at the end of the test.
        scene.addItem(paper);
        int layouts = 0;
        // The connection is made after reading, so the layout done by the reader is not counted,
        // only later ones.
        connect(paper, &NPaper::linesReflown, this, [&layouts]() { ++layouts; });
        QCoreApplication::processEvents();
        // The second pass handles what the handlers of the first pass may have queued.
        QCoreApplication::processEvents();
        QCOMPARE(layouts, 0);
    }

    void previewOfTheFirstPage()
    {
        ScoreFixture::ScoreInScene score(fullScore());
        // Passing the scene is what asks for a preview; with a null scene none is written, as the
        // last check of this block confirms.
        const QString withPreview = score.paper->toXml(&score.scene);
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("<preview>([0-9a-f]+)</preview>")).match(withPreview);
        QVERIFY(match.hasMatch());
        const QImage picture = QImage::fromData(QByteArray::fromHex(match.captured(1).toLatin1()), "PNG");
        // The picture keeps the page proportion set in fullScore: at a height of 512, the width is
        // 512 * 1015 / 1435.5, about 362.
        QCOMPARE(picture.size(), QSize(362, 512));
        // Writing the preview must not leave the score in its printing state.
        QVERIFY(!score.paper->printing);
        QVERIFY(!score.paper->toXml(nullptr).contains(QStringLiteral("<preview")));

        QScopedPointer<NPaper> reread(read(withPreview));
        QVERIFY(!reread->loadFailed);
        COMPARE_TEXT(reread->toXml(nullptr), score.paper->toXml(nullptr));
    }

    // A floating text is written only with what it hangs on, however far up
    // the item that keeps it out of the file stands.
    void floatingTextsOnlyWithWhatTheyHangOn()
    {
        QScopedPointer<NPaper> owner(fullScore());
        NPaper *paper = owner.data();
        // The list is a copy taken before the erasing, so index 10 still means the same column
        // after column 9 has gone.
        const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper);
        // This text hangs on a chord in a bar of the column erased below, so what keeps it out
        // stands several levels above it. The next one hangs directly on the bar that gets hidden.
        addFloatingText(paper, columns.at(9)->bars.at(0)->voices.at(0).first(), QStringLiteral("erased"), {});
        addFloatingText(paper, columns.at(10)->bars.at(1), QStringLiteral("hidden"), {});
        paper->undoStack.push(new NCmdEraseLineSlot(paper, columns.at(9)));
        columns.at(10)->bars.at(1)->hide(); // as a staff that is not shown
        const QString saved = paper->toXml(nullptr);
        QVERIFY(!saved.contains(QStringLiteral("erased")));
        QVERIFY(!saved.contains(QStringLiteral("hidden")));
        QVERIFY(saved.contains(QStringLiteral(">Page text</float>")));
        // The page text hangs on no bar or chord, so it must carry no link number.
        QVERIFY(!saved.contains(QRegularExpression(QStringLiteral("linked-to=\"\\d+\">Page text"))));

        QScopedPointer<NPaper> reread(read(saved));
        QVERIFY(!reread->loadFailed);
        // The 3 are the floating texts made by fullScore, on the page, a bar in column 2 and a
        // chord in column 3, which the erasing and hiding leave alone. The two added here must not
        // come back.
        QCOMPARE(reread->freeTexts.size(), 6 + 3);
    }

    void lineFeedInASyllableStaysOneSyllable()
    {
        ScoreFixture::ScoreInScene score(fullScore());
        // Index 1 is the first eighth, after the grace chord. fullScore puts lyrics only on the
        // lower staff, so this chord has no other syllable and the count of 1 below is exact.
        NBarSlot *chord = ScoreFixture::allColumns(score.paper).first()->bars.at(0)->voices.at(0).at(1);
        addLyric(score.paper, chord, QStringLiteral("two\nlines"));
        QScopedPointer<NPaper> reread(read(score.paper->toXml(nullptr)));
        const NBarSlot *readChord =
            ScoreFixture::allColumns(reread.data()).first()->bars.at(0)->voices.at(0).at(1);
        QCOMPARE(readChord->syllables.size(), 1);
        QCOMPARE(readChord->syllables.first()->toPlainText(), QStringLiteral("two lines"));
    }

    void sectionsOfAnEmptyScore()
    {
        // The input has no child elements at all, so this also shows that a reader meeting no
        // sections does not report a failed load once the score is written out and read again.
        QScopedPointer<NPaper> empty(
            read(QStringLiteral("<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\"/>")));
        const QString saved = empty->toXml(nullptr);
        QVERIFY(!saved.contains(QStringLiteral("<foreign")));
        QVERIFY(!saved.contains(QStringLiteral("<beams")));
        for (const char *section : {"<tuninglist/>", "<staves/>", "<bars/>", "<text/>"})
            QVERIFY2(saved.contains(QLatin1String(section)), section);
        QScopedPointer<NPaper> reread(read(saved));
        QVERIFY(!reread->loadFailed);
        COMPARE_TEXT(reread->toXml(nullptr), saved);

        // The placeholders of a new score are never written as its titles.
        QScopedPointer<NPaper> fresh(ScoreFixture::newScore());
        // The placeholder has to be a non-empty text for this to hold, because every string
        // contains the empty one.
        QVERIFY(!fresh->toXml(nullptr).contains(fresh->titleItem->toPlainText()));
    }

    // Only accidentals have a word of their own; a symbol of another kind
    // would be written with an empty word that no reader accepts, and is
    // not kept when read, so it is not written at all.
    void onlyAccidentalSymbolsAreWritten()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        AccidentalSymbol other;
        other.kind = 0;
        other.name = QStringLiteral("not an accidental");
        // The odd symbol is added only to the list and given a name that occurs nowhere else, so
        // searching the text for that name shows whether it was written. After reading, the list
        // is shorter by exactly this one entry.
        paper->accidentals.append(other);
        const QString saved = paper->toXml(nullptr);
        QVERIFY(!saved.contains(other.name));
        QScopedPointer<NPaper> reread(read(saved));
        QVERIFY(!reread->loadFailed);
        QCOMPARE(reread->accidentals.size(), paper->accidentals.size() - 1);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included here, after the class definition.
KUVO_TEST_MAIN(TestScoreRoundTrip)
#include "tst_scoreroundtrip.moc"
