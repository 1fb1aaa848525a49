/*
 * Checks that NLineSlotSpacing behaves as a plain value: a default one holds zeros, null pointers
 * and empty containers, and writing into a copy's containers, nested ones included, leaves the
 * source as it was.
 */
#include "common/testmain.h"

#include "score/items/nlineslotspacing.h"

using namespace NObjects;

class TestNLineSlotSpacing : public QObject
{
    Q_OBJECT
private slots:
    void defaultIsEmpty()
    {
        const NLineSlotSpacing s;
        QCOMPARE(s.positionCount, 0);
        QCOMPARE(s.totalWidth + s.leadingWidth + s.trailingWidth + s.contentWidth + s.headerDepth, 0.0f);
        QVERIFY(!s.first && !s.last && !s.lastOfScore);
        QCOMPARE(s.openingBarLine, BarLineNone);
        QCOMPARE(s.closingBarLine, BarLineNone);
        QVERIFY(!s.previous && !s.next);
        QVERIFY(s.showsClef.isEmpty() && s.clefChangeLine.isEmpty() && s.showsKeySignature.isEmpty());
        QVERIFY(s.slotX.isEmpty() && s.clusterSlots.isEmpty() && s.clusterIndex.isEmpty());
    }

    void copiesAreIndependent()
    {
        // The pointer serves only as a key and is not dereferenced here, so an arbitrary non-null
        // address will do.
        auto *chord = reinterpret_cast<NBarSlot *>(quintptr(0x10));
        NLineSlotSpacing source;
        source.showsClef = {true, false};
        source.slotX.insert(chord, 12.5f);
        source.clusterAccidentals.append({{3, QUuid::createUuid()}});
        source.clusterIndex[0][1] = 0;

        NLineSlotSpacing copy = source;
        // These writes change elements in place instead of assigning whole containers. Data still
        // shared between the two objects, at the outer or the inner level, would show up in the
        // source checks below.
        copy.showsClef[1] = true;
        copy.slotX[chord] = 99.0f;
        copy.clusterAccidentals[0].clear();
        copy.clusterIndex[0][1] = 5;

        QCOMPARE(source.showsClef, QVector<bool>({true, false}));
        QCOMPARE(source.slotX.value(chord), 12.5f);
        QCOMPARE(source.clusterAccidentals.at(0).size(), 1);
        QCOMPARE(source.clusterIndex.value(0).value(1), 0);
    }
};

KUVO_TEST_MAIN(TestNLineSlotSpacing)
#include "tst_nlineslotspacing.moc"
