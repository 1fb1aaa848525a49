#include "common/testmain.h"

#include "score/scorefixture.h"
#include "score/tuningrecord.h"

// Tests that leak on purpose. The suite runs each function as a check that
// passes only when the leak sanitizer reports the leak and names the
// function, so a suppression or a stale reference that hides leaks made in
// tests or in our own code fails the suite: a plain record, and a whole
// score document with its items and its pending deferred events.
class TestPlantedLeak : public QObject
{
    Q_OBJECT
private slots:
    void leaksATuning()
    {
        auto *tuning = new TuningRecord(QStringLiteral("leaked"));
        QVERIFY(!tuning->levels.isEmpty());
    }
    void leaksADocument()
    {
        NObjects::NPaper *paper = ScoreFixture::newScore();
        QVERIFY(!paper->lines.isEmpty());
    }
};

// The test main makes Qt drop its posted-event queue before the process
// ends (PostedEvents::forgetReceivers), as in every test.
KUVO_TEST_MAIN(TestPlantedLeak)

#include "plantedleak.moc"
