#include "common/layouttruth.h"
#include "common/spanneredits.h"
#include "common/testmain.h"

#include "score/npaper.h"

using namespace NObjects;

// Random runs of the edits users make on scores of the shapes they write:
// after each edit, every spanner and beam is what a whole rebuild makes,
// the page is what a fresh open of the saved score draws, and every slur
// and tuplet stands by its chords. A failure names the script that leads
// to it, to be replayed as a row of score.items.spanneredits.
class TestRandomEdits : public QObject
{
    Q_OBJECT
private slots:
    void editsLeaveTheFreshOpensPage_data()
    {
        QTest::addColumn<unsigned>("seed");
        QList<unsigned> seeds;
        for (unsigned seed = 1; seed <= 12; ++seed)
            seeds.append(seed);
        // Runs that once went wrong: a tuplet's mark left on a line it gave
        // up, rests of two voices under each other's slurs, syllables at a
        // line's end whose next chord was deleted, spacing after undo all,
        // a long slur's middle segment, a hairpin put back by undo while the
        // bar of its end was still out of the score.
        seeds << 20 << 30 << 33 << 40 << 45 << 55 << 84;
        for (unsigned seed : qAsConst(seeds))
            QTest::newRow(qPrintable(QStringLiteral("user %1").arg(seed))) << seed;
    }

    void editsLeaveTheFreshOpensPage()
    {
        QFETCH(unsigned, seed);
        SpannerEdits::Score score(SpannerEdits::userShape(seed));
        const QString found = LayoutTruth::firstFaults(score.paper, randomSteps(seed), LayoutTruth::All, 25);
        QVERIFY2(LayoutTruth::reported(found), "the faults above");
    }

private:
    // Steps as the fuzz target decodes them, from bytes of a small linear
    // congruential generator: more than 25, since some find nothing to act on.
    static QVector<SpannerEdits::Step> randomSteps(unsigned seed)
    {
        QByteArray bytes;
        unsigned state = seed * 7919u;
        while (bytes.size() < 160) {
            state = state * 1103515245u + 12345u;
            bytes.append(char((state >> 16) & 0xff));
        }
        QVector<SpannerEdits::Step> steps;
        for (int i = 0; i + 1 < bytes.size(); i += 2)
            steps += SpannerEdits::fromBytes(reinterpret_cast<const uint8_t *>(bytes.constData()) + i, 2);
        return steps;
    }
};

KUVO_TEST_MAIN(TestRandomEdits)
#include "tst_randomedits.moc"
