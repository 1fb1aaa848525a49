/*
 * Drives the score editor with simulated clicks and drags on bar slots and checks the undo steps,
 * model state and marks that follow. A test builds its own Chords score, picks tools through the
 * editor, usually takes a model dump, and then clicks at a scene position worked out from a chord
 * and a staff level. The outcome is read from the undo stack, the slots, and the start-slot
 * pointers that the paper keeps between the two clicks of a spanner tool. Table-driven tests carry
 * their assertions in the rows as Check callables. Order counts: tools before the dump, the dump
 * before the click under test, and a settle after the score is edited directly.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/items/slotfixture.h"
#include "score/mousefixture.h"

#include <functional>

#include "common/scoregenerator.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace {

// The marker colour expected on a chord that makes the editor refuse a click. QColor compares the
// alpha as well, so an opaque red would not match.
const QColor red(255, 0, 0, 150);

// The first bar holds, in voice 1: a quarter chord on levels 2 and 6 (a),
// two beamed eighths on 4 and 5 (b, c), a quarter rest (d) and a quarter on
// 8 with an accent above (e). The second bar holds four unbeamed eighths
// on levels 0 to 3 (e0 to e3).
struct Chords
{
    // Fills both bars by direct calls, not through undo commands, because tests such as
    // beamTwoClicks count on an empty undo stack when they start. The order of the addChord calls
    // is the order of the slots in voice 1, which is index 0 in the code.
    explicit Chords(NPaper *document) : editor(document), paper(document)
    {
        NBar *first = editor.bar(0);
        a = ScoreGenerator::addChord(first, 0, 4, {2, 6});
        b = ScoreGenerator::addChord(first, 0, 8, {4});
        c = ScoreGenerator::addChord(first, 0, 8, {5});
        auto *beam = new NBeam(paper, first);
        beam->add(b);
        beam->add(c);
        // An empty level list makes a slot without notes, which is the rest. With it the first bar
        // holds five slots worth 1/4 + 1/8 + 1/8 + 1/4 + 1/4, a whole note in total.
        d = ScoreGenerator::addChord(first, 0, 4, {});
        e = ScoreGenerator::addChord(first, 0, 4, {8});
        accent = new NSymbol(paper, e, SymbolAccent, 0);
        e->attachArticulation(accent, LocationAbove, -1);
        for (int i = 0; i < 4; ++i)
            eighths << ScoreGenerator::addChord(editor.bar(1), 0, 8, {i});
        // The slots were added behind the editor's back, so the change is announced by hand and
        // then settled. The tests take click positions from the laid out chords, so this has to be
        // done before any of them asks for one.
        emit editor.bar(0)->barChanged();
        editor.settle();
    }
    // Turns the chord names used in the data tables into slots, since the rows are written before
    // a score exists. The pointers belong to this one Chords object, so a row can hold only the
    // name.
    NBarSlot *slot(const QString &name) const
    {
        const QMap<QString, NBarSlot *> byName{{QStringLiteral("a"), a},
                                               {QStringLiteral("b"), b},
                                               {QStringLiteral("c"), c},
                                               {QStringLiteral("d"), d},
                                               {QStringLiteral("e"), e}};
        // The map is asked first, so "e" is the quarter chord, while "e0" falls through and its
        // digits give index 0 in eighths. A name without a number also converts to 0: "accent" or
        // an empty text would silently yield the first eighth, so callers must sort those out
        // beforehand.
        return byName.contains(name) ? byName.value(name) : eighths.at(name.mid(1).toInt());
    }
    MouseFixture::Editor editor;
    NPaper *paper;
    NBarSlot *a, *b, *c, *d, *e;
    NSymbol *accent;
    QList<NBarSlot *> eighths;
};

using Check = std::function<void(Chords &)>;
using MouseFixture::Tools;

// Fills the Check column in rows that expect nothing to happen. An empty std::function would throw
// when called, so such rows still need something callable.
void noCheck(Chords &) {}

// Returns the staff levels that carry a note. The comparisons list them from low to high, for
// example 2, 4, 6, so they depend on the keys coming back in rising order.
QList<int> levels(const NBarSlot *slot)
{
    return slot->notes.keys();
}

// Collects the auditioned notes and frees them, as the window does.
struct Audition
{
    // The lambda holds this object's address, but the connection lives as long as the paper. An
    // Audition must therefore stay where it was made, and no note may be played once it is gone.
    explicit Audition(NPaper *paper)
    {
        QObject::connect(paper, &NPaper::notePlayed, paper,
                         [this](NSampler::NSNote *note, NSampler::InstrumentType, bool override) {
                             // The receiver owns the note, so its frequency is copied before the
                             // delete. Two Auditions on one paper would free the same note twice.
                             frequencies << note->frequency;
                             overrides << override;
                             delete note;
                         });
    }
    QList<float> frequencies;
    QList<bool> overrides;
};

} // namespace

// Lets QTest store these types in table columns and QFETCH read them back. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Tools)

class TestNBarSlotMouse : public QObject
{
    Q_OBJECT
private slots:
    // One click by tool on a chord: the command it pushes (none for an
    // empty text), the model after it, and one undo back to before.
    void click_data()
    {
        QTest::addColumn<Tools>("tools");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<Check>("check");
        // A tool choice is a pair of a selector and its value, and a Tools list can be extended
        // with +, as in note + Tools{{SelectVoice, 1}}. A row names only the settings it changes
        // and relies on the editor's starting values for the rest.
        const auto category = [](int c) { return qMakePair(int(SelectCategory), c); };
        const Tools note{category(CategoryNote)};
        const Tools rest{category(CategoryRest)};
        const auto eraser = [&](int mode) { return Tools{category(CategoryEraser), {SelectEraser, mode}}; };
        const auto beam = [&](int mode) { return Tools{category(CategoryBeam), {SelectBeamTool, mode}}; };
        const auto tie = [&](int mode) { return Tools{category(CategoryTieSlur), {SelectTieTool, mode}}; };
        const auto ornament = [&](int o) { return Tools{category(CategoryOrnament), {SelectOrnament, o}}; };

        // A QCOMPARE or QVERIFY that fails inside a check records the failure but returns only
        // from the lambda, so click() itself carries on after it.
        QTest::newRow("note adds to a chord") << note << "a" << 4 << "Change Note" << Check([](Chords &s) {
            QCOMPARE(levels(s.a), QList<int>({2, 4, 6}));
        });
        // The chord sits in a beam and the chosen value is still the quarter, so the click is
        // refused. The next row picks the eighth, the value the chord already has, and the same
        // click adds level 7 to level 4.
        QTest::newRow("note on a beamed eighth, quarter value") << note << "b" << 7 << "" << Check(noCheck);
        QTest::newRow("note on a beamed eighth, eighth value")
            << (note + Tools{{SelectNoteValue, 8}}) << "b" << 7 << "Change Note" << Check([](Chords &s) {
                   QCOMPARE(levels(s.b), QList<int>({4, 7}));
               });
        // Level 6 already has a note in this chord, so the click is about the value: the quarter
        // becomes a half with one dot.
        QTest::newRow("note changes the value") << (note + Tools{{SelectNoteValue, 2}, {SelectDots, 1}})
                                                << "a" << 6 << "Change Note" << Check([](Chords &s) {
                                                       QCOMPARE(s.a->slotValue, 2);
                                                       QCOMPARE(s.a->dotCount, 1);
                                                   });
        QTest::newRow("rest") << rest << "a" << 4 << "Add Rest" << Check([](Chords &s) {
            QVERIFY(s.a->notes.isEmpty());
            QVERIFY(s.a->restVisible);
        });
        QTest::newRow("hidden rest") << (rest + Tools{{SelectRestVisibility, 0}}) << "a" << 4 << "Add Rest"
                                     << Check([](Chords &s) {
                                            QVERIFY(s.a->notes.isEmpty());
                                            QVERIFY(!s.a->restVisible);
                                        });
        QTest::newRow("rest on a beamed eighth") << rest << "c" << 5 << "" << Check(noCheck);
        // Mode 0 takes the whole slot wherever it is hit, here on level 4, where the chord has no
        // head. The erased slot is parked instead of deleted, so its pointer can still be
        // examined, and four of the five slots stay in the voice.
        QTest::newRow("eraser, any object") << eraser(0) << "a" << 4 << "Erase Notes" << Check([](Chords &s) {
            QVERIFY(CommandFixture::parked(s.paper, s.a));
            QCOMPARE(s.editor.bar(0)->voices.at(0).size(), 4);
        });
        QTest::newRow("eraser, a rest")
            << eraser(2) << "d" << 4 << "Erase Notes"
            << Check([](Chords &s) { QVERIFY(CommandFixture::parked(s.paper, s.d)); });
        // The erased chord lets go of its beam, but the beam itself remains with the other eighth
        // as its only member.
        QTest::newRow("eraser, a beamed chord")
            << eraser(0) << "b" << 4 << "Erase Notes" << Check([](Chords &s) {
                   QVERIFY(!s.b->beam);
                   QCOMPARE(s.c->beam->slotList, QList<NBarSlot *>({s.c}));
               });
        // Mode 1 depends on the level: on 6 it leaves just the note on 2, while on 4, between the
        // two heads, the next row expects no command.
        QTest::newRow("eraser, a single note")
            << eraser(1) << "a" << 6 << "Change Note"
            << Check([](Chords &s) { QCOMPARE(levels(s.a), QList<int>({2})); });
        QTest::newRow("eraser, a single note where there is none")
            << eraser(1) << "a" << 4 << "" << Check(noCheck);
        // The level is unused here, because click() aims at the middle of the accent itself. The
        // row after it clicks the head of the same chord with the same mode and must leave the
        // accent alone.
        QTest::newRow("eraser, articulations")
            << eraser(6) << "accent" << 0 << "Erase Articulation" << Check([](Chords &s) {
                   QVERIFY(s.e->articulations[LocationAbove].isEmpty());
                   QVERIFY(CommandFixture::parked(s.paper, s.accent));
               });
        QTest::newRow("eraser, articulations, on a head") << eraser(6) << "e" << 8 << "" << Check(noCheck);
        QTest::newRow("eraser, beams") << eraser(3) << "a" << 4 << "" << Check(noCheck);
        QTest::newRow("secondary beam direction")
            << beam(1) << "b" << 4 << "Change Beam Direction"
            << Check([](Chords &s) { QCOMPARE(s.b->beamDir, BeamLeft); });
        QTest::newRow("secondary beam break") << beam(2) << "c" << 5 << "Change Secondary Beam Break"
                                              << Check([](Chords &s) { QVERIFY(s.c->breaksBeam); });
        QTest::newRow("secondary beam tool off a beam") << beam(1) << "a" << 4 << "" << Check(noCheck);
        // Levels 2 and 6 lie equally far from the middle line at 4. The automatic stem of such a
        // chord points down, so flipping has to turn it up. The next row covers the opposite case
        // with a single note on level 0.
        QTest::newRow("flip") << Tools{category(CategoryFlip)} << "a" << 4 << "Flip Note"
                              << Check([](Chords &s) {
                                     QCOMPARE(s.a->stemType,
                                              StemUp); // centred on the middle line, its stem was down
                                 });
        QTest::newRow("flip, stem up")
            << Tools{category(CategoryFlip)} << "e0" << 0 << "Flip Note"
            << Check([](Chords &s) { QCOMPARE(s.eighths.at(0)->stemType, StemDown); });
        QTest::newRow("flip a beamed chord")
            << Tools{category(CategoryFlip)} << "b" << 4 << "" << Check(noCheck);
        QTest::newRow("flip a rest") << Tools{category(CategoryFlip)} << "d" << 4 << "" << Check(noCheck);
        QTest::newRow("tie") << tie(0) << "a" << 6 << "Tie Notes"
                             << Check([](Chords &s) { QVERIFY(s.a->notes.value(6)->tied); });
        QTest::newRow("tie where there is no note") << tie(0) << "a" << 4 << "" << Check(noCheck);
        QTest::newRow("break a tie") << tie(1) << "a" << 2 << "Break Note Tie"
                                     << Check([](Chords &s) { QVERIFY(!s.a->notes.value(2)->tied); });
        // The clicked level decides the side: 12 is above the heads and -2 is below them. This row
        // leaves the placement at its starting value and gets the inner list. The next one sets
        // placement 0 for the outer list and leaves the symbol alone, which gives an accent.
        QTest::newRow("articulation above, inside slurs")
            << Tools{category(CategoryArticulation), {SelectArticulation, SymbolStaccato}} << "a" << 12
            << "Add Articulation" << Check([](Chords &s) {
                   QCOMPARE(s.a->articulations[LocationAboveInner].size(), 1);
                   QCOMPARE(s.a->articulations[LocationAboveInner].first()->symbolType, int(SymbolStaccato));
               });
        QTest::newRow("articulation below, outside slurs")
            << Tools{category(CategoryArticulation), {SelectArticulationPlacement, 0}} << "a" << -2
            << "Add Articulation" << Check([](Chords &s) {
                   QCOMPARE(s.a->articulations[LocationBelow].size(), 1);
                   QCOMPARE(s.a->articulations[LocationBelow].first()->symbolType, int(SymbolAccent));
               });
        // The accent attached by the Chords constructor comes first in the list, so the new
        // fermata must be last, the outermost position.
        QTest::newRow("articulation above an accent goes outside it")
            << Tools{category(CategoryArticulation),
                     {SelectArticulationPlacement, 0},
                     {SelectArticulation, SymbolFermata}}
            << "e" << 18 << "Add Articulation" << Check([](Chords &s) {
                   QCOMPARE(s.e->articulations[LocationAbove].size(), 2);
                   QCOMPARE(s.e->articulations[LocationAbove].last()->symbolType, int(SymbolFermata));
               });
        // In the ornament palette, 0 and 3 make a grace chord before the note, 1 and 2 one after
        // it. This row and the next also tell plain from slashed: 0 has no slash and 2 has one.
        QTest::newRow("grace before")
            << ornament(0) << "a" << 4 << "Convert to Grace Note"
            << Check([](Chords &s) { QVERIFY(s.a->grace && s.a->graceBeforeNote && !s.a->graceSlash); });
        QTest::newRow("slashed grace after")
            << ornament(2) << "a" << 4 << "Convert to Grace Note"
            << Check([](Chords &s) { QVERIFY(s.a->grace && !s.a->graceBeforeNote && s.a->graceSlash); });
        QTest::newRow("grace leaves its beam") << ornament(3) << "c" << 5 << "Convert to Grace Note"
                                               << Check([](Chords &s) { QVERIFY(!s.c->beam); });
        QTest::newRow("four tremolos") << ornament(5) << "a" << 4 << "Change Tremolo"
                                       << Check([](Chords &s) { QCOMPARE(s.a->tremoloCount, 2); });
        // The chord has no ornaments in the basic score. click() gives it a grace flag and three
        // tremolos when it sees this row's name, so the two have to be renamed together.
        QTest::newRow("clear ornaments")
            << ornament(7) << "e" << 8 << "Clear Ornaments" << Check([](Chords &s) {
                   QVERIFY(!s.e->grace);
                   QCOMPARE(s.e->tremoloCount, 0);
               });
        // Palette entry 7 clears, and 8 lies past it, so the click must be ignored and push
        // nothing.
        QTest::newRow("ornament beyond the palette") << ornament(8) << "a" << 4 << "" << Check(noCheck);
        // With voice index 1 chosen, the chord under the mouse belongs to another voice. The click
        // must start a chord in its own voice and leave levels 2 and 6 untouched.
        QTest::newRow("other voice") << (note + Tools{{SelectVoice, 1}}) << "a" << 4 << "Add Note"
                                     << Check([](Chords &s) {
                                            QCOMPARE(s.editor.bar(0)->voices.at(1).size(), 1);
                                            QCOMPARE(levels(s.a), QList<int>({2, 6}));
                                        });
    }
    void click()
    {
        QFETCH(Tools, tools);
        QFETCH(QString, target);
        QFETCH(int, level);
        QFETCH(QString, pushed);
        QFETCH(Check, check);
        Chords chords(SlotFixture::newScore());
        // Without this setup the checks for no grace and no tremolo would hold before the click as
        // well and prove nothing. It comes before the dump, so that undo is measured against the
        // ornamented chord.
        if (QByteArray(QTest::currentDataTag()) == "clear ornaments") {
            chords.e->setGrace(true);
            chords.e->setTremoloCount(3);
            chords.editor.settle();
        }
        chords.editor.tools(tools);
        const QString before = ModelDump::dump(chords.paper);
        // The accent is a graphics item and not a slot, so its centre is mapped to scene
        // coordinates. Other targets are looked up by name and aimed at through their chord and
        // level.
        const QPointF at = target == QLatin1String("accent")
                               ? chords.accent->mapToScene(chords.accent->boundingRect().center())
                               : chords.editor.on(chords.slot(target), level);
        chords.editor.click(at);
        chords.editor.verifyStep(before, pushed, [&]() { check(chords); });
    }

    // Right of a chord's heads the click is the bar's: a new chord there.
    void noteRightOfTheHeadsAddsAChord()
    {
        Chords chords(SlotFixture::newScore());
        const QPointF heads = chords.editor.on(chords.a, 4);
        // Only x moves, by the width of the head column and 6 more, so the level remains 4. The
        // new chord must hold that single level and come directly after the old one, taking the
        // voice from five slots to six. No tool is chosen, so the test relies on the one the
        // editor starts with.
        chords.editor.click(heads + QPointF(chords.a->headColumnWidth + 6, 0));
        QCOMPARE(CommandFixture::stackTexts(chords.paper->undoStack), QStringList{"Add Note"});
        const QList<NBarSlot *> voice = chords.editor.bar(0)->voices.at(0);
        QCOMPARE(voice.size(), 6);
        QCOMPARE(voice.indexOf(chords.a), 0);
        QCOMPARE(levels(voice.at(1)), QList<int>({4}));
    }

    void beamTwoClicks()
    {
        Chords chords(SlotFixture::newScore());
        chords.editor.tool(SelectCategory, CategoryBeam);
        const QList<NBarSlot *> &e = chords.eighths;
        // The click is on level 4 although the chord's note is on 0: the beam tool takes a chord
        // by its column, not by its head.
        chords.editor.click(chords.editor.on(e.at(0), 4));
        QCOMPARE(chords.paper->beamStartSlot, e.at(0));
        QVERIFY(e.at(0)->marked);
        // The same chord again, and an eighth of another bar, are not taken.
        chords.editor.click(chords.editor.on(e.at(0), 4));
        chords.editor.click(chords.editor.on(chords.c, 5));
        QCOMPARE(chords.paper->undoStack.count(), 0);
        const QString before = ModelDump::dump(chords.paper);
        // Skips the second eighth on purpose. The beam must still contain it, so the expected list
        // is the first three eighths, not just the two that were clicked.
        chords.editor.click(chords.editor.on(e.at(2), 6));
        QCOMPARE(CommandFixture::stackTexts(chords.paper->undoStack), QStringList{"Beam Notes"});
        QVERIFY(e.at(0)->beam && e.at(0)->beam->slotList == e.mid(0, 3));
        QVERIFY(!e.at(0)->marked);
        QVERIFY(!chords.paper->beamStartSlot);
        chords.editor.undo();
        VERIFY_DUMP(chords.paper, before);
    }

    // A beam never mixes grace and regular chords: the later chord flashes.
    void beamRefusesGraceWithRegular()
    {
        Chords chords(SlotFixture::newScore());
        chords.eighths.at(1)->setGrace(true);
        chords.editor.settle();
        chords.editor.tool(SelectCategory, CategoryBeam);
        chords.editor.click(chords.editor.on(chords.eighths.at(0), 4));
        const QString before = ModelDump::dump(chords.paper);
        chords.editor.click(chords.editor.on(chords.eighths.at(1), 5));
        QCOMPARE(chords.paper->undoStack.count(), 0);
        // The refused chord is marked by now and was not when the dump was taken, so the two can
        // be equal only because marks are no part of a dump.
        VERIFY_DUMP(chords.paper, before);
        QVERIFY(chords.eighths.at(1)->marked);
        QCOMPARE(chords.eighths.at(1)->markerColor, red);
    }

    void secondaryBeamDirectionCycles()
    {
        Chords chords(SlotFixture::newScore());
        chords.editor.tool(SelectCategory, CategoryBeam);
        chords.editor.tool(SelectBeamTool, 1);
        QList<BeamDir> seen;
        // The directions come round after three clicks. The fourth shows the wrap, from automatic
        // back to left.
        for (int i = 0; i < 4; ++i) {
            chords.editor.click(chords.editor.on(chords.b, 4));
            seen << chords.b->beamDir;
        }
        QCOMPARE(seen, QList<BeamDir>({BeamLeft, BeamRight, BeamAuto, BeamLeft}));
    }

    // A grace chord after its note must not follow one before its note, and
    // the other way round: the neighbour in the way flashes red.
    void graceNeighboursRefuse_data()
    {
        QTest::addColumn<int>("ornament");
        QTest::addColumn<bool>("neighbourBefore");
        QTest::addColumn<bool>("refused");
        // The ornament goes on the second eighth. For 1 and 2 the neighbour is the first eighth,
        // for 0 and 3 the third. In this row a grace tied to the following note would stand before
        // one tied to the preceding note, which is refused.
        QTest::newRow("after, previous grace before") << 1 << true << true;
        QTest::newRow("after, previous grace after") << 2 << false << false;
        QTest::newRow("before, next grace after") << 0 << false << true;
        QTest::newRow("before, next grace before") << 3 << true << false;
    }
    void graceNeighboursRefuse()
    {
        QFETCH(int, ornament);
        QFETCH(bool, neighbourBefore);
        QFETCH(bool, refused);
        Chords chords(SlotFixture::newScore());
        const bool after = ornament == 1 || ornament == 2;
        NBarSlot *target = chords.eighths.at(1);
        NBarSlot *neighbour = chords.eighths.at(after ? 0 : 2);
        neighbour->setGrace(true);
        neighbour->setGraceBeforeNote(neighbourBefore);
        chords.editor.settle();
        chords.editor.tool(SelectCategory, CategoryOrnament);
        chords.editor.tool(SelectOrnament, ornament);
        const QString before = ModelDump::dump(chords.paper);
        chords.editor.click(chords.editor.on(target, 5));
        QCOMPARE(chords.paper->undoStack.count(), refused ? 0 : 1);
        QCOMPARE(neighbour->marked, refused);
        if (refused) {
            QCOMPARE(neighbour->markerColor, red);
            VERIFY_DUMP(chords.paper, before);
            // The flash goes out by itself. The macro keeps the event loop running while it polls,
            // for at most three seconds, so a timer can clear the mark.
            QTRY_VERIFY_WITH_TIMEOUT(!neighbour->marked, 3000);
        }
    }

    // The tools of slurs, dynamics and tuplets mark their first chord and
    // make the item on the second; lyrics and letters take one click. Each
    // makes one undo step back to the model before the first click.
    void spannerTools_data()
    {
        QTest::addColumn<Tools>("tools");
        QTest::addColumn<QString>("first"); // empty: a one-click tool
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<Check>("check");
        const auto category = [](int c) { return qMakePair(int(SelectCategory), c); };
        // The checks run after this function has returned, so they must capture this helper by
        // value. It yields null when the chord has no dynamic, which lets QVERIFY report the
        // failure before a pointer is used.
        const auto dynamicOf = [](NBarSlot *slot) { return slot->dynamics.value(0); };
        QTest::newRow("slur") << Tools{category(CategoryTieSlur), {SelectTieTool, 2}} << "a"
                              << "e"
                              << "Create Slur" << Check([](Chords &s) {
                                     QCOMPARE(s.a->slurs.size(), 1);
                                     QCOMPARE(s.a->slurs.first()->startSlot, s.a);
                                     QCOMPARE(s.a->slurs.first()->endSlot, s.e);
                                 });
        QTest::newRow("hairpin") << Tools{category(CategoryDynamic), {SelectDynamic, DecrescendoHairpin}}
                                 << "a"
                                 << "e"
                                 << "Add Dynamic" << Check([dynamicOf](Chords &s) {
                                        NDynamic *hairpin = dynamicOf(s.a);
                                        QVERIFY(hairpin);
                                        QCOMPARE(hairpin->dynamicType, DecrescendoHairpin);
                                        QCOMPARE(hairpin->startSlot, s.a);
                                        QCOMPARE(hairpin->endSlot, s.e);
                                        QVERIFY(!hairpin->extendToBarStart && !hairpin->extendToBarEnd);
                                    });
        // The clicks come as e and then a, yet the hairpin must run from a to e: its ends follow
        // the order in the score, not the order of the clicks.
        QTest::newRow("hairpin drawn backwards")
            << Tools{category(CategoryDynamic), {SelectDynamicScope, 1}} << "e"
            << "a"
            << "Add Dynamic" << Check([dynamicOf](Chords &s) {
                   NDynamic *hairpin = dynamicOf(s.a);
                   QVERIFY(hairpin);
                   QCOMPARE(hairpin->startSlot, s.a);
                   QCOMPARE(hairpin->endSlot, s.e);
                   QVERIFY(hairpin->affectsBothStaves);
               });
        // The same chord serves as start and end. The beam tool ignores a second click on its
        // first chord, but here it completes the dynamic.
        QTest::newRow("crescendo on one chord")
            << Tools{category(CategoryDynamic), {SelectDynamic, Crescendo}} << "a"
            << "a"
            << "Add Dynamic" << Check([dynamicOf](Chords &s) {
                   QVERIFY(dynamicOf(s.a));
                   QCOMPARE(dynamicOf(s.a)->endSlot, s.a);
               });
        QTest::newRow("letter") << Tools{category(CategoryDynamic), {SelectDynamic, FF}} << ""
                                << "a"
                                << "Add Dynamic" << Check([dynamicOf](Chords &s) {
                                       QVERIFY(dynamicOf(s.a));
                                       QCOMPARE(dynamicOf(s.a)->dynamicType, FF);
                                   });
        // The check looks at b, which was never clicked, to show that a tuplet is also recorded on
        // the chords between its ends. The divisor of 2 is the starting value, as the row sets
        // only the dividend.
        QTest::newRow("tuplet") << Tools{category(CategoryTuplet), {SelectTupletDividend, 5}} << "a"
                                << "c"
                                << "Create Tuplet" << Check([](Chords &s) {
                                       QCOMPARE(s.b->tuplets.size(), 1);
                                       QCOMPARE(s.b->tuplets.first()->dividend, 5);
                                       QCOMPARE(s.b->tuplets.first()->divisor, 2);
                                   });
        QTest::newRow("lyric") << Tools{category(CategoryText)} << ""
                               << "a"
                               << "Add Lyrics"
                               << Check([](Chords &s) { QCOMPARE(s.a->syllables.size(), 1); });
    }
    void spannerTools()
    {
        QFETCH(Tools, tools);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, pushed);
        QFETCH(Check, check);
        Chords chords(SlotFixture::newScore());
        chords.editor.tools(tools);
        // Taken before the first click, so the single undo has to lead back past both clicks.
        const QString before = ModelDump::dump(chords.paper);
        if (!first.isEmpty()) {
            NBarSlot *start = chords.slot(first);
            chords.editor.click(chords.editor.on(start, 8));
            QVERIFY(start->marked);
            QCOMPARE(start->markerColor, NPaper::selectionColor);
            QCOMPARE(chords.paper->undoStack.count(), 0);
        }
        chords.editor.click(chords.editor.on(chords.slot(second), 8));
        QVERIFY(!chords.paper->slurStartSlot && !chords.paper->dynamicStartSlot &&
                !chords.paper->tupletStartSlot);
        // One-click tools have no first chord, and an empty name would make slot() return the
        // first eighth, so the clicked chord is tested instead.
        QVERIFY(!chords.slot(first.isEmpty() ? second : first)->marked);
        chords.editor.verifyStep(before, pushed, [&]() { check(chords); });
    }

    // Erasing a chord moves the spanners that end on it to the next chord
    // of their run and erases those left with one chord, in one step.
    void eraserMovesSpannerEnds()
    {
        Chords chords(SlotFixture::newScore());
        QList<NBarSlot *> &e = chords.eighths;
        QUndoStack &stack = chords.paper->undoStack;
        stack.push(new NCmdCreateSlur(chords.paper, e.at(0), e.at(2)));
        stack.push(new NCmdCreateTuplet(chords.paper, e.at(0), e.at(1), 3, 2));
        stack.push(
            new NCmdCreateDynamic(chords.paper, e.at(1), e.at(3), CrescendoHairpin, false, false, false));
        // Clearing a QUndoStack drops its commands without undoing them. The slur, tuplet and
        // hairpin stay in the score, and the erase becomes command 0.
        stack.clear();
        chords.editor.settle();
        NSlur *slur = e.at(0)->slurs.first();
        NTuplet *tuplet = e.at(0)->tuplets.first();
        NDynamic *hairpin = e.at(1)->dynamics.first();
        chords.editor.tools({{SelectCategory, CategoryEraser}});
        const QString before = ModelDump::dump(chords.paper);
        chords.editor.click(chords.editor.on(e.at(0), 0));
        QCOMPARE(CommandFixture::stackTexts(stack), QStringList{"Erase Notes"});
        // The erase is one entry on the stack with two child commands, so a single undo takes back
        // the whole change.
        QCOMPARE(stack.command(0)->childCount(), 2);
        QCOMPARE(slur->startSlot, e.at(1));
        QCOMPARE(slur->endSlot, e.at(2));
        // The tuplet covered the first two eighths. With the first gone, both its ends are the
        // second, which is the one-chord case that gets it erased. The slur still spans two chords
        // and lives on, and the hairpin never touched the erased chord.
        QCOMPARE(tuplet->startSlot, e.at(1));
        QCOMPARE(tuplet->endSlot, e.at(1));
        QCOMPARE(hairpin->startSlot, e.at(1));
        chords.editor.undo();
        VERIFY_DUMP(chords.paper, before);
        QCOMPARE(slur->startSlot, e.at(0));
        QCOMPARE(tuplet->startSlot, e.at(0));
    }

    // A tuplet of nothing, or in the time of nothing, is refused: the chord
    // flashes red and the first click stays.
    void tupletOfNothing_data()
    {
        QTest::addColumn<int>("dividend");
        QTest::addColumn<int>("divisor");
        QTest::newRow("0:2") << 0 << 2;
        QTest::newRow("3:0") << 3 << 0;
    }
    void tupletOfNothing()
    {
        QFETCH(int, dividend);
        QFETCH(int, divisor);
        Chords chords(SlotFixture::newScore());
        chords.editor.tools({{SelectCategory, CategoryTuplet},
                             {SelectTupletDividend, dividend},
                             {SelectTupletDivisor, divisor}});
        const QString before = ModelDump::dump(chords.paper);
        chords.editor.click(chords.editor.on(chords.a, 8));
        chords.editor.click(chords.editor.on(chords.e, 8));
        QCOMPARE(chords.paper->undoStack.count(), 0);
        VERIFY_DUMP(chords.paper, before);
        // Both clicks are on valid chords, so the ratio alone causes the refusal. The start
        // pointer stays on the first chord, which leaves the tool waiting for another second
        // click.
        QCOMPARE(chords.e->markerColor, red);
        QCOMPARE(chords.paper->tupletStartSlot, chords.a);
    }

    // A first click whose chord has left the score since does nothing more.
    void twoClickToolsForgetAnErasedStart()
    {
        Chords chords(SlotFixture::newScore());
        chords.editor.tool(SelectCategory, CategoryBeam);
        NBarSlot *erased = chords.eighths.at(0);
        chords.paper->undoStack.push(new NCmdEraseBarSlot(chords.paper, erased));
        chords.editor.settle();
        // Sets up by hand what a first click leaves behind, a mark and a start pointer, on a chord
        // that is already out of the score.
        erased->setMarked(true, NPaper::selectionColor);
        chords.paper->beamStartSlot = erased;
        const QString before = ModelDump::dump(chords.paper);
        // This click is spent on dropping the stale start: the count stays at the one erase pushed
        // above, and no beam begins. Only the second click on the same chord makes it the new
        // start.
        chords.editor.click(chords.editor.on(chords.eighths.at(1), 5));
        QCOMPARE(chords.paper->undoStack.count(), 1);
        VERIFY_DUMP(chords.paper, before);
        QVERIFY(!chords.paper->beamStartSlot);
        QVERIFY(!erased->marked);
        // The next click starts afresh.
        chords.editor.click(chords.editor.on(chords.eighths.at(1), 5));
        QCOMPARE(chords.paper->beamStartSlot, chords.eighths.at(1));
    }

    // Undo drops the first click of a two-click tool.
    void undoEndsATwoClickTool()
    {
        Chords chords(SlotFixture::newScore());
        // A first tuplet click pushes no command, so a note is entered beforehand to give undo a
        // step to take back.
        chords.editor.tool(SelectCategory, CategoryNote);
        chords.editor.click(chords.editor.on(chords.a, 4));
        chords.editor.tool(SelectCategory, CategoryTuplet);
        chords.editor.click(chords.editor.on(chords.a, 4));
        QCOMPARE(chords.paper->tupletStartSlot, chords.a);
        chords.editor.undo();
        QVERIFY(!chords.paper->tupletStartSlot);
        QVERIFY(!chords.a->marked);
    }

    void noteEntrySounds()
    {
        Chords chords(SlotFixture::newScore());
        Audition heard(chords.paper);
        chords.editor.tool(SelectCategory, CategoryNote);
        chords.editor.click(chords.editor.on(chords.a, 4));
        // The list has exactly one entry, so only the note just entered is heard, not the two
        // already in the chord. Its override flag is false, whereas middleClickPlays expects true.
        QCOMPARE(heard.overrides, QList<bool>{false});
        QCOMPARE(heard.frequencies.first(), chords.paper->noteFrequency(chords.editor.bar(0), 4, 7));
    }

    // The middle button plays the chord, with Shift also the chords of the
    // other voices at its time; it edits nothing.
    void middleClickPlays_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("notes");
        QTest::newRow("chord") << int(Qt::NoModifier) << 2;
        QTest::newRow("with the other voices") << int(Qt::ShiftModifier) << 3;
    }
    void middleClickPlays()
    {
        QFETCH(int, modifiers);
        QFETCH(int, notes);
        Chords chords(SlotFixture::newScore());
        // A half note as the first slot of the second voice starts together with chord a. Chord a
        // gives two notes, and with Shift this one makes three.
        ScoreGenerator::addChord(chords.editor.bar(0), 1, 2, {-2});
        emit chords.editor.bar(0)->barChanged();
        chords.editor.settle();
        Audition heard(chords.paper);
        const QString before = ModelDump::dump(chords.paper);
        chords.editor.click(chords.editor.on(chords.a, 2), Qt::MiddleButton,
                            Qt::KeyboardModifiers(modifiers));
        // Compares the number of notes and their flags in one go: for three notes the expected
        // list is true, true, true.
        QCOMPARE(heard.overrides, QList<bool>(QVector<bool>(notes, true).toList()));
        QVERIFY(heard.frequencies.at(0) < heard.frequencies.at(1));
        QCOMPARE(chords.paper->undoStack.count(), 0);
        VERIFY_DUMP(chords.paper, before);
    }

    // A drag is one undo step, however many moves it took.
    void handDrags_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("pushed");
        QTest::newRow("this chord") << 3 << "Move Note";
        QTest::newRow("the time position") << 2 << "Move Notes";
    }
    void handDrags()
    {
        QFETCH(int, mode);
        QFETCH(QString, pushed);
        Chords chords(SlotFixture::newScore());
        chords.editor.tool(SelectCategory, CategoryHand);
        chords.editor.tool(SelectHandMode, mode);
        const QString before = ModelDump::dump(chords.paper);
        const QPointF from = chords.editor.on(chords.a, 2);
        chords.editor.drag(from, from + QPointF(12, 0));
        QCOMPARE(CommandFixture::stackTexts(chords.paper->undoStack), QStringList{pushed});
        // Mode 3 moves the chord's own offset and mode 2 the one for its time position, so the
        // field to read depends on the row. A drag of 12 to the right must arrive there as exactly
        // 12.
        const float moved = mode == 3 ? chords.a->localHorizontalOffset : chords.a->globalHorizontalOffset;
        QCOMPARE(moved, 12.0f);
        chords.editor.undo();
        VERIFY_DUMP(chords.paper, before);
    }
};

// The test class is declared in a source file, so the moc output has to be included here, after
// the full class definition.
KUVO_TEST_MAIN(TestNBarSlotMouse)
#include "tst_nbarslotmouse.moc"
