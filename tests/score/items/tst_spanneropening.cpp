#include "common/freshopentruth.h"
#include "common/layouttruth.h"
#include "common/spanneredits.h"
#include "common/testmain.h"

#include "score/npaper.h"

using namespace NObjects;

// Scores of the shapes users write, opened: every slur, tuplet, dynamic and
// beam is what a whole rebuild of it makes, and every slur and tuplet
// stands by its chords. A score whose bars all stand on one line, as the
// generator and an import leave them, opens to the page its saved text
// opens to.
class TestSpannerOpening : public QObject
{
    Q_OBJECT
private slots:
    void openedScoresMatchRebuildsAndChords_data() { seeds(); }

    void openedScoresMatchRebuildsAndChords()
    {
        QFETCH(unsigned, seed);
        SpannerEdits::Score score(SpannerEdits::userShape(seed));
        const QString found =
            LayoutTruth::faults(score.paper, LayoutTruth::WholeRebuilds | LayoutTruth::Placement);
        QVERIFY2(LayoutTruth::reported(found), "the faults above");
    }

    void scoresOnOneLineOpenAsTheirSave_data() { seeds(); }

    void scoresOnOneLineOpenAsTheirSave()
    {
        QFETCH(unsigned, seed);
        SpannerEdits::Score score(SpannerEdits::userShape(seed), QString(), SpannerEdits::Text::Generated);
        QVERIFY2(LayoutTruth::reported(FreshOpenTruth::differences(score.paper)), "the differences above");
    }

private:
    static void seeds()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed = 1; seed <= 30; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("user %1").arg(seed))) << seed;
    }
};

KUVO_TEST_MAIN(TestSpannerOpening)
#include "tst_spanneropening.moc"
