/*
 * Checks how the lines of a score exchange columns, answer layout requests and make room for
 * brackets and names, and how a column reacts to staff changes and its setters. A test typically
 * builds a fresh paper, brings it to a known state with arrangeColumns() or by writing fields,
 * runs one layout step and compares lists, widths and signal counts. The paper sits in a
 * QScopedPointer, and the lines, columns and bars fetched from it are plain pointers into it.
 * Layout requests can be posted as events, so tests that count them call processEvents() first to
 * clear what building the score left behind.
 */
#include "common/collisions.h"
#include "common/scoregenerator.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsSimpleTextItem>
#include <QSignalSpy>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbracket.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {
// Adds a second staff group, of two staves by default, with names and a
// group line.
void addGroup(NPaper *paper, int groupLine, const QString &staffLong, const QString &staffShort,
              int staves = 2)
{
    // Edits a copy and assigns it back whole; the columns and names follow at
    // triggerStaffUpdate().
    QVector<StaffGroupRecord> groups = paper->staffGroups;
    StaffGroupRecord group;
    group.groupLine = groupLine;
    group.longName = QStringLiteral("Group");
    for (int i = 0; i < staves; ++i) {
        StaffRecord staff(group);
        staff.longName = staffLong;
        staff.shortName = staffShort;
        group.staves.append(staff);
    }
    // QVector stores a copy of the group, so the staves have to be in it before this append.
    groups.append(group);
    paper->staffGroups = groups;
    paper->triggerStaffUpdate();
}
} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which supply rows to the
// test of the same name. A failing QVERIFY or QCOMPARE returns from the slot, and the scoped
// pointer then still frees the paper.
class TestNLine : public QObject
{
    Q_OBJECT
private slots:
    // With three columns and a break on the second, columns 0 and 1 stay and column 2 opens a new
    // line. The return value and newLine both report the change.
    void forcedBreakEndsTheLine()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {3});
        NLine *line = paper->lines.first();
        line->lineSlots.at(1)->lineBreak = true;
        // Fetched before the split, because index 2 no longer exists in this line afterwards.
        NLineSlot *third = line->lineSlots.at(2);
        bool newLine = false;
        QVERIFY(line->applyLineBreaks(newLine));
        QVERIFY(newLine);
        QCOMPARE(paper->lines.size(), 2);
        QCOMPARE(line->lineSlots.size(), 2);
        QCOMPARE(paper->lines.at(1)->lineSlots.first(), third);
        QCOMPARE(third->line(), paper->lines.at(1));
    }

    // Breaks in one line of a file all take effect in the one layout of the
    // reading, however many: each bar on a line of its own, in order.
    void everyBreakOfOneLineTakesEffect()
    {
        ScoreGenerator::Options options;
        options.bars = 500;
        options.empty = true;
        QScopedPointer<NPaper> written(ScoreGenerator::generate(options));
        for (NLineSlot *column : written->lines.first()->lineSlots)
            column->lineBreak = true;
        const QString text = written->toXml(nullptr);
        // From here on the score exists only as text, so the lines counted below come from reading
        // it.
        written.reset();
        // The tag may be written with or without attributes, so both spellings are counted. A sum
        // of 1 shows that the file holds one long line and that the splitting happens on reading.
        QCOMPARE(text.count(QLatin1String("<line ")) + text.count(QLatin1String("<line>")), 1);
        QCOMPARE(text.count(QLatin1String("line-break=\"yes\"")), 500);
        QScopedPointer<NPaper> paper(ScoreFixture::readScore(text, NPaper::InputScoreXml));
        // 500 breaks give 500 lines, not 501: the break on the last column opens no empty line
        // after it.
        QCOMPARE(paper->lines.size(), 500);
        for (NLine *line : qAsConst(paper->lines))
            QCOMPARE(line->lineSlots.size(), 1);
        QCOMPARE(allColumns(paper.data()).size(), 500);
    }

    // A break on the last column of the previous line blocks pulling back altogether, and the call
    // returns false. Once it is cleared, the three columns join the two already there, making
    // five.
    void breakStopsPullingBack()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {2, 3});
        paper->lines.first()->lineSlots.last()->lineBreak = true;
        QVERIFY(!paper->lines.at(1)->moveSlotsToPreviousLine());
        QCOMPARE(paper->lines.first()->lineSlots.size(), 2);
        paper->lines.first()->lineSlots.last()->lineBreak = false;
        QVERIFY(paper->lines.at(1)->moveSlotsToPreviousLine());
        QCOMPARE(paper->lines.first()->lineSlots.size(), 5);
    }

    void layoutHonoursTheBreak()
    {
        QScopedPointer<NPaper> paper(newScore());
        QList<NLineSlot *> columns = allColumns(paper.data());
        // The break belongs to the column it follows: set on index 2, it leaves columns 0 to 2 on
        // the first line.
        columns.at(2)->setLineBreak(true);
        paper->reflowAll(true);
        QCOMPARE(paper->lines.first()->lineSlots.size(), 3);
        QCOMPARE(paper->lines.first()->lineSlots.last(), columns.at(2));
        QCOMPARE(allColumns(paper.data()), columns);
    }

    void overflowNeverEmptiesALine()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {20});
        NLine *line = paper->lines.first();
        line->width = 10; // narrower than any column
        NLine::Totals totals;
        // Totals made up so that the line can never fit: 1000 used against a width of 10, while
        // the columns' recorded widths are 0, so subtracting them would not help. Only the rule
        // that a line keeps one column can end the pushing.
        totals.usedWidth = 1000;
        for (int i = 0; i < line->lineSlots.size(); ++i) {
            // The three lists run parallel to lineSlots, with one entry for each column.
            totals.records.append(NLineSlotSpacing());
            totals.widths.append(0);
            totals.positionCounts.append(0);
        }
        const QList<NLineSlot *> before = allColumns(paper.data());
        bool newLine = false;
        line->pushOverflowSlots(totals, newLine);
        QCOMPARE(line->lineSlots.size(), 1);
        QVERIFY(newLine);
        // The others go to new lines, in order, none of them empty.
        QVERIFY(paper->lines.size() > 1);
        for (NLine *l : qAsConst(paper->lines))
            QVERIFY(!l->lineSlots.isEmpty());
        QCOMPARE(allColumns(paper.data()), before);
    }

    void columnWiderThanTheLineStays()
    {
        QScopedPointer<NPaper> paper(newScore());
        QSignalSpy broken(paper.data(), &NPaper::layoutBroken);
        // The line width is the page width less both side margins, here 120 - 10 - 10 = 100, too
        // narrow for two columns. The twenty columns therefore get a line each, and none is
        // dropped.
        paper->setPageLayout({120, paper->pageHeight, 10, 10, paper->topMargin, paper->bottomMargin,
                              paper->titleHeight, true, false, true, true, false, false, 1.0f, 0, true,
                              true});
        for (NLine *line : qAsConst(paper->lines))
            QCOMPARE(line->lineSlots.size(), 1);
        QCOMPARE(allColumns(paper.data()).size(), 20);
    }

    void columnOfChordsWiderThanTheLine()
    {
        // Squeezed to the line's width, but no further than its heads and
        // accidentals stay apart: beyond that it sticks out of the line and
        // the layout reports it broken. Its chords stay in order within it.
        ScoreGenerator::Options options;
        options.bars = 3;
        QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
        paper->reflowAll(true);
        // Attached after the first layout, so reports sent while the page was still wide are not
        // counted.
        QSignalSpy broken(paper.data(), &NPaper::layoutBroken);
        paper->setPageLayout({120, paper->pageHeight, 10, 10, paper->topMargin, paper->bottomMargin,
                              paper->titleHeight, true, false, true, true, false, false, 1.0f, 0, true,
                              true});
        int sticking = 0;
        for (NLine *line : qAsConst(paper->lines)) {
            QCOMPARE(line->lineSlots.size(), 1);
            NLineSlot *column = line->lineSlots.first();
            // Measured as both first and last of its line, since it stands alone there. The final
            // argument is true just for the column that ends the score.
            const NLineSlotSpacing natural =
                column->computeSpacing(paper->previousLineSlot(column), paper->nextLineSlot(column), true,
                                       true, column->nextColumn == nullptr);
            QVERIFY(natural.totalWidth > line->width);
            const float end = float(column->x()) + column->width;
            // A column either ends on the line's right edge or, when it cannot be squeezed that
            // far, beyond it. Ending short of the edge fails the comparison in the else branch.
            if (end > line->width + 0.01f)
                ++sticking;
            else
                QCOMPARE(end, line->width);
            const QList<NBarSlot *> chords = column->bars.first()->voices.first();
            for (int i = 0; i < chords.size(); ++i) {
                QVERIFY(chords.at(i)->x() >= 0 && chords.at(i)->x() < column->width);
                QVERIFY(i == 0 || chords.at(i)->x() > chords.at(i - 1)->x());
            }
            const QStringList overlaps = Collisions::headsOverHeads(chords);
            QVERIFY2(overlaps.isEmpty(), qPrintable(Collisions::summary(overlaps)));
        }
        // Without at least one column past the edge, the report awaited below would have no cause.
        QVERIFY(sticking > 0);
        // Reported once the document's posted events run.
        QTRY_VERIFY(!broken.isEmpty());
    }

    void takingAColumnTwiceIsHarmless()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        NLine *line = paper->lines.first();
        NLineSlot *column = line->lineSlots.first();
        const int count = line->lineSlots.size();
        // The column is already in this line, so both calls must leave the list alone and request
        // no layout. The events were processed beforehand so that layoutPending starts out false.
        line->takeOverSlot(column, -1);
        line->prependSlot(column);
        QCOMPARE(line->lineSlots.size(), count);
        QVERIFY(!line->layoutPending);
        line->giveUpSlot(column);
        // The second call finds the column gone and does nothing, so the count drops by one, not
        // two.
        line->giveUpSlot(column);
        QCOMPARE(line->lineSlots.size(), count - 1);
        line->takeOverSlot(column, 0);
        QCOMPARE(line->lineSlots.first(), column);
    }

    void repositionRequestsCoalesce()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        NLine *line = paper->lines.first();
        ScoreFixture::EventCounter counter;
        line->installEventFilter(&counter);
        QSignalSpy laidOut(line, &NLine::repositioned);
        line->reposition();
        // The request to move the following lines as well must survive the plain request after it.
        // Merging keeps the stronger wish in repositionFollowing until the layout has run and
        // cleared it.
        line->reposition(UpdateDeferred, true);
        line->reposition();
        QVERIFY(line->repositionFollowing);
        QCoreApplication::processEvents();
        // Three requests end in one event and one layout.
        QCOMPARE(counter.counts.value(1002), 1);
        QCOMPARE(laidOut.count(), 1);
        QVERIFY(!line->repositionFollowing);

        // While layout is disabled a deferred request is dropped, not kept for later, but an
        // immediate one still lays the line out. The event count stays at 1, so neither posted
        // anything.
        paper->layoutEnabled = false;
        line->reposition();
        QVERIFY(!line->layoutPending);
        line->reposition(UpdateImmediate);
        QCOMPARE(laidOut.count(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(counter.counts.value(1002), 1);
    }

    void oscillationIsBounded()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLine *line = paper->lines.at(1);
        const int columns = line->lineSlots.size();
        // With no forced break before this line, a break cannot be the reason its columns stay.
        paper->lines.first()->lineSlots.last()->lineBreak = false;
        // Starts far beyond the bound instead of provoking real oscillation. The layout then
        // warns, moves no column and sets the counter back to 0.
        line->movingPasses = 1000;
        // Has to precede the call that warns; Qt Test also fails the test if the message does not
        // appear.
        QTest::ignoreMessage(QtWarningMsg,
                             "Line layout: columns keep moving between lines; this pass keeps them in place");
        line->reposition(UpdateImmediate);
        QCOMPARE(line->lineSlots.size(), columns);
        QCOMPARE(line->movingPasses, 0);
    }

    void fullReflowEnds()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLine *line = paper->lines.first();
        // A line that asks for layout again after every layout.
        connect(line, &NLine::repositioned, line, qOverload<>(&NLine::reposition));
        line->reposition();
        QTest::ignoreMessage(QtWarningMsg, "Score layout did not settle after 100 passes; stopping");
        paper->reflowAll(false);
        // Giving up early must still leave layout enabled, or later deferred requests would be
        // dropped.
        QVERIFY(paper->layoutEnabled);
    }

    void reflowStepsAgreeWithTheRoomTest()
    {
        // Columns of chords in lines of one and of all the others: pulling
        // back stops exactly where the room test says no.
        ScoreGenerator::Options options;
        options.bars = 12;
        QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
        ScoreFixture::arrangeColumns(paper.data(), {1, 11});
        NLine *first = paper->lines.first();
        NLine *second = paper->lines.at(1);
        QVERIFY(second->moveSlotsToPreviousLine());
        QVERIFY(first->lineSlots.size() > 1);
        QVERIFY(!second->lineSlots.isEmpty());
        // The first column left behind would not fit as the new last one, so pulling back did not
        // stop too soon.
        QVERIFY(!first->hasRoom(first->widthAsLast(second->lineSlots.first())));
        // Every column but the last that came over fitted at its turn.
        NLineSlot *last = first->lineSlots.takeLast();
        // Measured with the column taken out of the list, as it was when it was about to join.
        // This shows that pulling back did not go too far.
        QVERIFY(first->hasRoom(first->widthAsLast(last)));
        // Put back by hand, or the column would be in neither line.
        first->lineSlots.append(last);

        // The same start, now pulled from the other side by the first line. Both pointers stay in
        // use, so the test relies on arrangeColumns() keeping these two line objects.
        ScoreFixture::arrangeColumns(paper.data(), {1, 11});
        QVERIFY(first->takeSlotsFromNextLine());
        QVERIFY(!first->hasRoom(first->widthAsLast(second->lineSlots.first())));
        QCOMPARE(first->lineSlots.size() + second->lineSlots.size(), 12);
    }

    void emptyLineHasRoom()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->addNewLine();
        NLine *line = paper->lines.last();
        // The limit is inclusive: exactly the line's width fits, one more does not.
        QVERIFY(line->hasRoom(line->width));
        QVERIFY(!line->hasRoom(line->width + 1));
    }

    void newLinesMatchThePage()
    {
        QScopedPointer<NPaper> paper(newScore());
        for (NLine *line : qAsConst(paper->lines)) {
            QCOMPARE(line->width, paper->pageWidth - paper->leftMargin - paper->rightMargin);
            QCOMPARE(line->data(1).toInt(), 11);
        }
        QCOMPARE(paper->lines.first()->indent, 0.0f);
    }

    void bracketsAndNames()
    {
        QScopedPointer<NPaper> paper(newScore());
        addGroup(paper.data(), 2, QStringLiteral("Ney"), QString());
        NLine *first = paper->lines.first();
        QCOMPARE(first->brackets.size(), 1);
        NBracket *bracket = first->brackets.first();
        QCOMPARE(bracket->width, 4.0f);
        QCOMPARE(bracket->data(1).toInt(), 18);
        // Two staff names and the group name, all ending at indent + widest.
        QCOMPARE(first->staffNames.size(), 3);
        // Text widths depend on the font, so the expected positions are derived from the items
        // themselves.
        float widest = 0;
        for (QGraphicsSimpleTextItem *name : qAsConst(first->staffNames))
            widest = qMax(widest, float(name->boundingRect().width()));
        QCOMPARE(bracket->x() + bracket->width, qreal(widest));
        // If the widest name is 30, the bracket ends at 30, the names end at 30 + 8 + 30 = 68, and
        // the indent is 72, leaving 4 between names and staff.
        QCOMPARE(first->indent, widest + 8 + widest + 4);
        for (QGraphicsSimpleTextItem *name : qAsConst(first->staffNames))
            QCOMPARE(float(name->x() + name->boundingRect().width()), widest + 8 + widest);
        NBar *lastBar = first->lineSlots.first()->bars.last();
        // The bar's own coordinates are relative to its parent, so its bottom line is mapped to
        // the line, where the bracket is placed.
        const float bottom = lastBar->mapToItem(first, QPointF(0, lastBar->bottomLineY())).y();
        QCOMPARE(float(bracket->y() + bracket->height), bottom);

        // Later lines use the short names: the staves have none.
        NLine *second = paper->lines.at(1);
        QCOMPARE(second->staffNames.size(), 0);
        QCOMPARE(second->brackets.size(), 1);
        // Without names the widest is 0 and the closing 4 is left out, so the indent is 8. The
        // bracket, 4 wide, ends at 0 and starts at -4.
        QCOMPARE(second->indent, 8.0f);
        QCOMPARE(second->brackets.first()->x(), -4.0);
    }

    // A group name centred on a staff that shows its own name (a group of
    // one staff, the middle staff of three) stands left of that name.
    void groupNameStandsBesideAStaffName_data()
    {
        QTest::addColumn<int>("staves");
        QTest::newRow("one staff") << 1;
        QTest::newRow("three staves") << 3;
    }

    void groupNameStandsBesideAStaffName()
    {
        QFETCH(int, staves);
        QScopedPointer<NPaper> paper(newScore());
        addGroup(paper.data(), 2, QStringLiteral("Ney"), QString(), staves);
        NLine *first = paper->lines.first();
        QVERIFY(Collisions::namesOverNames(paper.data()).isEmpty());
        QCOMPARE(first->staffNames.size(), staves + 1);
        QGraphicsSimpleTextItem *group = first->staffNames.last();
        QCOMPARE(group->text(), QStringLiteral("Group"));
        const float staffName = float(first->staffNames.first()->boundingRect().width());
        // Both names share a height here, so the widths add up with a gap of 6. With a group name
        // of 40 and a staff name of 20 the band is 66, the bracket starts at 62, the indent is
        // 144, staff names end at 140 and the group name at 140 - 20 - 6 = 114.
        const float band = float(group->boundingRect().width()) + 6 + staffName;
        QCOMPARE(first->brackets.first()->x() + 4, qreal(band));
        QCOMPARE(first->indent, band + 8 + band + 4);
        for (int i = 0; i < staves; ++i) {
            QGraphicsSimpleTextItem *name = first->staffNames.at(i);
            QCOMPARE(float(name->x() + name->boundingRect().width()), band + 8 + band);
        }
        QCOMPARE(float(group->x() + group->boundingRect().width()), band + 8 + band - staffName - 6);
    }

    void braceTakesFifteen()
    {
        // The first two numbers are top and bottom: 10 and 60 give a height of 50 at y 10. Kind 0
        // takes no space at all.
        NBracket brace(10, 60, 1, nullptr);
        QCOMPARE(brace.width, 15.0f);
        QCOMPARE(brace.height, 50.0f);
        QCOMPARE(brace.pos(), QPointF(0, 10));
        NBracket none(10, 60, 0, nullptr);
        QCOMPARE(none.boundingRect(), QRectF());
    }

    void hiddenStaffKeepsItsBar()
    {
        QScopedPointer<NPaper> paper(newScore());
        addGroup(paper.data(), 1, QString(), QString());
        NLineSlot *column = allColumns(paper.data()).first();
        // One staff from newScore() and two from the added group, so index 1 is the group's first
        // staff.
        QCOMPARE(column->bars.size(), 3);
        NBar *hidden = column->bars.at(1);
        QVector<StaffGroupRecord> groups = paper->staffGroups;
        // Changes the local copy, which is reused for the later steps; the paper sees it once
        // assigned and updated.
        groups[1].staves[0].inUse = false;
        paper->staffGroups = groups;
        paper->triggerStaffUpdate();
        QCOMPARE(column->bars.size(), 2);
        QVERIFY(!hidden->isVisible());
        groups[1].staves[0].inUse = true;
        paper->staffGroups = groups;
        paper->triggerStaffUpdate();
        // The very same bar object returns to its old place, so its contents survive being hidden.
        QCOMPARE(column->bars.at(1), hidden);
        groups[1].staves.removeFirst();
        paper->staffGroups = groups;
        paper->triggerStaffUpdate();
        QCOMPARE(column->bars.size(), 2);
        // Even after the staff record is removed, the column keeps the bar in barsByStaff, though
        // bars no longer lists it.
        QVERIFY(column->barsByStaff.values().contains(hidden));
    }

    void columnSetters()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = allColumns(paper.data()).at(4);
        QSignalSpy timeSig(column, &NLineSlot::baseTimeSigChanged);
        QSignalSpy slot(column, &NLineSlot::slotChanged);
        QSignalSpy ending(column, &NLineSlot::endingLineChanged);
        column->setBaseTimeSig(QStringLiteral("4"), QStringLiteral("4"));
        // The column is in 4/4 already, and setting an equal value emits nothing.
        QCOMPARE(timeSig.count(), 0);
        column->setBaseTimeSigList({});
        QCOMPARE(timeSig.count(), 1);
        column->setBaseTimeSig(QStringLiteral("9"), QStringLiteral("8"));
        QCOMPARE(column->bars.first()->beatCount, 9);
        // Forgets signals from the time signature calls, so the next count belongs to
        // setBarLines() alone.
        slot.clear();
        column->setBarLines(column->openingBarLine, column->closingBarLine);
        QCOMPARE(slot.count(), 0);
        column->setBarLines(BarLineRepeat, BarLineRepeat);
        QVERIFY(column->opensWithRepeat() && column->closesWithRepeat());
        column->setEndingLine(1);
        column->setEndingLine(1);
        // Two calls with the same ending give one signal.
        QCOMPARE(ending.count(), 1);
        column->setLineBreak(true);
        // The arrow item exists just as long as the break is set.
        QVERIFY(column->lineBreakArrow);
        column->setLineBreak(false);
        QVERIFY(!column->lineBreakArrow);
        // Bar numbers count from 1, so index 4 is bar 5.
        QCOMPARE(column->barNumber(), 5);
        QCOMPARE(column->repeatCount(), 0);
    }
};

// Supplies main(). The Q_OBJECT class is declared in a .cpp, so its moc code has to be included
// after it.
KUVO_TEST_MAIN(TestNLine)
#include "tst_nline.moc"
