#include "common/testmain.h"

#include "score/tuningrecord.h"

// A test that leaks on purpose. The suite runs it as a check that passes
// only when the leak sanitizer reports the leak and names this file, so a
// suppression that hides leaks made in tests or in our own code fails the
// suite.
class TestPlantedLeak : public QObject
{
    Q_OBJECT
private slots:
    void leaksATuning()
    {
        auto *tuning = new TuningRecord(QStringLiteral("leaked"));
        QVERIFY(!tuning->levels.isEmpty());
    }
};

KUVO_TEST_MAIN(TestPlantedLeak)
#include "plantedleak.moc"
