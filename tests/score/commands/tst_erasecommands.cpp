/*
 * Tests erasing a chord or rest and adding or erasing articulations, with the undo and redo of
 * both. Model dumps taken before and after a command are compared with the score after each step,
 * while pointer checks make sure that the same object returns to its old index. Erased objects
 * must be parked with the document in between. A table of Turkish texts covers the names of these
 * undo steps.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/commands/commandfixture.h"
#include "score/items/slotfixture.h"

#include "common/scoregenerator.h"
#include "score/commands/ncmdaddarticulation.h"
#include "score/commands/ncmderasearticulation.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmdflipbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nsymbol.h"

using namespace NObjects;
using CommandFixture::parked;

class TestEraseCommands : public QObject
{
    Q_OBJECT
private slots:
    // Erasing a chord parks it with its notes and attachments; undo puts
    // the same object back at its index, into its beam, with its stem.
    void eraseBarSlot_data()
    {
        // The number is the index in voice 0, where 0 to 2 are the beamed chords and 3 is the
        // rest.
        QTest::addColumn<int>("erased");
        QTest::addColumn<bool>("flipped");
        QTest::newRow("first of a beam") << 0 << false;
        QTest::newRow("middle of a beam, stem down") << 1 << true;
        QTest::newRow("a rest after the beam") << 3 << false;
    }
    void eraseBarSlot()
    {
        QFETCH(int, erased);
        QFETCH(bool, flipped);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        QList<NBarSlot *> chords;
        for (int i = 0; i < 3; ++i)
            chords << ScoreGenerator::addChord(bar, 0, 8, {4 + i});
        // An empty note list makes this a rest. It is left out of the beam below, so erasing it
        // must not touch the beam.
        chords << ScoreGenerator::addChord(bar, 0, 4, {});
        auto *beam = new NBeam(paper.data(), bar);
        for (int i = 0; i < 3; ++i)
            beam->add(chords.at(i));
        NBarSlot *slot = chords.at(erased);
        auto *accent = new NSymbol(paper.data(), slot, SymbolAccent, 0);
        slot->attachArticulation(accent, LocationAbove, -1);
        // Flipping through the command gives the chord a stem direction that undo of the erasing
        // has to restore.
        if (flipped)
            paper->undoStack.push(new NCmdFlipBarSlot(paper.data(), slot, StemDown));
        // Clearing forgets the flip without undoing it. The erasing is then step 0, and the dump
        // already includes the turned stem.
        paper->undoStack.clear();
        const QString before = ModelDump::dump(paper.data());

        paper->undoStack.push(new NCmdEraseBarSlot(paper.data(), slot));
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Erase Notes"));
        QVERIFY(parked(paper.data(), slot));
        QVERIFY(!bar->voices.at(0).contains(slot));
        QVERIFY(!beam->slotList.contains(slot));
        // The accent stays attached to the parked chord, so undo has nothing to reattach one by
        // one.
        QCOMPARE(accent->parentItem(), slot);
        const QString after = ModelDump::dump(paper.data());

        paper->undoStack.undo();
        QCOMPARE(bar->voices.at(0).indexOf(slot), erased);
        // Chords 0 to 2 rejoin the beam, while the rest still has none.
        QCOMPARE(slot->beam, erased < 3 ? beam : nullptr);
        VERIFY_DUMP(paper.data(), before);
        paper->undoStack.redo();
        VERIFY_DUMP(paper.data(), after);
        // A second undo after the redo shows that the command can be run repeatedly and doesn't
        // use up what it remembers.
        paper->undoStack.undo();
        VERIFY_DUMP(paper.data(), before);
    }

    // An articulation comes back to the same list at the same place.
    void articulations_data()
    {
        QTest::addColumn<int>("location");
        // An index of -1 appends to the list.
        QTest::addColumn<int>("index");
        QTest::newRow("above, first") << int(LocationAbove) << 0;
        QTest::newRow("above-inner, second") << int(LocationAboveInner) << 1;
        QTest::newRow("below, second") << int(LocationBelow) << 1;
        QTest::newRow("below-inner, appended") << int(LocationBelowInner) << -1;
    }
    void articulations()
    {
        QFETCH(int, location);
        QFETCH(int, index);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {4});
        // The four lists start with two symbols apiece, so index 1 is a true middle place and a
        // symbol put in the wrong list would show in the dump. The cast relies on the locations
        // being numbered 0 to 3.
        for (int where = 0; where < 4; ++where)
            for (int type : {SymbolStaccato, SymbolTenuto})
                slot->attachArticulation(new NSymbol(paper.data(), slot, type, 0),
                                         ArticulationLocation(where), -1);
        const QString bare = ModelDump::dump(paper.data());

        auto *add =
            new NCmdAddArticulation(paper.data(), slot, SymbolFermata, ArticulationLocation(location), index);
        paper->undoStack.push(add);
        QCOMPARE(add->text(), QStringLiteral("Add Articulation"));
        // Being a reference, this follows the chord's list through the erasing, undo and redo
        // below.
        const QList<NSymbol *> &list = slot->articulations[location];
        // Two symbols were there before, so an appended one lands at index 2 and the list grows to
        // 3.
        const int at = index < 0 ? 2 : index;
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(at), add->symbol);
        QCOMPARE(add->symbol->symbolType, int(SymbolFermata));
        const QString added = ModelDump::dump(paper.data());

        // The symbol erased is the one the first command made, so both commands on the stack now
        // refer to the same object.
        paper->undoStack.push(new NCmdEraseArticulation(paper.data(), slot, add->symbol));
        QCOMPARE(paper->undoStack.text(1), QStringLiteral("Erase Articulation"));
        QVERIFY(parked(paper.data(), add->symbol));
        // With the added symbol erased, the chord must look as it did before the addition, with
        // the remaining two in their old order.
        VERIFY_DUMP(paper.data(), bare);
        paper->undoStack.undo();
        QCOMPARE(list.at(at), add->symbol);
        VERIFY_DUMP(paper.data(), added);
        paper->undoStack.undo();
        QVERIFY(parked(paper.data(), add->symbol));
        VERIFY_DUMP(paper.data(), bare);
        // Only the addition is repeated here, and it has to use the parked symbol again instead of
        // making a new one.
        paper->undoStack.redo();
        QCOMPARE(list.at(at), add->symbol);
    }

    // A symbol that is not on the chord is left alone both ways.
    void eraseForeignArticulation()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {4});
        // The symbol lives on the stack and is destroyed by the test itself, so neither the chord
        // nor the document may become its parent.
        NSymbol stray(paper.data(), nullptr, SymbolAccent, 0);
        const QString before = ModelDump::dump(paper.data());
        paper->undoStack.push(new NCmdEraseArticulation(paper.data(), slot, &stray));
        QVERIFY(!stray.parentItem());
        paper->undoStack.undo();
        QVERIFY(!stray.parentItem());
        // The dump shows that the chord has not gained the symbol through the undo.
        VERIFY_DUMP(paper.data(), before);
    }

    // The texts of these commands and of the mouse editing's macros, as
    // the Undo action shows them in Turkish.
    void turkishTexts_data()
    {
        // The context is part of the lookup: "Add Articulation" is found under NSymbol, but "Erase
        // Articulation" under NBarSlot. Moving a text to another class therefore needs a matching
        // change in the translation and here.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("turkish");
        QTest::newRow("erase notes") << "NBarSlot"
                                     << "Erase Notes"
                                     << "Notaları Sil";
        QTest::newRow("erase articulation") << "NBarSlot"
                                            << "Erase Articulation"
                                            << "Artikülasyonu Sil";
        QTest::newRow("add articulation") << "NSymbol"
                                          << "Add Articulation"
                                          << "Artikülasyon Ekle";
        QTest::newRow("rest macro") << "NObjects::NBarSlot"
                                    << "Add Rest"
                                    << "Sus Ekle";
        QTest::newRow("ornaments macro") << "NObjects::NBarSlot"
                                         << "Clear Ornaments"
                                         << "Süslemeleri Temizle";
        QTest::newRow("clef macro") << "NObjects::NClef"
                                    << "Change Clef"
                                    << "Anahtarı Değiştir";
        QTest::newRow("erase bars macro") << "NObjects::NLineSlot"
                                          << "Erase Bars"
                                          << "Ölçüleri Sil";
    }
    void turkishTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, turkish);
        QCOMPARE(CommandFixture::turkish(context, source), turkish);
    }
};

KUVO_TEST_MAIN(TestEraseCommands)
#include "tst_erasecommands.moc"
