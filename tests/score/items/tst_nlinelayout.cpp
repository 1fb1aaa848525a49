#include "common/collisions.h"
#include "common/layoutdump.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QSignalSpy>

#include "score/commands/ncmdmodifybarslot.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/qcolorgraphicssvgitem.h"
#include "score/sharedconstants.h"

using namespace NObjects;
using ScoreFixture::allColumns;

namespace {

QImage renderRect(NPaper *paper, const QRectF &rect, qreal scale)
{
    return TestArtefacts::render(paper->scene(), rect, scale);
}

QImage renderPaper(NPaper *paper, qreal scale)
{
    return renderRect(paper, paper->mapRectToScene(paper->boundingRect()), scale);
}

// The line with what stands beside it: the brace and the names hang left of
// the line's origin.
QImage renderLine(NLine *line, qreal scale)
{
    const QRectF drawn = line->boundingRect() | line->childrenBoundingRect();
    return renderRect(line->paper, line->mapRectToScene(drawn).adjusted(-10, -10, 10, 10), scale);
}

// A generated score in a scene, laid out as after reading a file.
struct LaidOutScore
{
    QGraphicsScene scene;
    NPaper *paper;
    explicit LaidOutScore(const ScoreGenerator::Options &options, bool autobeam = false)
        : paper(ScoreGenerator::generate(options))
    {
        scene.addItem(paper);
        // As the text importers do once the score is built.
        if (autobeam)
            paper->autobeamAllSlots();
        paper->reflowAll(true);
        QCoreApplication::processEvents();
    }
};

ScoreGenerator::Options options(int bars, int staves, bool piano, unsigned seed, bool shortValues = false)
{
    ScoreGenerator::Options o;
    o.bars = bars;
    o.staves = staves;
    o.piano = piano;
    o.seed = seed;
    o.secondVoice = !piano;
    o.shortValues = o.names = shortValues;
    return o;
}

// Runs the layout passes that passes post, until none is pending.
void drainLayout()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// The scene box of a chord's note heads.
QRectF headsOf(const NBarSlot *chord)
{
    QRectF box;
    for (const NNote *note : chord->notes)
        if (note && note->glyph)
            box |= note->glyph->sceneBoundingRect();
    return box;
}

// The bar-number labels as text and place, in line order.
QStringList barNumberLabels(NPaper *paper)
{
    QStringList labels;
    for (QGraphicsSimpleTextItem *label : qAsConst(paper->barNumberLabels))
        labels.append(QStringLiteral("%1 at %2,%3").arg(label->text()).arg(label->x()).arg(label->y()));
    return labels;
}

void setPageWidth(NPaper *paper, float width)
{
    PageLayout layout = paper->pageLayout();
    layout.pageWidth = width;
    paper->setPageLayout(layout);
}

bool close(float a, float b)
{
    return qAbs(a - b) < 0.02f;
}

// The main chords of a bar's voice, in voice order.
QList<NBarSlot *> mainChords(const QList<NBarSlot *> &voice)
{
    QList<NBarSlot *> chords;
    for (NBarSlot *slot : voice)
        if (!slot->grace)
            chords.append(slot);
    return chords;
}

// Beams that join chords, over the whole score.
int beamCount(NPaper *paper)
{
    int count = 0;
    for (NLineSlot *column : allColumns(paper))
        for (NBar *bar : qAsConst(column->bars))
            for (QGraphicsItem *child : bar->childItems())
                if (auto *beam = dynamic_cast<NBeam *>(child))
                    count += beam->slotList.size() > 1 ? 1 : 0;
    return count;
}

// What changes in a laid-out score before it is laid out again.
enum ColumnEdit { NoEdit, AccidentalAdded, ChordAdded, SyllableAdded, NextChangesClef, TempoMark, PageWidth };

void applyEdit(NPaper *paper, NLineSlot *column, int edit)
{
    NBar *bar = column->bars.first();
    NBarSlot *chord = bar->voices.first().first();
    switch (edit) {
    case AccidentalAdded:
        chord->addNote(chord->notes.firstKey() - 3, QUuid(SharedConstants::accidentalSemitoneSharp));
        break;
    case ChordAdded:
        ScoreGenerator::addChord(bar, 0, 16, {2});
        break;
    case SyllableAdded: {
        auto *lyric = new NSyllable(paper, chord, NSyllable::Lyric, 0, false, true);
        lyric->setPlainText(QStringLiteral("wonderfully"), true);
        chord->attachSyllable(lyric, -1);
        break;
    }
    case NextChangesClef: { // the column then shows the new clef at its end
        NBar *next = paper->nextLineSlot(column)->bars.first();
        next->setClefType(1, false);
        next->setClefLine(3, false, false);
        break;
    }
    case TempoMark:
        column->setTempoMark(new NTempo(paper, column, QStringLiteral("120"), 4, 0));
        break;
    case PageWidth:
        setPageWidth(paper, paper->pageWidth - 150);
        break;
    default:
        break;
    }
}

} // namespace

