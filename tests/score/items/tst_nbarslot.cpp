/*
 * Checks the behaviour of a slot, the chord or rest at one place of a bar: what its setters
 * change, which signals they send, when it rebuilds, how long it lasts and who deletes what it
 * holds. Tests that need a slot take a new score and a bar from SlotFixture, so they share no
 * state and may run in any order. Setters change the fields at once but only queue the redrawing.
 * A test that looks at drawn items must therefore first deliver the queued event with
 * sendPostedEvents or call updateSlot(UpdateImmediate).
 */
#include "common/cputime.h"
#include "common/testmain.h"

#include <QElapsedTimer>
#include <QGraphicsEllipseItem>
#include <QPointer>
#include <QTimer>

#include "score/commands/ncmderasebarslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "slotfixture.h"

using namespace NObjects;

namespace {

// Counts the rebuild events that make a slot rebuild.
class RebuildCounter : public QObject
{
public:
    // Goes up by one for a rebuild event that finds work to do, not for each event delivered.
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the slot handles the event, so rebuildPending still tells whether
        // this event will rebuild. An event that arrives after an immediate rebuild finds the flag
        // cleared and is not counted.
        if (event->type() == QEvent::Type(NBarSlot::RebuildEvent) &&
            static_cast<NBarSlot *>(watched)->rebuildPending)
            ++count;
        // False passes the event on to the slot; true would swallow it and the rebuild would never
        // happen.
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test, and feeds one from the table of the same name ending
// in _data where there is one. A failing QCOMPARE or QVERIFY returns from the function at once, so
// the scores sit in scoped pointers that free them on that path too.
class TestNBarSlot : public QObject
{
    Q_OBJECT

private slots:
    void newSlotIsAVisibleQuarterRest()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        auto *slot = new NBarSlot(bar->height, 0, paper.data(), bar);
        // These are the values a slot has straight from its constructor, before any setter or
        // rebuild request.
        QCOMPARE(slot->data(1).toInt(), 7);
        QCOMPARE(slot->slotValue, 4);
        QCOMPARE(slot->noteCount, 0);
        QVERIFY(slot->restVisible);
        QCOMPARE(slot->stemType, StemAuto);
        QCOMPARE(slot->beamDir, BeamAuto);
        QVERIFY(slot->graceBeforeNote && slot->graceSlash && !slot->grace);
        // The constructor has drawn the rest itself. No event is waiting, so the rest item checked
        // next exists without an event loop.
        QVERIFY(!slot->rebuildPending);
        QCOMPARE(slot->restItems.size(), 1); // shown at once
        QCOMPARE(slot->restLevel, 7);
        QVERIFY(!slot->accidentalCluster); // made for a grace chord's accidentals alone
        QCOMPARE(slot->dynamicBandTop, bar->topLineY());
        QCOMPARE(slot->dynamicBandBottom, bar->bottomLineY());
        QVERIFY(slot->isStemUp());
        // stemX() is not the line's own x but lies 1.1 to its right. Code that places things after
        // the stem must not add that distance again.
        QCOMPARE(slot->stemX(), float(slot->stemLine.x1()) + 1.1f);
    }

    void addingAtAnOccupiedLevelOnlyChangesTheAccidental()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {2});
        NNote *note = slot->notes.value(2);
        QSignalSpy added(slot, &NBarSlot::noteAdded);
        // Takes the second entry of the document's accidental list, so a new score must offer at
        // least two.
        const QUuid sharp = paper->accidentals.at(1).id;
        slot->addNote(2, sharp);
        // noteAdded is sent although no note was made. A listener that counted these signals would
        // count too many notes; noteCount is the figure to trust.
        QCOMPARE(added.count(), 1);
        QCOMPARE(slot->noteCount, 1);
        // The pointer is the same as before: the note object stays and only takes the new
        // accidental, so pointers held elsewhere remain valid.
        QCOMPARE(slot->notes.value(2), note);
        QCOMPARE(note->accidental, sharp);

