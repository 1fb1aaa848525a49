#include "common/testmain.h"
#include "score/customevents.h"
#include "score/layoutschedule.h"

using namespace NObjects;

namespace {
// Counts the events of one type it receives.
class Receiver : public QObject
{
public:
    explicit Receiver(int type) : type(type) {}
    int received = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == type)
            ++received;
        return QObject::event(e);
    }

private:
    int type;
};

// Stand-ins for held items: the lists only keep and hand back their
// addresses, and the test runs them with its own function.
template <class Item> Item *stand(int i)
{
    static char places[8];
    return reinterpret_cast<Item *>(&places[i]);
}
} // namespace

// The order rules of a document's layout work, on the schedule alone.
class TestLayoutSchedule : public QObject
{
    Q_OBJECT

private slots:
    // Only the end of the outermost layout starts a new run, and the retired
    // items wait while any layout runs.
    void nestedLayouts()
    {
        LayoutSchedule schedule;
        QVERIFY(!schedule.running());
        const quint64 first = schedule.run();
        schedule.begin();
        schedule.begin();
        QVERIFY(!schedule.end());
        QVERIFY(schedule.running());
        QCOMPARE(schedule.run(), first);
        QVERIFY(schedule.end());
        QVERIFY(!schedule.running());
        QCOMPARE(schedule.run(), first + 1);
        // An end without a layout still closes a run, and never goes below zero.
        QVERIFY(schedule.end());
        QCOMPARE(schedule.run(), first + 2);
        schedule.begin();
        QVERIFY(schedule.running());
        QVERIFY(schedule.end());
        QVERIFY(!schedule.retired.isVisible());
    }

    // Held beam rebuilds (and neighbour updates alike) post one event when
    // the last hold ends, take no requests while it waits, and run in the
    // order they asked, skipping one that went.
    void heldWorkPostsOnceInOrder_data()
    {
        QTest::addColumn<bool>("beams");
        QTest::newRow("beam rebuilds") << true;
        QTest::newRow("neighbour updates") << false;
    }

    void heldWorkPostsOnceInOrder()
    {
        QFETCH(bool, beams);
        LayoutSchedule schedule;
        Receiver receiver(beams ? CustomEvents::Rebuild : CustomEvents::UpdateNeighbours);
        HeldList<NBeam> &beamList = schedule.beamRebuilds;
        HeldList<NLineSlot> &columnList = schedule.neighbourUpdates;
        const auto startHold = [&] { beams ? beamList.startHold() : columnList.startHold(); };
        const auto release = [&] {
            beams ? schedule.releaseBeamRebuilds(&receiver) : schedule.releaseNeighbourUpdates(&receiver);
        };
        const auto takes = [&] { return beams ? beamList.takesRequests() : columnList.takesRequests(); };
        int places[3] = {-1, -1, -1};
        const auto hold = [&](int i) {
            beams ? beamList.hold(stand<NBeam>(i), places[i])
                  : columnList.hold(stand<NLineSlot>(i), places[i]);
        };

        startHold();
        startHold();
        QVERIFY(takes());
        hold(2);
        hold(0);
        hold(1);
        beams ? beamList.forget(places[0]) : columnList.forget(places[0]);
        QCOMPARE(places[0], -1);
        release();
        QCoreApplication::sendPostedEvents(&receiver, 0);
        QCOMPARE(receiver.received, 0); // one hold still stands
        release();
        QVERIFY(!takes()); // nothing is held any more
        startHold();
        QVERIFY(!takes()); // the posted event waits: no request goes before it
        release();
        QCoreApplication::sendPostedEvents(&receiver, 0);
        QCOMPARE(receiver.received, 1);

        QList<int> order;
        if (beams)
            beamList.runPosted([&](NBeam *item) {
                order << int(reinterpret_cast<char *>(item) - reinterpret_cast<char *>(stand<NBeam>(0)));
            });
        else
            columnList.runPosted([&](NLineSlot *item) {
                order << int(reinterpret_cast<char *>(item) - reinterpret_cast<char *>(stand<NLineSlot>(0)));
            });
        QCOMPARE(order, (QList<int>{2, 1}));
        QVERIFY(beams ? beamList.isEmpty() : columnList.isEmpty());
        // Nothing held: releasing posts nothing.
        startHold();
        release();
        QCoreApplication::sendPostedEvents(&receiver, 0);
        QCOMPARE(receiver.received, 1);
    }
};

KUVO_TEST_MAIN(TestLayoutSchedule)
#include "tst_layoutschedule.moc"
