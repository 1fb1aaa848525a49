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

namespace {

// Qt keeps the buffer of its posted-event queue when the queue empties, and
// the leak checker scans all of it: the receiver of any event ever posted
// stays "reachable" through that stale pointer, so a leaked document (whose
// items post their deferred rebuilds) is never reported. Delivering what is
// pending and then filling the queue past its size with events for a
// throwaway receiver makes Qt drop the old buffer.
void forgetPostedEventReceivers()
{
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents();
    QObject sink;
    for (int i = 0; i < (1 << 16); ++i)
        QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
    QCoreApplication::removePostedEvents(&sink);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication app(argc, argv);
    FontSubstitutions::install();
    MessageReporter::install(RecordingReporter::instance());
    TestPlantedLeak tc;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&tc, argc, argv);
    forgetPostedEventReceivers();
    return result;
}

#include "plantedleak.moc"
