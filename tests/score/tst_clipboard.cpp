/*
 * Exercises copying, cutting and pasting in a score. A test builds bars in a fresh score, fills
 * the paper's selection, takes a bundle from copySelection or cutSelection, moves the cursor and
 * calls paste on the same or another paper. Results are compared as text: voiceText gives the
 * short form of one voice, region the dump lines that concern one bar with its column masked, so
 * bars in different places can be compared. Dumps are taken after a forced reflow. Messages raised
 * by a paste land in one recording reporter shared by the tests, which is why it is emptied before
 * each of them.
 */
#include "common/modeldump.h"
#include "common/recordingreporter.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/editingfixture.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>

#include "common/scoregenerator.h"
#include "score/commands/commandfixture.h"
#include "score/commands/ncmdaddarticulation.h"
#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdchangeparent.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmdflipslur.h"
#include "score/commands/ncmdmodifysyllable.h"
#include "score/items/nbeam.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/sorvanelclipboard.h"

using namespace NObjects;
using CommandFixture::stackTexts;
using EditingFixture::EditingScore;
using EditingFixture::voiceText;

namespace {

// The model dump once the layout has settled, which gives beamed chords
// their stems.
QString settledDump(NPaper *paper)
{
    // The dump reads the model as it stands, so the reflow and the events it may have queued must
    // both be done before it is taken.
    paper->reflowAll(true);
    QCoreApplication::processEvents();
    return ModelDump::dump(paper);
}

// What the dump says of one bar: the bar with its chords, and the beams and
// texts on its chords, with the bar's column taken out of the references.
QStringList region(NPaper *paper, int column, int staff = 0)
{
    // Taking a region lays the whole score out again, so calling this also changes the state of
    // the paper, not just reads it.
    const QStringList lines = settledDump(paper).split(QLatin1Char('\n'));
    const QString bar = QStringLiteral("bar %1/%2 ").arg(column).arg(staff);
    // The leading blank and the closing slash keep neighbours out: for column 1, staff 0 the
    // pattern " 1/0/" is found before a chord of bar 1 but not in "11/0/", where no blank stands
    // before the second 1.
    const QString chords = QStringLiteral(" %1/%2/").arg(column).arg(staff);
    QStringList found;
    // Scan state: -1 until the bar's line is met, then the indentation of that line while its
    // children are read, and -2 once a line no deeper than the bar closes the block.
    int indent = -1;
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        // Number of characters before the trimmed text, which is the depth of the line in the
        // dump's tree.
        const int own = line.indexOf(text);
        if (indent >= 0 && own > indent)
            found << text;
        else if (text.startsWith(bar))
            indent = own, found << text;
        else if (indent >= 0)
            indent = -2;
        else if (QRegularExpression(QStringLiteral("^(beam|text|slur|dynamic|tuplet) "))
                     .match(text)
                     .hasMatch() &&
                 (text + QLatin1Char(' ')).contains(chords))
            found << text;
    }
    found.replaceInStrings(QRegularExpression(QStringLiteral("(^|\\s)%1/%2\\b").arg(column).arg(staff)),
                           QStringLiteral("\\1*/%1").arg(staff));
    return found;
}

// Replaces the selection with the slots of one voice, in the order of the given bars and of the
// slots within them. A bar whose voice is empty adds nothing.
void select(NPaper *paper, const QList<NBar *> &bars, int voice = 0)
{
    paper->selection.clear();
    for (NBar *bar : bars)
        for (NBarSlot *slot : bar->voices.at(voice))
            paper->selection.append(slot);
}