class TestNLineLayout : public QObject
{
    Q_OBJECT
private slots:
    void invariants_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("staves");
        QTest::addColumn<bool>("piano");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<bool>("autobeam");
        QTest::newRow("one staff, two voices") << 40 << 1 << false << 3u << false;
        QTest::newRow("piano") << 30 << 2 << true << 4u << false;
        QTest::newRow("four staves") << 16 << 4 << false << 5u << false;
        QTest::newRow("piano, beamed") << 30 << 2 << true << 4u << true;
        // Its third full pass started at the line before the last ones still
        // pending, while beams turned stems only once their columns were
        // placed: the lines such a pass leaves alone must be settled.
        QTest::newRow("four staves, beamed, a late pass") << 40 << 4 << false << 1u << true;
    }

    void invariants()
    {
        QFETCH(int, bars);
        QFETCH(int, staves);
        QFETCH(bool, piano);
        QFETCH(unsigned, seed);
        QFETCH(bool, autobeam);
        LaidOutScore score(options(bars, staves, piano, seed), autobeam);
        NPaper *paper = score.paper;
        const QList<NLineSlot *> columns = allColumns(paper);
        QCOMPARE(columns.size(), bars);
        if (autobeam)
            QVERIFY(beamCount(paper) > bars);
        QVERIFY(paper->lines.size() > 1);

        for (NLine *line : qAsConst(paper->lines)) {
            float used = line->indent;
            for (NLineSlot *column : qAsConst(line->lineSlots)) {
                // The stretch is never negative; on the last line at most 0.5.
                const float extra = column->width - column->spacing.totalWidth;
                QVERIFY(extra > -0.01f);
                if (line == paper->lines.last())
                    QVERIFY(extra <= 64 * column->spacing.totalDuration + 0.01f);
                used += column->width;
                QVERIFY(close(float(column->x()), used - column->width));
            }
            if (line != paper->lines.last())
                QVERIFY2(close(used, line->width),
                         qPrintable(QStringLiteral("%1 != %2").arg(used).arg(line->width)));
        }

        for (NLineSlot *column : columns) {
            QMap<int, QList<NBarSlot *>> firstVoiceByPosition;
            for (NBar *bar : qAsConst(column->bars)) {
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices)) {
                    const QList<NBarSlot *> chords = mainChords(voice);
                    for (int i = 1; i < chords.size(); ++i)
                        QVERIFY(chords.at(i)->x() > chords.at(i - 1)->x());
                }
                for (NBarSlot *slot : mainChords(bar->voices.first()))
                    firstVoiceByPosition[column->spacing.slotPosition.value(slot)].append(slot);
            }
            // Chords at one time position stand on one line across the
            // staves: the right edges of their head columns (their stem x).
            for (const QList<NBarSlot *> &chords : qAsConst(firstVoiceByPosition))
                for (NBarSlot *slot : chords)
                    QVERIFY(close(float(slot->x()) + slot->stemX(),
                                  float(chords.first()->x()) + chords.first()->stemX()));
        }

        // Drained: no layout is pending, and another round posts none.
        QCoreApplication::processEvents();
        for (NLine *line : qAsConst(paper->lines))
            QVERIFY(!line->layoutPending);
        QVERIFY(!paper->repositionPending);
        ScoreFixture::EventCounter counter;
        for (NLine *line : qAsConst(paper->lines))
            line->installEventFilter(&counter);
        paper->installEventFilter(&counter);
        QCoreApplication::processEvents();
        QCOMPARE(counter.counts.value(1002), 0);

        // A second full layout moves nothing.
        const QString before = LayoutDump::dump(paper);
        paper->reflowAll(true);
        QCoreApplication::processEvents();
        QCOMPARE(LayoutDump::dump(paper), before);
        QCOMPARE(allColumns(paper), columns);
    }

    // Beams turn the stems of chords not placed yet, so a line measures the
    // columns it takes over as they stand once placed: a beamed score from
    // one long line settles in one pass, each line laid out once after the
    // long line. A column found narrower after its line's layout would send
    // later passes moving columns, every line after it again.
    void beamedScoreSettlesInOnePass_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("staves");
        QTest::addColumn<bool>("piano");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("one staff") << 60 << 1 << false << 3u;
        QTest::newRow("piano") << 30 << 2 << true << 4u;
        QTest::newRow("four staves") << 40 << 4 << false << 1u;
    }

    void beamedScoreSettlesInOnePass()
    {
        QFETCH(int, bars);
        QFETCH(int, staves);
        QFETCH(bool, piano);
        QFETCH(unsigned, seed);
        QGraphicsScene scene;
        NPaper *paper = ScoreGenerator::generate(options(bars, staves, piano, seed));
        scene.addItem(paper);
        paper->autobeamAllSlots();
        QSignalSpy layouts(paper, &NPaper::linesReflown);
        paper->reflowAll(true);
        QVERIFY(beamCount(paper) > bars / 2);
        QVERIFY(paper->lines.size() > 2);
        QCOMPARE(layouts.count(), paper->lines.size() + 1);
    }

    // After an edit and a new layout every column stands as measuring it
    // now gives, for the neighbours and place it was laid out with: no
    // measurement kept from before the edit is placed.
    void columnsStandAsMeasuredAfterAnEdit_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("no edit") << int(NoEdit);
        QTest::newRow("accidental") << int(AccidentalAdded);
        QTest::newRow("chord") << int(ChordAdded);
        QTest::newRow("syllable") << int(SyllableAdded);
        QTest::newRow("clef of the next column") << int(NextChangesClef);
        QTest::newRow("tempo mark") << int(TempoMark);
        QTest::newRow("page width") << int(PageWidth);
    }

    void columnsStandAsMeasuredAfterAnEdit()
    {
        QFETCH(int, edit);
        LaidOutScore score(options(12, 2, false, 3));
        NPaper *paper = score.paper;
        NLineSlot *column = paper->lines.first()->lineSlots.at(1);
        QVERIFY(paper->lines.first()->lineSlots.size() > 2);
        const NLineSlotSpacing before = column->spacing;
        const int lines = paper->lines.size();
        applyEdit(paper, column, edit);
        paper->reflowAll(true);
        drainLayout();

        // The edit reached the edited column's measurement.
        if (edit == TempoMark)
            QVERIFY(column->spacing.headerDepth > before.headerDepth);
        else if (edit == PageWidth)
            QVERIFY(paper->lines.size() > lines);
        else if (edit != NoEdit)
            QVERIFY(column->spacing.totalWidth > before.totalWidth);
        for (NLineSlot *c : allColumns(paper)) {
            const NLineSlotSpacing placed = c->spacing;
            const NLineSlotSpacing now = c->computeSpacing(placed.previous, placed.next, placed.first,
                                                           placed.last, placed.lastOfScore);
            QCOMPARE(placed.totalWidth, now.totalWidth);
            QCOMPARE(placed.leadingWidth, now.leadingWidth);
            QCOMPARE(placed.headerDepth, now.headerDepth);
            QCOMPARE(placed.positionCount, now.positionCount);
            QCOMPARE(placed.slotX, now.slotX);
            QCOMPARE(placed.clusterSlots, now.clusterSlots);
        }
    }

    void narrowerPagesKeepTheColumns()
    {
        LaidOutScore score(options(30, 2, true, 9));
        NPaper *paper = score.paper;
        const QList<NLineSlot *> columns = allColumns(paper);
        const int lines = paper->lines.size();
        paper->setPageLayout({paper->pageWidth * 0.7f, paper->pageHeight, paper->leftMargin,
                              paper->rightMargin, paper->topMargin, paper->bottomMargin, paper->titleHeight,
                              true, false, true, true, false, false, 1.0f, 0, true, true});
        QCoreApplication::processEvents();
        QCOMPARE(allColumns(paper), columns);
        QVERIFY(paper->lines.size() > lines);
        for (NLine *line : qAsConst(paper->lines))
            QVERIFY(!line->lineSlots.isEmpty());
    }

    // The bar-number labels outlive the layouts that move the lines: after
    // the lines reflow onto a narrower page (more lines) and back (fewer),
    // they read and stand as labels made anew for the same lines. No item
    // that a layout retired is left waiting.
    void barNumbersFollowTheLines()
    {
        LaidOutScore score(options(40, 2, true, 9));
        NPaper *paper = score.paper;
        const float wide = paper->pageWidth;
        for (float width : {wide * 0.6f, wide}) {
            setPageWidth(paper, width);
            drainLayout();
            const QStringList kept = barNumberLabels(paper);
            QCOMPARE(kept.size(), paper->lines.size() - 1);
            QVERIFY(paper->schedule.retired.childItems().isEmpty());
            paper->barNumbers = false;
            paper->updateBarNumbers();
            drainLayout();
            QVERIFY(paper->barNumberLabels.isEmpty());
            paper->barNumbers = true;
            paper->updateBarNumbers();
            drainLayout();
            QCOMPARE(kept, barNumberLabels(paper));
        }
    }

    // A rest of voice 1 stands above the chord of voice 2 beside it; after
    // the chord grows upwards, the one layout pass of the edit moves the
    // rest clear of it, as a full layout would.
    void restClearsAnEditedChordAtOnce()
    {
        ScoreFixture::ScoreInScene score(ScoreFixture::newScore());
        NPaper *paper = score.paper;
        NBar *bar = paper->lines.first()->lineSlots.at(1)->bars.first();
        NBarSlot *rest = ScoreGenerator::addChord(bar, 0, 4, {});
        NBarSlot *chord = ScoreGenerator::addChord(bar, 1, 4, {2});
        QCoreApplication::processEvents();
        const int restBefore = rest->restLevel;
        QVERIFY(restBefore > 2);

        paper->undoStack.push(new NCmdModifyBarSlot(chord, paper, 16, 4, 0, QUuid(), true, false, true));
        QCoreApplication::processEvents();
        const int afterEdit = rest->restLevel;
        QVERIFY(afterEdit > 16);
        paper->reflowAll(true);
        QCoreApplication::processEvents();
        QCOMPARE(rest->restLevel, afterEdit);

        paper->undoStack.undo();
        QCoreApplication::processEvents();
        QCOMPARE(rest->restLevel, restBefore);
    }

    void emptyBarsShareTheLine()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QCoreApplication::processEvents();
        QVERIFY(paper->lines.size() > 1);
        NLine *line = paper->lines.first();
        float share = -1;
        for (NLineSlot *column : qAsConst(line->lineSlots)) {
            const float content =
                column->width - column->spacing.leadingWidth - column->spacing.trailingWidth;
            if (share < 0)
                share = content;
            QVERIFY(close(content, share));
        }
        QVERIFY(share > 70);
        // On the last line they keep their natural 70.
        for (NLineSlot *column : qAsConst(paper->lines.last()->lineSlots))
            QVERIFY(close(column->width, column->spacing.totalWidth));
    }

    void emptyColumnWiderThanTheLine()
    {
        // Alone on a line too narrow for it, an empty bar keeps its natural
        // width like a bar of chords, and the document is told.
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QCoreApplication::processEvents();
        QSignalSpy broken(paper.data(), &NPaper::layoutBroken);
        paper->setPageLayout({120, paper->pageHeight, 10, 10, paper->topMargin, paper->bottomMargin,
                              paper->titleHeight, true, false, true, true, false, false, 1.0f, 0, true,
                              true});
        QCoreApplication::processEvents();
        QVERIFY(paper->lines.size() > 1);
        for (NLine *line : qAsConst(paper->lines)) {
            QCOMPARE(line->lineSlots.size(), 1);
            NLineSlot *column = line->lineSlots.first();
            QVERIFY(column->spacing.totalWidth > line->width - line->indent);
            QCOMPARE(column->width, column->spacing.totalWidth);
        }
        QVERIFY(broken.count() >= 1);
    }

    void headerPushesTheFirstStaffDown()
    {
        // A high chord reaches over the staff; a tempo mark and an ending
        // above it push the first staff down until the chord clears them,
        // whatever the staff's extents.
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NLineSlot *column = paper->lines.first()->lineSlots.at(1);
        NBar *bar = column->bars.first();
        ScoreGenerator::addChord(bar, 0, 4, {30});
        drainLayout();
        const float plain = float(bar->y());
        // Without the staff's "dynamic-height" the bar has fixed extents.
        QVERIFY(!paper->findStaff(bar->staffId)->dynamicHeight);
        QVERIFY(close(plain, -bar->contentTop(false)));
        column->setTempoMark(new NTempo(paper.data(), column, QStringLiteral("120"), 4, 0));
        column->setEndingLine(1);
        drainLayout();
        const float depth = column->spacing.headerDepth;
        QVERIFY(depth > 16);
        QVERIFY(close(float(bar->y()), depth - bar->contentTopOverStaff(true)));
        QVERIFY(float(bar->y()) > plain);
        // Every column of the line stacks its staves alike.
        for (NLineSlot *other : qAsConst(paper->lines.first()->lineSlots))
            QCOMPARE(other->bars.first()->y(), bar->y());
    }

    // A clef change at a line start shows at the end of the line before,
    // which is laid out again only while it shows something else: a layout
    // of every line settles.
    void clefChangeAtALineStart()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        drainLayout();
        NLine *first = paper->lines.first();
        NLine *second = paper->lines.at(1);
        NBar *start = second->lineSlots.first()->bars.first();
        start->setClefType(1, true);
        drainLayout();
        NBar *last = first->lineSlots.last()->bars.first();
        QVERIFY(last->showTrailingClef);
        QCOMPARE(last->trailingClefType, 1);
        second->reposition(UpdateImmediate, false);
        QVERIFY(!first->layoutPending);
        paper->reflowAll(true);
        for (const NLine *line : qAsConst(paper->lines))
            QVERIFY(!line->layoutPending);
        // The same clef again: the line before drops its courtesy clef.
        start->setClefType(0, true);
        drainLayout();
        QVERIFY(!last->showTrailingClef);
    }

    void lineHeightDecidesWhetherLinesMove()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        drainLayout();
        NLine *line = paper->lines.first();
        QSignalSpy repositioned(line, &NLine::repositioned);
        line->reposition(UpdateImmediate, false);
        QCOMPARE(repositioned.count(), 1);
        QVERIFY(!paper->repositionPending);
        line->reposition(UpdateImmediate, true);
        QVERIFY(paper->repositionPending);
        // A taller staff makes the line taller: the lines move.
        drainLayout();
        paper->staffGroups[0].staves[0].dynamicHeight = true;
        ScoreGenerator::addChord(line->lineSlots.first()->bars.first(), 0, 4, {40});
        const float height = line->height;
        line->reposition(UpdateImmediate, false);
        QVERIFY(line->height > height);
        QVERIFY(paper->repositionPending);
    }

    // A bar wider than the line (a long usul cycle of short notes) stands
    // alone on its line. While its chords fit side by side its spacing is
    // compressed so that its closing bar line lands on the right margin,
    // every head and accidental between the staff's ends and in time order. Heads and
    // accidentals never come closer than side by side: a bar whose chords
    // need more room keeps it, runs past the margin, and the document is
    // told.
    void wideBarsFitTheLine_data()
    {
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<int>("wideBar");
        QTest::addColumn<bool>("fits");
        const QString devriKebir = QStringLiteral("28/4 16:8 8:12 4:14 2:3");
        QTest::newRow("28/4") << QStringList{devriKebir} << 0 << true;
        QTest::newRow("32/2 with runs of 32nd notes")
            << QStringList{QStringLiteral("32/2 32:8 1:7 2:10 32:8 1:3 2:1")} << 0 << true;
        QTest::newRow("32/2 of 32nd notes") << QStringList{QStringLiteral("32/2 32:512")} << 0 << false;
        QTest::newRow("4/4, 28/4, 4/4")
            << QStringList{QStringLiteral("4/4 4:4"), devriKebir, QStringLiteral("4/4 8:8")} << 1 << true;
    }

    void wideBarsFitTheLine()
    {
        QFETCH(QStringList, bars);
        QFETCH(int, wideBar);
        QFETCH(bool, fits);
        QGraphicsScene scene;
        NPaper *paper = ScoreGenerator::usulBars(bars);
        scene.addItem(paper);
        QSignalSpy broken(paper, &NPaper::layoutBroken);
        // Beamed as the importers leave a score.
        paper->autobeamAllSlots();
        paper->reflowAll(true);
        drainLayout();
        QCOMPARE(paper->pageWidth, 913.5f); // A4

        const QList<NLineSlot *> columns = allColumns(paper);
        QCOMPARE(columns.size(), bars.size());
        NLineSlot *wide = columns.at(wideBar);
        NLine *line = wide->line();
        QCOMPARE(line->lineSlots, QList<NLineSlot *>{wide});
        QVERIFY(wide->spacing.totalWidth > line->width - line->indent);
        const float end = float(wide->x()) + wide->width;
        if (fits) {
            // Its closing bar line on the right margin.
            QVERIFY2(close(end, line->width),
                     qPrintable(QStringLiteral("ends at %1 of %2").arg(end).arg(line->width)));
            QVERIFY(close(float(line->scenePos().x()) + line->width, paper->pageWidth - paper->rightMargin));
        } else {
            QVERIFY2(end > line->width + 100, qPrintable(QStringLiteral("ends at %1").arg(end)));
            QVERIFY(wide->width < wide->spacing.totalWidth);
        }
        const qreal left = wide->scenePos().x();
        const qreal right = left + wide->width;
        const QList<NBarSlot *> chords = wide->bars.first()->voices.first();
        QVERIFY(chords.size() > 30);
        for (int i = 0; i < chords.size(); ++i) {
            QRectF drawn = headsOf(chords.at(i));
            if (chords.at(i)->leadingCluster)
                drawn |= chords.at(i)->leadingCluster->sceneBoundingRect();
            QVERIFY2(drawn.left() > left && drawn.right() < right,
                     qPrintable(QStringLiteral("chord %1 at %2 to %3, staff %4 to %5")
                                    .arg(i)
                                    .arg(drawn.left())
                                    .arg(drawn.right())
                                    .arg(left)
                                    .arg(right)));
            if (i == 0)
                continue;
            QVERIFY(chords.at(i)->x() > chords.at(i - 1)->x());
            // The head and accidentals of each chord start after the head
            // of the chord before.
            const qreal previousEnd = headsOf(chords.at(i - 1)).right();
            QRectF start = headsOf(chords.at(i));
            if (chords.at(i)->leadingCluster)
                start |= chords.at(i)->leadingCluster->sceneBoundingRect();
            QVERIFY2(start.left() >= previousEnd,
                     qPrintable(QStringLiteral("chord %1 starts at %2, the one before ends at %3")
                                    .arg(i)
                                    .arg(start.left())
                                    .arg(previousEnd)));
        }
        const QStringList findings = Collisions::inScore(paper);
        QVERIFY2(findings.isEmpty(), qPrintable(Collisions::summary(findings)));
        QCoreApplication::processEvents();
        QCOMPARE(broken.count() > 0, !fits);
        // The other bars keep their own line and their natural spacing.
        for (NLineSlot *column : columns)
            if (column != wide)
                QVERIFY(column->line() != line && column->width >= column->spacing.totalWidth - 0.01f);
        const QString file = QStringLiteral("layout-wide-%1.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag())
                                          .replace(QLatin1Char('/'), QLatin1Char('-'))
                                          .replace(QLatin1String(", "), QLatin1String("-"))
                                          .replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY(TestArtefacts::save(renderLine(line, 2.0), file));
    }

    void equalDurationsGetEqualStretch()
    {
        LaidOutScore score(options(24, 1, false, 11));
        for (NLine *line : QList<NLine *>(score.paper->lines).mid(0, score.paper->lines.size() - 1)) {
            const NLineSlot *first = line->lineSlots.first();
            for (NLineSlot *column : qAsConst(line->lineSlots)) {
                QCOMPARE(column->spacing.totalDuration, first->spacing.totalDuration);
                QVERIFY(close(column->width - column->spacing.totalWidth,
                              first->width - first->spacing.totalWidth));
            }
        }
    }

    // Each generated score keeps its layout dump as a reference, shows none
    // of the collisions an engraver would mark, and leaves pictures of its
    // pages and of its first two lines close up. The short values come with
    // staff and group names: groups of one staff name both.
    void generatedScores_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("staves");
        QTest::addColumn<bool>("piano");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("autobeam");
        QTest::addColumn<bool>("shortValues");
        QTest::newRow("one staff") << 16 << 1 << false << QStringLiteral("one-staff") << false << false;
        QTest::newRow("piano") << 16 << 2 << true << QStringLiteral("piano") << false << false;
        QTest::newRow("several pages")
            << 120 << 1 << false << QStringLiteral("several-pages") << false << false;
        QTest::newRow("piano, beamed") << 16 << 2 << true << QStringLiteral("piano-beamed") << true << false;
        QTest::newRow("short values") << 12 << 3 << false << QStringLiteral("short-values") << false << true;
        QTest::newRow("piano, short values")
            << 12 << 2 << true << QStringLiteral("piano-short-values") << false << true;
    }

    void generatedScores()
    {
        QFETCH(int, bars);
        QFETCH(int, staves);
        QFETCH(bool, piano);
        QFETCH(QString, name);
        QFETCH(bool, autobeam);
        QFETCH(bool, shortValues);
        LaidOutScore score(options(bars, staves, piano, 7, shortValues), autobeam);
        if (bars > 50)
            QVERIFY(score.paper->pageCount > 1);
        const QStringList collisions = Collisions::inScore(score.paper);
        QVERIFY2(collisions.isEmpty(), qPrintable(Collisions::summary(collisions)));
        const QString difference =
            LayoutDump::compareWithReference(LayoutDump::dump(score.paper), name + QStringLiteral(".txt"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        const QString file = QStringLiteral("layout-%1.png").arg(name);
        QVERIFY(TestArtefacts::save(renderPaper(score.paper, bars > 50 ? 1.0 : 2.0), file));
        for (int i = 0; i < 2 && i < score.paper->lines.size(); ++i) {
            const QString lineFile = QStringLiteral("layout-%1-line%2.png").arg(name).arg(i + 1);
            QVERIFY(TestArtefacts::save(renderLine(score.paper->lines.at(i), 3.0), lineFile));
        }
    }
};

KUVO_TEST_MAIN(TestNLineLayout)
#include "tst_nlinelayout.moc"
