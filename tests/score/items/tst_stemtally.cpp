#include "common/testmain.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "score/items/stemtally.h"

using namespace NObjects;

namespace {

// Chords are only ever told apart by address; these stand for them.
const NBarSlot *chordAt(const std::vector<std::uint64_t> &memory, int i)
{
    return reinterpret_cast<const NBarSlot *>(reinterpret_cast<const char *>(memory.data()) + i);
}

} // namespace

class TestStemTally : public QObject
{
    Q_OBJECT

private slots:
    // Random joins, recounts and drops, with addresses close together (as
    // chords allocated one after another stand) so that runs of taken places
    // form and wrap around the table's end, checked after each step against
    // a plain hash.
    void followsAPlainHash_data()
    {
        QTest::addColumn<int>("chords");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("reserved");
        // A chord's address is aligned as any object's is.
        QTest::newRow("few, as close as objects stand") << 12 << 8 << 0;
        QTest::newRow("many, chord-sized apart") << 3000 << 200 << 0;
        QTest::newRow("many, reserved") << 3000 << 8 << 3000;
    }
    void followsAPlainHash()
    {
        QFETCH(int, chords);
        QFETCH(int, spacing);
        QFETCH(int, reserved);
        const std::vector<std::uint64_t> memory(size_t(chords) * size_t(spacing) / 8 + 1);
        QRandomGenerator random(7);
        StemTally tally;
        tally.reserve(reserved);
        QHash<const NBarSlot *, bool> expected;
        for (int step = 0; step < 20 * chords; ++step) {
            const NBarSlot *chord = chordAt(memory, spacing * int(random.bounded(chords)));
            const int what = int(random.bounded(3));
            if (what == 2) {
                tally.drop(chord);
                expected.remove(chord);
            } else {
                const bool up = what == 1;
                tally.count(chord, up);
                expected.insert(chord, up);
            }
            // Every chord's membership asked now and then, often for few.
            if (step % (chords < 100 ? 97 : 1999) == 0 || step == 20 * chords - 1) {
                QCOMPARE(tally.size(), expected.size());
                QCOMPARE(tally.up(), int(std::count(expected.cbegin(), expected.cend(), true)));
                for (int i = 0; i < chords; ++i) {
                    const NBarSlot *each = chordAt(memory, spacing * i);
                    QCOMPARE(tally.contains(each), expected.contains(each));
                }
            }
        }
        tally.clear();
        QCOMPARE(tally.size(), 0);
        QCOMPARE(tally.up(), 0);
        QVERIFY(!tally.contains(chordAt(memory, 0)));
    }
};

KUVO_TEST_MAIN(TestStemTally)
#include "tst_stemtally.moc"