// A bar that uses every field a copied chord carries.
void fillRichBar(NPaper *paper, NBar *bar)
{
    const QUuid sharp = paper->accidentals.at(3).id;
    // Levels 0 and 4 share one accidental, while the tie set below is asked for one note, so a
    // paste that mixed up the notes of a chord would show in the dump.
    NBarSlot *chord = ScoreGenerator::addChord(bar, 0, 4, {0, 4}, sharp);
    chord->setDotCount(1);
    chord->setNoteTie(4, true);
    chord->setStemType(StemDown);
    chord->setGlobalHorizontalOffset(3);
    chord->setTremoloCount(2);
    paper->undoStack.push(new NCmdAddArticulation(paper, chord, 4, LocationAbove, -1));
    paper->undoStack.push(new NCmdAddArticulation(paper, chord, 0, LocationBelowInner, -1));
    // QUndoStack::push runs the command at once and takes ownership of it. The syllable is
    // therefore read from the command after the push, and before the stack is cleared further
    // down.
    auto *lyric = new NCmdAddSyllable(paper, chord, -1);
    paper->undoStack.push(lyric);
    paper->undoStack.push(
        new NCmdModifySyllable(paper, lyric->syllable, QString(), QStringLiteral("na"), true));
    NBarSlot *a = ScoreGenerator::addChord(bar, 0, 8, {2});
    NBarSlot *b = ScoreGenerator::addChord(bar, 0, 8, {3});
    b->setBreaksBeam(true);
    b->setBeamDir(BeamLeft);
    b->setLocalHorizontalOffset(-2);
    paper->undoStack.push(new NCmdCreateBeam(paper, bar, a, b, true, false));
    // The beam exists once the command above has run, so its stem direction can't be set any
    // earlier.
    a->beam->setStemType(StemUp);
    // An empty list of levels makes a rest. It counts as a chord in the dump, which brings the bar
    // to four: the dotted quarter, two beamed eighths and this one.
    NBarSlot *rest = ScoreGenerator::addChord(bar, 0, 8, {});
    rest->setRestVisible(false);
    rest->setDotCount(1);
    // Forgets the building steps but keeps their effect, so tests can expect an empty stack before
    // they act and exactly their own step afterwards.
    paper->undoStack.clear();
    // The beam's layout gives its chords their stems.
    paper->reflowAll(true);
    QCoreApplication::processEvents();
}