        QSignalSpy removed(slot, &NBarSlot::noteRemoved);
        // Removing from an empty level does nothing and sends nothing, so callers need not look
        // first.
        slot->removeNote(3); // no note there
        QCOMPARE(removed.count(), 0);
        slot->removeNote(2);
        QCOMPARE(removed.count(), 1);
        QVERIFY(slot->notes.isEmpty());
        QCOMPARE(slot->noteCount, 0);
    }

    void valueChangeReglyphsHeadsOnce()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {0, 4});
        QSignalSpy changed(slot, &NBarSlot::valueChanged);
        // The change of value sends its signal and exchanges the heads inside the call. Nothing
        // delivers events before the loop below, so the heads cannot have waited for the rebuild.
        slot->setSlotValue(2);
        QCOMPARE(changed.count(), 1);
        for (NNote *note : qAsConst(slot->notes))
            QCOMPARE(note->headType, 1);
        // Delivers the queued rebuild, which clears rebuildPending. Otherwise the last check could
        // not tell whether setting the same value again had asked for another.
        QCoreApplication::sendPostedEvents(slot, NBarSlot::RebuildEvent);
        slot->setSlotValue(2);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!slot->rebuildPending);
    }

    void aBurstOfSettersRebuildsOnce()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        // The chord starts with one note at level 2; the burst below adds one at level 4, hence
        // the noteCount of 2 at the end.
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {2});
        RebuildCounter counter;
        slot->installEventFilter(&counter);
        slot->setSlotValue(8);
        slot->setDotCount(1);
        slot->setStemType(StemDown);
        slot->addNote(4, QUuid());
        slot->setTremoloCount(2);
        slot->setGrace(true);
        QVERIFY(slot->rebuildPending);
        // Delivers this slot's rebuild events and no others. Six setters have run by now, yet one
        // event does the work for all of them.
        QCoreApplication::sendPostedEvents(slot, NBarSlot::RebuildEvent);
        QCOMPARE(counter.count, 1);
        QVERIFY(!slot->rebuildPending);
        QCOMPARE(slot->noteCount, 2);

        // An immediate rebuild voids the queued one.
        slot->setDotCount(2);
        slot->updateSlot(UpdateImmediate);
        QVERIFY(!slot->rebuildPending);
        QCoreApplication::sendPostedEvents(slot, NBarSlot::RebuildEvent);
        // The count stays at 1: even if the queued event still arrives, it meets a cleared flag
        // and has nothing to do.
        QCOMPARE(counter.count, 1);
    }

    void lengthAndDuration_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dots");
        // An empty list means no tuplet. Otherwise the length is multiplied by divisor / dividend.
        QTest::addColumn<QList<int>>("tuplet"); // dividend, divisor
        QTest::addColumn<float>("length");
        QTest::newRow("whole") << 1 << 0 << QList<int>() << 1.0f;
        QTest::newRow("quarter") << 4 << 0 << QList<int>() << 0.25f;
        QTest::newRow("dotted half") << 2 << 1 << QList<int>() << 0.75f;
        // Each dot adds half of what the one before added: 0.25 + 0.125 + 0.0625 = 0.4375. The
        // triple-dotted eighth is 0.125 × 1.875 = 0.234375 in the same way.
        QTest::newRow("double-dotted quarter") << 4 << 2 << QList<int>() << 0.4375f;
        QTest::newRow("triple-dotted eighth") << 8 << 3 << QList<int>() << 0.234375f;
        // Three in the time of two: 0.25 × 2 / 3 = 1/6. The eighth in 5:4 gives 0.125 × 4 / 5 =
        // 0.1.
        QTest::newRow("quarter in 3:2") << 4 << 0 << QList<int>{3, 2} << 1.0f / 6.0f;
        QTest::newRow("eighth in 5:4") << 8 << 0 << QList<int>{5, 4} << 0.1f;
        // A value of zero or below has no length, whatever its dots and tuplet say.
        QTest::newRow("nothing") << 0 << 2 << QList<int>{3, 2} << 0.0f;
        // A dividend of 0 would divide by zero. The ratio is skipped and the quarter keeps its
        // 0.25.
        QTest::newRow("broken tuplet ignored") << 4 << 0 << QList<int>{0, 2} << 0.25f;
        QTest::newRow("negative") << -4 << 0 << QList<int>() << 0.0f;
        // A damaged count: the dots' halving terms die out long before.
        QTest::newRow("countless dots") << 4 << std::numeric_limits<int>::max() << QList<int>() << 0.5f;
    }

    void lengthAndDuration()
    {
        QFETCH(int, value);
        QFETCH(int, dots);
        QFETCH(QList<int>, tuplet);
        QFETCH(float, length);
        QList<QPair<int, int>> ratios;
        if (!tuplet.isEmpty())
            ratios.append(qMakePair(tuplet.at(0), tuplet.at(1)));
        // The ratios are passed as plain number pairs, so the sum can be checked without building
        // a tuplet in a score.
        QCOMPARE(NBarSlot::lengthForRatios(value, dots, ratios), length);
        // The two functions must agree where there is no tuplet. lengthFor is given a null pointer
        // here, so the rows with a ratio have nothing to compare.
        if (tuplet.isEmpty())
            QCOMPARE(NBarSlot::lengthFor(value, dots, nullptr), length);
    }

    void durationsAtATempo_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dots");
        QTest::addColumn<bool>("grace");
        QTest::addColumn<bool>("slash");
        QTest::addColumn<float>("bpm");
        QTest::addColumn<float>("ms");
        // A quarter at 120 beats a minute lasts 60000 / 120 = 500 ms. The slash flag is set here
        // too but changes nothing, because the chord is no grace chord.
        QTest::newRow("quarter at 120") << 4 << 0 << false << true << 120.0f << 500.0f;
        QTest::newRow("dotted half at 60") << 2 << 1 << false << true << 60.0f << 3000.0f;
        // A slashed grace quarter gets an eighth of its written 500 ms, an unslashed one half of
        // it.
        QTest::newRow("slashed grace quarter at 120") << 4 << 0 << true << true << 120.0f << 62.5f;
        QTest::newRow("unslashed grace quarter at 120") << 4 << 0 << true << false << 120.0f << 250.0f;
    }

    void durationsAtATempo()
    {
        QFETCH(int, value);
        QFETCH(int, dots);
        QFETCH(bool, grace);
        QFETCH(bool, slash);
        QFETCH(float, bpm);
        QFETCH(float, ms);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, value, {4});
        slot->setDotCount(dots);
        slot->setGrace(grace);
        slot->setGraceSlash(slash);
        // No rebuild has been delivered since the setters ran: the duration comes from the fields,
        // not from anything drawn.
        QCOMPARE(slot->durationMs(bpm), ms);
    }

    void restPositions_data()
    {
        QTest::addColumn<int>("lines");
        // The levels stand in the order of the values array in the test function; both must be
        // changed together. Higher numbers are higher on the staff.
        QTest::addColumn<QList<int>>("levels"); // for values 1, 2, 4, 8, 16
        QTest::newRow("five lines") << 5 << QList<int>{5, 5, 7, 6, 6};
        QTest::newRow("four lines") << 4 << QList<int>{3, 3, 5, 4, 4};
        QTest::newRow("three lines") << 3 << QList<int>{3, 3, 5, 4, 4};
        QTest::newRow("two lines") << 2 << QList<int>{1, 1, 3, 2, 2};
        // With one line the whole rest goes one line lower than the half rest, -1 against 1, while
        // on two lines or more they share a level.
        QTest::newRow("one line") << 1 << QList<int>{-1, 1, 3, 2, 2};
        QTest::newRow("no line") << 0 << QList<int>{-3, -1, 3, 0, 0};
    }

    void restPositions()
    {
        QFETCH(int, lines);
        QFETCH(QList<int>, levels);
        const int values[] = {1, 2, 4, 8, 16};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(NBarSlot::restPosition(values[i], lines), levels.at(i));
        // A value of 0 matches no rest and falls back to level 3, the quarter's place on these
        // staves.
        if (lines <= 1)
            QCOMPARE(NBarSlot::restPosition(0, lines), 3);
    }

    void unbeamingResetsTheStemFirst()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 8, {2});
        // A fixed direction gives setUnbeamed something to reset. With StemAuto no stem signal
        // would come and the order could not be seen.
        slot->setStemType(StemUp);
        QStringList order;
        connect(slot, &NBarSlot::stemChanged, [&order]() { order << "stem"; });
        connect(slot, &NBarSlot::beamChanged, [&order](NBarSlot *) { order << "beam"; });
        slot->setUnbeamed();
        // The stem signal comes first, so whoever hears beamChanged already finds the stem
        // direction reset.
        QCOMPARE(order, QStringList({"stem", "beam"}));
        QCOMPARE(slot->stemType, StemAuto);
        slot->setUnbeamed(); // no beam, still announced
        // The second call adds a beam entry but no stem entry, as the stem was already automatic.
        QCOMPARE(order, QStringList({"stem", "beam", "beam"}));
    }

    void articulationsAttachOnceAndDetachWithoutDying()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {2});
        auto *first = new NSymbol(paper.data(), nullptr, SymbolAccent, 0);
        auto *second = new NSymbol(paper.data(), nullptr, SymbolStaccato, 0);
        QSignalSpy changed(slot, &NBarSlot::articulationsChanged);
        // The first mark goes in with index -1, the second with index 0 and so in front of it,
        // which gives {second, first}. Attaching the first again is ignored: three calls, two
        // signals.
        slot->attachArticulation(first, LocationAbove, -1);
        slot->attachArticulation(first, LocationAbove, -1);
        slot->attachArticulation(second, LocationAbove, 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(slot->articulations[LocationAbove], QList<NSymbol *>({second, first}));
        QCOMPARE(first->parentItem(), slot);
        slot->detachArticulation(first, LocationAbove);
        QCOMPARE(first->parentItem(), nullptr);
        QCOMPARE(changed.count(), 3);
        // Once detached the mark has no parent item that would delete it, so that falls to whoever
        // detached it.
        delete first;
        // take() empties the scoped pointer; without it the score would be deleted a second time
        // at the end of the function.
        delete paper.take(); // the slot deletes the symbol it still holds
    }

    // A chord takes on and lets go of many marks in time linear in them:
    // attaching searches none of those it holds, and the chord deletes its
    // marks without searching its children for each (with the marks above
    // and below by turns, the order of its lists is not theirs). Ten times
    // the marks cost some ten times the time; a search would cost a hundred.
    void manyMarksCostLinearTime()
    {
        // Gives the CPU time for attaching the marks and deleting the chord, or -1 if the last
        // mark outlived the chord.
        auto cpuMsFor = [](int marks) {
            QScopedPointer<NPaper> paper(SlotFixture::newScore());
            NBar *bar = SlotFixture::bar(paper.data());
            NBarSlot *slot = SlotFixture::chord(bar, 0, 4, {2});
            // Without a glyph: only the chord's own work is timed.
            QVector<NSymbol *> symbols;
            for (int i = 0; i < marks; ++i)
                symbols.append(new NSymbol(paper.data(), nullptr, -1, 0));
            // A QPointer turns null when its object dies, which shows afterwards that the chord
            // really deleted its marks. last() needs at least one mark.
            QPointer<NSymbol> last = symbols.last();
            // The clock starts after the marks are made, so their construction is not counted. It
            // measures this thread's CPU time, so other processes on a busy machine weigh little.
            const double start = threadCpuMs();
            for (int i = 0; i < marks; ++i)
                slot->attachArticulation(symbols.at(i), i % 2 ? LocationBelow : LocationAbove, -1);
            // The slot leaves its bar before it is deleted, so the bar keeps no pointer to a dead
            // chord.
            bar->removeSlot(slot, 0);
            delete slot;
            const double spent = threadCpuMs() - start;
            return last.isNull() ? spent : -1.0;
        };
        const double few = cpuMsFor(10000);
        const double many = cpuMsFor(100000);
        QVERIFY(few >= 0 && many >= 0);
        qInfo("%.0f ms for 10,000 marks, %.0f ms for 100,000", few, many);
        // The limit of 30 lies between the factor 10 of linear work and the 100 of a search. The
        // floor of 5 ms keeps a tiny first figure from making it too strict: 1 ms allows 150 ms,
        // not 30.
        QVERIFY2(many < 30 * qMax(few, 5.0),
                 qPrintable(QStringLiteral("%1 ms, then %2 ms").arg(few).arg(many)));
    }

    void syllablesLiveWithTheSlot()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        NBarSlot *slot = SlotFixture::chord(bar, 0, 4, {2});
        // Guarded by a QPointer because the slot will delete this one. The test deletes the other
        // itself and can hold it plainly.
        QPointer<NSyllable> verse1 = new NSyllable(paper.data(), nullptr, 0, 0, false, true);
        auto *verse2 = new NSyllable(paper.data(), nullptr, 0, 0, false, true);
        QSignalSpy attached(slot, &NBarSlot::syllableAttached);
        QSignalSpy edited(slot, &NBarSlot::syllableEdited);
        slot->attachSyllable(verse1, -1);
        slot->attachSyllable(verse2, 0);
        slot->attachSyllable(verse2, 0);
        QCOMPARE(attached.count(), 2);
        QCOMPARE(slot->syllables, QList<NSyllable *>({verse2, verse1.data()}));
        verse1->setPlainText(QStringLiteral("la"));
        // Asks for at least one signal, not an exact number: one new text may be reported as more
        // than one change.
        QVERIFY(edited.count() >= 1);

        delete verse2; // a syllable that dies leaves the list
        QCOMPARE(slot->syllables, QList<NSyllable *>({verse1.data()}));
        // The third signal comes from the death of the second verse. syllableAttached thus reports
        // a changed list, in either direction.
        QCOMPARE(attached.count(), 3);

        bar->removeSlot(slot, 0);
        delete slot; // and the slot takes its syllables with it
        QVERIFY(verse1.isNull());
    }

    void hiddenRestsFadeWhereTheyCanBeEdited()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        // A chord without notes is a rest.
        NBarSlot *rest = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {});
        rest->setRestVisible(false);
        paper->toolCategory = CategoryNote;
        rest->updateRestVisibility();
        // A hidden rest vanishes under the note tool and shows at 0.3 under the rest tool.
        // Printing wins over both and hides it again.
        QCOMPARE(rest->restItems.first()->opacity(), 0.0);
        paper->toolCategory = CategoryRest;
        rest->updateRestVisibility();
        QCOMPARE(rest->restItems.first()->opacity(), 0.3);
        // Writing the field tells nobody, so updateRestVisibility has to be called by hand after
        // it.
        paper->printing = true;
        rest->updateRestVisibility();
        QCOMPARE(rest->restItems.first()->opacity(), 0.0);
        paper->printing = false;
        rest->setRestVisible(true);
        QCOMPARE(rest->restItems.first()->opacity(), 1.0);
    }

    // The document tells every chord it made of its tool, printing,
    // visibility and symbol changes: chords in the score and chords an undo
    // command holds, but never one that is gone.
    void documentChangesReachItsChords()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        NBarSlot *rest = SlotFixture::chord(bar, 0, 4, {});
        NBarSlot *gone = SlotFixture::chord(bar, 0, 4, {});
        NBarSlot *erased = SlotFixture::chord(bar, 0, 4, {});
        for (NBarSlot *slot : {rest, gone, erased})
            slot->setRestVisible(false);
        bar->removeSlot(gone, 0);
        delete gone;
        // Pushing a command onto the undo stack carries it out at once, so the chord already hangs
        // under removedItemsHolder on the next line.
        paper->undoStack.push(new NCmdEraseBarSlot(paper.data(), erased));
        QCOMPARE(erased->parentItem(), &paper->removedItemsHolder);
        const auto opacities = [&]() {
            return QList<qreal>{rest->restItems.first()->opacity(), erased->restItems.first()->opacity()};
        };
        // Goes through selectTool as a user's choice does. Setting toolCategory directly would not
        // reach the chords.
        const auto selectCategory = [&](int category) {
            ToolSelectData data;
            data.category = category;
            paper->selectTool(SelectCategory, data);
        };

        // Shows the guide first, so that the tool change has something to hide.
        rest->noteGuideItem()->show();
        selectCategory(CategoryRest);
        QCOMPARE(opacities(), QList<qreal>({0.3, 0.3}));
        QVERIFY(!rest->noteGuide->isVisible());
        selectCategory(CategoryNote);
        QCOMPARE(opacities(), QList<qreal>({0.0, 0.0}));
        // The note tool is still selected. Item visibility alone is enough to bring hidden rests
        // back at 0.3.
        paper->setItemVisibility(true);
        QCOMPARE(opacities(), QList<qreal>({0.3, 0.3}));
        rest->noteGuideItem()->show();
        paper->applyPrintingMode(true);
        QCOMPARE(opacities(), QList<qreal>({0.0, 0.0}));
        QVERIFY(!rest->noteGuide->isVisible());
        paper->applyPrintingMode(false);
        QCOMPARE(opacities(), QList<qreal>({0.3, 0.3}));

        paper->undoStack.undo(); // the erased rest is back in its bar
        QCOMPARE(erased->bar(), bar);
        QSignalSpy relayed(bar, &NBar::slotChanged);
        QSignalSpy symbols(erased, &NBarSlot::accidentalsChanged);
        // The same list is set again, and the chords still report a change: the document does not
        // compare old and new.
        paper->setAccidentalList(paper->accidentals);
        QCOMPARE(symbols.count(), 1);
        QCOMPARE(relayed.count(), 2); // one for each chord of the bar
        paper->undoStack.redo();
        // Drops what the redo itself may have relayed. The other spy is not cleared, so its 2 is a
        // running total: the erased chord hears the document, but its former bar no longer relays
        // for it.
        relayed.clear();
        paper->setAccidentalList(paper->accidentals);
        QCOMPARE(symbols.count(), 2);
        QCOMPARE(relayed.count(), 1);
    }

    void blinkRedReturnsToTheFormerMark()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        NBarSlot *plain = SlotFixture::chord(bar, 0, 4, {2});
        NBarSlot *selected = SlotFixture::chord(bar, 0, 4, {4});
        // One chord starts unmarked and one marked blue, so the flash has two different states to
        // return to.
        selected->setBlue();
        plain->blinkRed();
        selected->blinkRed();
        QCOMPARE(plain->markerColor, QColor(255, 0, 0, 150));
        QVERIFY(plain->marked);
        // Runs the event loop while it waits; without that the timer ending the flash could not
        // fire.
        QTRY_VERIFY_WITH_TIMEOUT(!plain->marked, 3000);
        QVERIFY(selected->marked);
        QCOMPARE(selected->markerColor, QColor(35, 159, 238, 128));
    }

    // A second refusal during the flash, or a mark set or cleared meanwhile,
    // must not leave a mark the slot never had.
    // The scene's index hears of a new extent before it changes, so a chord
    // deleted later leaves nothing behind where it used to reach.
    void movedExtentLeavesNoStaleIndexEntry()
    {
        ScoreFixture::ScoreInScene score(SlotFixture::newScore());
        QGraphicsScene &scene = score.scene;
        NBar *bar = SlotFixture::bar(score.paper);
        // A level is 4 units high, so a note at -60 lies 256 units below the staff's middle line
        // at level 4 and stretches the chord far down.
        NBarSlot *slot = SlotFixture::chord(bar, 0, 4, {-60});
        const QRectF reach = slot->sceneBoundingRect();
        // A strip 30 high near the lower end of the chord, from 40 to 10 above its bottom edge.
        // Only the low note makes the chord reach it.
        const QRectF low(reach.left(), reach.bottom() - 40, reach.width(), 30);
        QVERIFY(scene.items(low).contains(slot)); // indexes the chord
        slot->removeNote(-60);
        slot->addNote(4, QUuid());
        slot->updateSlot(UpdateImmediate);
        // The chord no longer reaches the strip, so an entry left there in the index would outlive
        // it and be found by the search below.
        QVERIFY(!slot->sceneBoundingRect().intersects(low));
        bar->removeSlot(slot, 0);
        delete slot;
        // Every item found must be alive (the sanitizer catches a freed one).
        for (QGraphicsItem *item : scene.items(low))
            QCOMPARE(item->scene(), &scene);
    }

    void overlappingBlinksKeepTheMarkOfBefore()
    {
        // The second refusals come 300 ms into the flash; a machine that
        // stalls past its end meanwhile tells nothing, and the flashes are
        // run again.
        for (int attempt = 0; attempt < 5; ++attempt) {
            QScopedPointer<NPaper> paper(SlotFixture::newScore());
            NBar *bar = SlotFixture::bar(paper.data());
            // Three cases: refused twice without a mark, marked blue and cleared during the flash,
            // marked blue and refused twice.
            NBarSlot *twice = SlotFixture::chord(bar, 0, 4, {2});
            NBarSlot *cleared = SlotFixture::chord(bar, 0, 4, {4});
            NBarSlot *selected = SlotFixture::chord(bar, 0, 4, {6});
            cleared->setBlue();
            selected->setBlue();
            QElapsedTimer clock;
            clock.start();
            twice->blinkRed();
            cleared->blinkRed();
            selected->blinkRed();
            // Looked at by a timer of its own, after the first flash's end
            // (a coarse timer may come 5% late) and before the second's:
            // timers fire in the order they are due, however slow the loop.
            bool looked = false;
            bool markedBetween = false;
            // The score is the timer's context object. If the attempt is given up, deleting the
            // score cancels the timer, and the lambda cannot write to variables that are gone.
            QTimer::singleShot(1100, Qt::PreciseTimer, paper.data(), [&] {
                looked = true;
                markedBetween = twice->marked;
            });
            QTest::qWait(300);
            twice->blinkRed();
            selected->blinkRed();
            cleared->setUnmarked(); // the tool changed: its first click is undone
            // Past 800 ms the second refusals may have come too close to the look at 1100 ms. The
            // attempt is dropped along with its score and timers.
            if (clock.elapsed() > 800)
                continue;
            QTRY_VERIFY_WITH_TIMEOUT(looked, 30000);
            QVERIFY(markedBetween); // red for a full flash after the second refusal
            QTRY_VERIFY_WITH_TIMEOUT(!twice->marked, 30000);
            QVERIFY(!cleared->marked);
            // The second refusal finds the slot red. The mark to return to must still be the blue
            // one, not that red.
            QTRY_COMPARE_WITH_TIMEOUT(selected->markerColor, QColor(35, 159, 238, 128), 30000);
            QVERIFY(selected->marked);
            return;
        }
        // Reached when all five attempts were given up. A wrong mark fails at its own check above.
        QFAIL("the machine stalled through every flash");
    }
};

KUVO_TEST_MAIN(TestNBarSlot)
#include "tst_nbarslot.moc"
