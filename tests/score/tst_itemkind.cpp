/*
 * Checks that the ways of asking a score item for its class agree. A table pairs each kind with a
 * function that finds or makes such an item on a given paper, and with a cast check for its class.
 * The test runs once per table entry on a new score, compares the stored tag, itemKind and type(),
 * then tries the item against the cast checks of the whole table.
 */
#include "common/testmain.h"
#include "score/items/beamfixture.h"

#include <functional>

#include "score/items/nbracket.h"
#include "score/items/nclef.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/ntimesig.h"

using namespace NObjects;

namespace {

// Every score item class: the tag hit-testing reads under data key 1, the
// type() that qgraphicsitem_cast reads, and a cast that finds it.
struct Kind
{
    const char *name;
    ItemKind tag;
    // Gets the paper as an argument because the table outlives the score of a single run.
    std::function<QGraphicsItem *(NPaper *)> item;
    std::function<bool(QGraphicsItem *)> castFinds;
};

// The fast cast goes by type(), the dynamic one by the real class. Comparing their results covers
// both cases: for an item of class T both must find it, for another class both must give null.
// That is why one check serves matching and foreign items alike.
template <typename T> std::function<bool(QGraphicsItem *)> castTo()
{
    return [](QGraphicsItem *item) { return qgraphicsitem_cast<T *>(item) == dynamic_cast<T *>(item); };
}

NBar *firstBar(NPaper *paper)
{
    return SlotFixture::bar(paper);
}

const QVector<Kind> &kinds()
{
    // Built on the first call and then kept, so the row index made by the _data slot still points
    // at the same entry when the test runs.
    static const QVector<Kind> all = {
        {"cluster", KindAccidentalCluster, [](NPaper *p) { return firstBar(p)->keySignature; },
         castTo<NAccidentalCluster>()},
        {"clef", KindClef, [](NPaper *p) { return firstBar(p)->clef; }, castTo<NClef>()},
        {"tempo", KindTempo,
         [](NPaper *p) {
             NLineSlot *column = firstBar(p)->lineSlot();
             // The mark is handed to the column and read back from it, so the test sees the item
             // the score really holds.
             column->setTempoMark(new NTempo(p, column, QStringLiteral("60"), 4, 0));
             return column->tempoMark;
         },
         castTo<NTempo>()},
        {"time signature", KindTimeSig, [](NPaper *p) { return firstBar(p)->timeSig; }, castTo<NTimeSig>()},
        {"note", KindNote,
         [](NPaper *p) { return SlotFixture::chord(firstBar(p), 0, 4, {2})->notes.first(); },
         castTo<NNote>()},
        {"chord", KindBarSlot, [](NPaper *p) { return SlotFixture::chord(firstBar(p), 0, 4, {2}); },
         castTo<NBarSlot>()},
        {"beam", KindBeam,
         [](NPaper *p) {
             // A beam joins two chords, so a second eighth is added and autobeamed before the
             // first one is asked for its beam.
             NBarSlot *first = SlotFixture::chord(firstBar(p), 0, 8, {2});
             first->autobeam();
             SlotFixture::chord(firstBar(p), 0, 8, {2})->autobeam();
             return first->beam;
         },
         castTo<NBeam>()},
        {"bar", KindBar, [](NPaper *p) { return firstBar(p); }, castTo<NBar>()},
        {"column", KindLineSlot, [](NPaper *p) { return firstBar(p)->lineSlot(); }, castTo<NLineSlot>()},
        {"line", KindLine, [](NPaper *p) { return p->lines.first(); }, castTo<NLine>()},
        {"document", KindPaper, [](NPaper *p) { return p; }, castTo<NPaper>()},
        {"symbol", KindSymbol, [](NPaper *p) { return new NSymbol(p, firstBar(p), SymbolSegno, 0); },
         castTo<NSymbol>()},
        {"syllable", KindSyllable, [](NPaper *p) { return p->titleItem; }, castTo<NSyllable>()},
        {"bracket", KindBracket,
         [](NPaper *p) { return new NBracket(0, 40, GroupLineBrace, p->lines.first()); }, castTo<NBracket>()},
    };
    return all;
}

} // namespace

class TestItemKind : public QObject
{
    Q_OBJECT
private slots:
    void everyItemClassIsTaggedAndCastable_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kinds().size(); ++i)
            QTest::newRow(kinds().at(i).name) << i;
    }
    void everyItemClassIsTaggedAndCastable()
    {
        QFETCH(int, index);
        // The scoped pointer deletes the score even when a failed check returns early from the
        // test.
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const Kind &kind = kinds().at(index);
        QGraphicsItem *item = kind.item(paper.data());
        QVERIFY(item);
        // Reads the raw number under the data key, while the next check goes through the itemKind
        // helper; both must give the tag from the table.
        QCOMPARE(item->data(ItemKindKey).toInt(), int(kind.tag));
        QCOMPARE(itemKind(item), kind.tag);
        QCOMPARE(item->type(), itemType(kind.tag));
        QVERIFY(kind.castFinds(item));
        // No other class takes it for one of its own.
        for (const Kind &other : kinds())
            if (other.tag != kind.tag)
                QVERIFY2(other.castFinds(item), other.name);
    }
};

KUVO_TEST_MAIN(TestItemKind)
#include "tst_itemkind.moc"