// Draws the page at one pixel per scene unit. A new QImage has undefined pixels, hence the white
// fill, and the empty target rectangle makes render use the whole image.
QImage renderPaper(NPaper *paper)
{
    const QRectF rect = paper->mapRectToScene(paper->boundingRect());
    QImage image(rect.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paper->scene()->render(&painter, QRectF(), rect);
    return image;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the test
// of the same name.
class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row. Without the clearing, a
    // message left by one test would break the message counts in the next.
    void init() { RecordingReporter::instance()->clear(); }

    // A pasted region is the copied one, chord for chord; one undo takes
    // the whole paste back.
    void pasteReproducesTheCopiedBar()
    {
        EditingScore score;
        fillRichBar(score.paper, score.bar(1));
        select(score.paper, {score.bar(1)});
        const NClipboardBundle bundle = score.paper->copySelection();
        // Copying must not leave an undo step; the later check for a single "Paste" step relies on
        // that too.
        QCOMPARE(score.paper->undoStack.count(), 0);
        const QString before = settledDump(score.paper);

        score.useCursor(score.bar(5));
        score.paper->paste(bundle, true);
        const QStringList copied = region(score.paper, 1);
        // The counts guard the comparison that follows: if region found nothing, two empty lists
        // would be equal and the test would pass without proving anything.
        QCOMPARE(copied.filter(QRegularExpression(QStringLiteral("^chord "))).size(), 4);
        QCOMPARE(copied.filter(QRegularExpression(QStringLiteral("^beam "))).size(), 1);
        QCOMPARE(region(score.paper, 5), copied);
        QCOMPARE(stackTexts(score.paper->undoStack), QStringList{QStringLiteral("Paste")});
        // Taken before the undo, as the state that redo has to bring back. The dump from before
        // the paste serves the undo in the same way.
        const QString after = settledDump(score.paper);
        score.paper->undoStack.undo();
        QString diff = ModelDump::compare(before, settledDump(score.paper));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        score.paper->undoStack.redo();
        diff = ModelDump::compare(after, settledDump(score.paper));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
    }

    // Paste brings the slurs, dynamics and tuplets along; Paste Notes only
    // the beams.
    void pasteNotesLeavesSpannersBehind()
    {
        EditingScore score;
        score.paper->autobeam = false;
        NPaper *paper = score.paper;
        QList<NBarSlot *> chords;
        for (int level : {-2, -1, 0, 1})
            chords << ScoreGenerator::addChord(score.bar(1), 0, 8, {level});
        // The pushes from here on give the bar one beam, one slur, two dynamics and one tuplet.
        // All of them start and end inside bar 1, so a copy of that bar holds both ends.
        paper->undoStack.push(
            new NCmdCreateBeam(paper, score.bar(1), chords.at(0), chords.at(3), true, false));
        auto *slur = new NCmdCreateSlur(paper, chords.at(0), chords.at(2));
        // Pushing runs the command, after which slur() can hand the new slur to the flip command
        // below.
        paper->undoStack.push(slur);
        paper->undoStack.push(new NCmdFlipSlur(paper, slur->slur(), StemDown));
        paper->undoStack.push(
            new NCmdCreateDynamic(paper, chords.at(0), chords.at(0), F, false, false, false));
        paper->undoStack.push(
            new NCmdCreateDynamic(paper, chords.at(1), chords.at(3), CrescendoHairpin, false, true, false));
        paper->undoStack.push(new NCmdCreateTuplet(paper, chords.at(0), chords.at(2), 3, 2));
        settledDump(paper); // spanners attach to their chords as they are laid out
        select(paper, {score.bar(1)});
        const NClipboardBundle bundle = paper->copySelection();
        QCOMPARE(bundle.slurs.size(), 1);
        QCOMPARE(bundle.dynamics.size(), 2);
        QCOMPARE(bundle.tuplets.size(), 1);

        score.useCursor(score.bar(5));
        paper->paste(bundle, true);
        const QStringList copied = region(paper, 1);
        // One slur, two dynamics and one tuplet make four lines; the beam is left out of this
        // pattern.
        QCOMPARE(copied.filter(QRegularExpression(QStringLiteral("^(slur|dynamic|tuplet) "))).size(), 4);
        QCOMPARE(region(paper, 5), copied);

        score.useCursor(score.bar(8));
        paper->paste(bundle, false);
        // The expected result for Paste Notes is the full copy without its four spanner lines.
        const QStringList notesOnly =
            copied.filter(QRegularExpression(QStringLiteral("^(bar|chord|note|beam) ")));
        QCOMPARE(region(paper, 8).filter(QRegularExpression(QStringLiteral("^(bar|chord|note|beam) "))),
                 notesOnly);
        // The comparison above looks at chosen kinds of line alone. The unfiltered size makes sure
        // that bar 8 holds no further line, such as a slur or a dynamic.
        QCOMPARE(region(paper, 8).size(), notesOnly.size());
    }

    // The slur runs from the first to the third chord, but the first two are copied. The missing
    // end falls back on the chord that did come along, so the pasted slur starts and ends on the
    // same chord.
    void aSlurWithOneEndCopiedStaysOnThatChord()
    {
        EditingScore score;
        NPaper *paper = score.paper;
        QList<NBarSlot *> chords;
        for (int level : {0, 2, 4})
            chords << ScoreGenerator::addChord(score.bar(1), 0, 4, {level});
        paper->undoStack.push(new NCmdCreateSlur(paper, chords.at(0), chords.at(2)));
        settledDump(paper);
        paper->selection = {chords.at(0), chords.at(1)};
        const NClipboardBundle bundle = paper->copySelection();
        score.useCursor(score.bar(4));
        paper->paste(bundle, true);
        QVERIFY(region(paper, 4).contains(QStringLiteral("slur from */0/0/0 to */0/0/0 side auto")));
    }

    // Chords of one voice copied from a bar where an earlier voice is
    // empty and one where it is not land in two voices: a slur or hairpin
    // between them would not stay in the score. It is left out, and the
    // paste says some of the copy could not be pasted.
    void spannersWhoseEndsLandApartAreLeftOut()
    {
        EditingScore score;
        NPaper *paper = score.paper;
        paper->autobeam = false;
        // Voice 0 of bar 1 stays empty while voice 0 of bar 2 gets a chord. That difference is
        // what sends the two ends of the spanners to different voices on pasting.
        NBarSlot *first = ScoreGenerator::addChord(score.bar(1), 1, 2, {0});
        NBarSlot *other = ScoreGenerator::addChord(score.bar(2), 0, 2, {4});
        NBarSlot *last = ScoreGenerator::addChord(score.bar(2), 1, 2, {1});
        paper->undoStack.push(new NCmdCreateSlur(paper, first, last));
        paper->undoStack.push(
            new NCmdCreateDynamic(paper, first, last, CrescendoHairpin, false, false, false));
        settledDump(paper);
        paper->selection = {first, other, last};
        const NClipboardBundle bundle = paper->copySelection();
        QCOMPARE(bundle.slurs.size(), 1);
        QCOMPARE(bundle.dynamics.size(), 1);

        score.useCursor(score.bar(5));
        paper->paste(bundle, true);
        // Bar 1 brings a single voice, which lands in voice 0 of bar 5. Bar 2 brings two, so its
        // second one lands in voice 1 of bar 6.
        QCOMPARE(voiceText(score.bar(5), 0), QStringLiteral("0/2"));
        QCOMPARE(voiceText(score.bar(6), 1), QStringLiteral("1/2"));
        // These are the original slur and hairpin; had the pasted pair been made as well, there
        // would be four.
        QCOMPARE(paper->spanners.size(), 2);
        for (const QObject *object : qAsConst(paper->spanners)) {
            const auto *spanner = qobject_cast<const NSpanner *>(object);
            QVERIFY(NSpanner::canSpan(spanner->startSlot, spanner->endSlot));
        }
        const QList<MessageReporter::Message> &messages = RecordingReporter::instance()->messages;
        // Two spanners were dropped, yet they are reported together in a single message.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("Some of the copied items could not be pasted."));
    }

    // Cutting hands back the bundle and empties the bar in one call. The deletion is a single undo
    // step, and undoing it must restore ties, offsets, syllable and beam as the dump shows them.
    void cutIsOneStepThatUndoes()
    {
        EditingScore score;
        fillRichBar(score.paper, score.bar(1));
        const QString before = settledDump(score.paper);
        select(score.paper, {score.bar(1)});
        const NClipboardBundle bundle = score.paper->cutSelection();
        // slotList counts bars here, not chords: the four chords of this bar make one entry, and
        // the six chords copied from two bars in a later test make two.
        QCOMPARE(bundle.slotList.size(), 1);
        QCOMPARE(voiceText(score.bar(1)), QString());
        QCOMPARE(stackTexts(score.paper->undoStack), QStringList{QStringLiteral("Cut Selection")});
        score.paper->undoStack.undo();
        const QString diff = ModelDump::compare(before, settledDump(score.paper));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The target column is what bar 6 should read after the paste, next what bar 7 should read.
    // The copied quarters 4 and 5 take the place of -6 and -7 at the start of bar 7, while -2 and
    // -3 behind them stay.
    void pastePlacesAtTheCursor_data()
    {
        QTest::addColumn<QString>("cue"); // "slot" or "bar"
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("next");
        // Copied: bar 1 "0|1|2|3", bar 2 "4|5" (two half notes' worth in quarters)
        QTest::newRow("two bars at the first chord replace from there") << "slot"
                                                                        << "0|1|2|3"
                                                                        << "4|5|-2|-3";
        QTest::newRow("two bars at an empty bar") << "bar"
                                                  << "0|1|2|3"
                                                  << "4|5|-2|-3";
    }

    void pastePlacesAtTheCursor()
    {
        QFETCH(QString, cue);
        EditingScore score;
        score.paper->autobeam = false;
        for (int level : {0, 1, 2, 3})
            ScoreGenerator::addChord(score.bar(1), 0, 4, {level});
        for (int level : {4, 5})
            ScoreGenerator::addChord(score.bar(2), 0, 4, {level});
        for (int level : {-4, -5})
            ScoreGenerator::addChord(score.bar(6), 0, 4, {level});
        for (int level : {-6, -7, -2, -3})
            ScoreGenerator::addChord(score.bar(7), 0, 4, {level});
        select(score.paper, {score.bar(1), score.bar(2)});
        // The copy has to be taken before the branch below, which reuses the paper's selection to
        // empty bar 6.
        const NClipboardBundle bundle = score.paper->copySelection();
        QCOMPARE(bundle.slotList.size(), 2);
        if (cue == QLatin1String("bar")) {
            score.paper->selection.clear();
            for (NBarSlot *slot : score.bar(6)->voices.at(0))
                score.paper->selection.append(slot);
            score.paper->deleteSelection();
        }
        // The two branches yield unrelated pointer types, so one is cast to QGraphicsItem for the
        // conditional to have a common type.
        score.useCursor(cue == QLatin1String("bar") ? static_cast<QGraphicsItem *>(score.bar(6))
                                                    : score.bar(6)->voices.at(0).first());
        score.paper->paste(bundle, true);
        // QTEST compares with the named column of the current data row, so target and next need no
        // QFETCH.
        QTEST(voiceText(score.bar(6)), "target");
        QTEST(voiceText(score.bar(7)), "next");
    }

    // The copied 1 and 2 go in ahead of the cursor chord at index 1, giving 0, then 1 and 2, then
    // the old 1 and 2. Going in behind it would read 0|1|1|2|2. Nothing is removed, although the
    // bar now holds five quarters.
    void pasteInsertsBeforeTheCursorChord()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        for (int level : {0, 1, 2})
            ScoreGenerator::addChord(bar, 0, 4, {level});
        score.paper->selection = {bar->voices.at(0).at(1), bar->voices.at(0).at(2)};
        const NClipboardBundle bundle = score.paper->copySelection();
        score.useCursor(bar->voices.at(0).at(1));
        score.paper->paste(bundle, false);
        QCOMPARE(voiceText(bar), QStringLiteral("0|1|2|1|2"));
    }

    // The target voice's own list gives the index: a cursor on a chord of
    // voice 2 while pasting into voice 1 inserts at that chord's time.
    void pasteIndexesTheVoiceItInsertsInto()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        ScoreGenerator::addChord(bar, 0, 4, {0});
        ScoreGenerator::addChord(bar, 0, 4, {1});
        for (int i = 0; i < 4; ++i)
            ScoreGenerator::addChord(bar, 1, 8, {-4});
        score.paper->selection = {bar->voices.at(0).first()};
        const NClipboardBundle bundle = score.paper->copySelection();
        // The cursor chord is the third eighth of voice 1, so it starts after 2/8, one quarter
        // into the bar. In voice 0 that time is index 1, between 0 and 1, which gives 0|0|1.
        // Taking the chord's own index 2 would put the copy at the end, as 0|1|0. The second
        // argument picks voice 0 as the one to edit.
        score.useCursor(bar->voices.at(1).at(2), 0);
        score.paper->paste(bundle, true);
        QCOMPARE(voiceText(bar, 0), QStringLiteral("0|0|1"));
        QCOMPARE(voiceText(bar, 1), QStringLiteral("-4/8|-4/8|-4/8|-4/8"));
    }

    void leftOverItemsAreReported()
    {
        EditingScore score;
        ScoreGenerator::addChord(score.bar(1), 0, 4, {0});
        ScoreGenerator::addChord(score.bar(2), 0, 4, {1});
        select(score.paper, {score.bar(1), score.bar(2)});
        const NClipboardBundle bundle = score.paper->copySelection();
        // Two bars are copied but the score ends at bar 19, so the first one lands there and the
        // second has no bar to go to.
        score.useCursor(score.bar(19));
        score.paper->paste(bundle, true);
        QCOMPARE(voiceText(score.bar(19)), QStringLiteral("0"));
        const QList<MessageReporter::Message> &messages = RecordingReporter::instance()->messages;
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Warning);
        QCOMPARE(messages.first().format, Qt::PlainText);
        QCOMPARE(messages.first().text, QStringLiteral("Some of the copied items could not be pasted."));
        QVERIFY(
            messages.first().informativeText.startsWith(QStringLiteral("The score does not have enough")));
    }

    // A text goes with the chord it hangs on; without it, it stays on the
    // page and the paste says so.
    // The steps and boxes these edits show read in Turkish under the
    // program's translation.
    void turkishTexts()
    {
        // The translator is installed before the score is built and the edits run, because the
        // texts are looked up while the commands and messages are made.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/tr/sorvanel_tr.qm")));
        QCoreApplication::installTranslator(&translator);
        EditingScore score;
        ScoreGenerator::addChord(score.bar(18), 0, 4, {0});
        ScoreGenerator::addChord(score.bar(19), 0, 4, {1});
        select(score.paper, {score.bar(18), score.bar(19)});
        const NClipboardBundle bundle = score.paper->copySelection();
        // As the score ends here, the second copied bar finds no place, which produces the one
        // message checked below.
        score.useCursor(score.bar(19));
        score.paper->paste(bundle, true);
        select(score.paper, {score.bar(19)});
        score.paper->deleteSelection();
        score.type(QStringLiteral("e"));
        score.key(Qt::Key_Up);
        // The step names and the message were stored as finished strings during the edits, so they
        // stay Turkish after the translator is gone.
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(stackTexts(score.paper->undoStack),
                 (QStringList{QStringLiteral("Yapıştır"), QStringLiteral("Seçimi Sil"),
                              QStringLiteral("Nota Ekle"), QStringLiteral("Bir Oktav Yukarı")}));
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        QCOMPARE(RecordingReporter::instance()->messages.first().text,
                 QStringLiteral("Kopyalanan öğelerin bazıları yapıştırılamadı."));
    }

    void floatingTextsFollowTheirChords()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *first = ScoreGenerator::addChord(bar, 0, 4, {0});
        NBarSlot *second = ScoreGenerator::addChord(bar, 0, 4, {2});
        score.paper->reflowAll(true);
        auto *create = new NCmdCreateFloatingText(score.paper, QPointF(100, 100));
        score.paper->undoStack.push(create);
        NSyllable *text = create->item;
        text->setPlainText(QStringLiteral("dolce"), true);
        // Hangs the text on the second chord. The rest of the test depends on which chord that is:
        // the first copy includes it, the second does not.
        score.paper->undoStack.push(new NCmdChangeParent(score.paper, text, second));

        score.paper->selection = {first, second, text};
        NClipboardBundle bundle = score.paper->copySelection();
        QCOMPARE(bundle.texts.size(), 1);
        QVERIFY(bundle.texts.first().attached);
        score.useCursor(score.bar(4));
        score.paper->paste(bundle, true);
        NBarSlot *pastedSecond = score.bar(4)->voices.at(0).at(1);
        QCOMPARE(region(score.paper, 4), region(score.paper, 1));
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        // The pasted text must hang on the pasted chord, not on the one it was copied from. The
        // test counts on a paste adding its text at the end of freeTexts.
        QCOMPARE(score.paper->freeTexts.last()->parentItem(), static_cast<QGraphicsItem *>(pastedSecond));

        // Now the text is selected without its chord, so the paste puts it directly on the paper
        // and reports that it was disconnected.
        score.paper->selection = {first, text};
        bundle = score.paper->copySelection();
        score.useCursor(score.bar(8));
        score.paper->paste(bundle, true);
        QCOMPARE(score.paper->freeTexts.last()->parentItem(), static_cast<QGraphicsItem *>(score.paper));
        QCOMPARE(
            RecordingReporter::instance()->texts(),
            QStringList{QStringLiteral("Some of the floating text objects have been disconnected. | Some of "
                                       "the copied floating text objects were attached to notes, but those "
                                       "notes were not selected along with the floating text objects.")});
    }

    // The chord comes from voice 2 of its bar. With the hand tool chosen, the paste puts it in
    // voice 0.
    void handToolPastesFromTheFirstVoice()
    {
        EditingScore score;
        ScoreGenerator::addChord(score.bar(1), 2, 4, {0});
        score.paper->selection = {score.bar(1)->voices.at(2).first()};
        const NClipboardBundle bundle = score.paper->copySelection();
        score.paper->setCue(score.bar(3));
        ToolSelectData data;
        data.category = CategoryHand;
        score.paper->selectTool(SelectCategory, data);
        score.paper->paste(bundle, true);
        QCOMPARE(voiceText(score.bar(3), 0), QStringLiteral("0"));
    }

    void clipboardAnnouncesWhetherThereIsAnythingToPaste()
    {
        SorvanelClipboard clipboard;
        // The spy has to exist before the first bundle is set, since it records just what is
        // emitted from then on.
        QSignalSpy paste(&clipboard, &SorvanelClipboard::pasteEnabled);
        clipboard.setClipBundle(NClipboardBundle());
        // Beams need chords to sit on, so a bundle holding beams alone counts as nothing to paste,
        // whereas a text alone is enough.
        NClipboardBundle beamsOnly;
        beamsOnly.beams.append(ClipboardBeamRecord());
        clipboard.setClipBundle(beamsOnly);
        NClipboardBundle textOnly;
        textOnly.texts.append(ClipboardTextRecord());
        clipboard.setClipBundle(textOnly);
        // The signal comes with each bundle set, even when the answer stays the same: the first
        // two both say false.
        QCOMPARE(paste.count(), 3);
        QCOMPARE(paste.at(0).first().toBool(), false);
        QCOMPARE(paste.at(1).first().toBool(), false);
        QCOMPARE(paste.at(2).first().toBool(), true);
        QVERIFY(clipboard.hasContent());

        QSignalSpy midi(&clipboard, &SorvanelClipboard::midiPasteChanged);
        QList<MidiObjects::MidiNoteSumm> notes{MidiObjects::MidiNoteSumm()};
        clipboard.setMidiBundle(notes);
        clipboard.setMidiBundle(notes);
        QCOMPARE(midi.count(), 2);
        QVERIFY(clipboard.hasMidiContent());
        // QList shares its data until one side is changed. This fails if the notes are deep-copied
        // on the way into the clipboard or out of it.
        QVERIFY(clipboard.midiNotes().isSharedWith(notes));
        QVERIFY(clipboard.hasContent()); // the two stores are apart
    }

    // Material cut in one window pastes in another, as often as asked.
    void cutInOneScorePastesTwiceInAnother()
    {
        SorvanelClipboard clipboard;
        EditingScore source;
        EditingScore target;
        fillRichBar(source.paper, source.bar(1));
        // Taken before the cut empties the bar. The mask for the column lets it match bars 2 and 3
        // of the other score.
        const QStringList copied = region(source.paper, 1);
        select(source.paper, {source.bar(1)});
        clipboard.setClipBundle(source.paper->cutSelection());
        QCOMPARE(voiceText(source.bar(1)), QString());

        target.useCursor(target.bar(2));
        target.paper->paste(clipboard.clipBundle(), true);
        target.useCursor(target.bar(3));
        // The second paste reads the same clipboard again, so the first one must not have used up
        // or altered what it holds.
        target.paper->paste(clipboard.clipBundle(), true);
        QCOMPARE(region(target.paper, 2), copied);
        QCOMPARE(region(target.paper, 3), copied);
    }

    // A makam phrase typed at the keyboard, two of its bars copied to the
    // end: the picture shows both.
    void typedMelodyCopiedToTheEnd()
    {
        EditingScore score;
        NPaper *paper = score.paper;
        const QUuid koma = paper->accidentals.at(2).id;
        score.useCursor(score.bar(0));
        paper->toolNoteValue = 8;
        score.type(QStringLiteral("agab"));
        // The tool accidental stays in force for the letters typed after it, so it is set for one
        // b and then cleared with a null id.
        paper->toolAccidental = koma;
        score.type(QStringLiteral("b"));
        paper->toolAccidental = QUuid();
        score.type(QStringLiteral("c"));
        // A letter lands in the c-to-b octave of the note before it: with b at 4, the c comes in
        // at -2. Up lifts it by seven levels to 5, and the following d then lands at 6.
        score.key(Qt::Key_Up);
        score.type(QStringLiteral("d"));
        score.key(Qt::Key_Return);
        paper->toolNoteValue = 4;
        score.type(QStringLiteral("dc"));
        score.key(Qt::Key_T);
        score.type(QStringLiteral("c "));
        score.key(Qt::Key_Return);
        paper->toolNoteValue = 8;
        paper->toolAccidental = koma;
        score.type(QStringLiteral("b"));
        paper->toolAccidental = QUuid();
        score.type(QStringLiteral("agfgab"));
        // The last b was typed at 11; an octave down makes it 4, and the next a follows it to 3.
        score.key(Qt::Key_Down, Qt::ShiftModifier);
        score.type(QStringLiteral("a"));
        score.key(Qt::Key_Return);
        paper->toolNoteValue = 2;
        score.type(QStringLiteral("a"));
        // Adds the octave to the half note a, so level 3 gains 10 and the chord reads "3 10/2".
        // The blank typed next enters a rest of the same value.
        score.key(Qt::Key_O);
        score.type(QStringLiteral(" "));

        QCOMPARE(voiceText(score.bar(0)), QStringLiteral("3/8|2/8|3/8|4/8|4/8|5/8|6/8"));
        QCOMPARE(voiceText(score.bar(1)), QStringLiteral("6|5~|5|r"));
        QCOMPARE(voiceText(score.bar(2)), QStringLiteral("11/8|10/8|9/8|8/8|9/8|10/8|4/8|3/8"));
        QCOMPARE(voiceText(score.bar(3)), QStringLiteral("3 10/2|r/2"));
        // The short voice text leaves accidentals out, so the koma is checked on the note itself:
        // the fifth chord of bar 0, at level 4.
        QCOMPARE(score.bar(0)->voices.at(0).at(4)->notes.value(4)->accidental, koma);

        select(paper, {score.bar(1), score.bar(2)});
        const NClipboardBundle bundle = paper->copySelection();
        score.useCursor(score.bar(4));
        paper->paste(bundle, true);
        QCOMPARE(region(paper, 4), region(paper, 1));
        QCOMPARE(region(paper, 5), region(paper, 2));
        paper->reflowAll(true);
        QCoreApplication::processEvents();
        // Just the saving is checked; the picture is there to be looked at and is not compared
        // with anything.
        QVERIFY(TestArtefacts::save(renderPaper(paper), QStringLiteral("keyboard-makam-melody.png")));
    }
};

KUVO_TEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
