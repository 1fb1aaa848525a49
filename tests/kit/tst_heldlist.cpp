#include "common/testmain.h"

#include "kit/heldlist.h"

using NObjects::HeldList;

namespace {

struct Item
{
    int id = 0;
    int place = -1;
};

using Items = HeldList<Item>;

} // namespace

class TestHeldList : public QObject
{
    Q_OBJECT
private slots:
    // What runs, in which order, when items are held, forgotten, and held
    // again or forgotten while the list runs. Codes: "h1" holds item 1,
    // "f1" forgets it; during the run, "r1:h2" holds item 2 when item 1
    // runs, "r1:f3" forgets item 3 then.
    void runs_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("during");
        QTest::addColumn<QList<int>>("ran");

        QTest::newRow("in the order held")
            << QStringList{"h3", "h1", "h2"} << QStringList() << QList<int>{3, 1, 2};
        QTest::newRow("a forgotten item is skipped")
            << QStringList{"h1", "h2", "h3", "f2"} << QStringList() << QList<int>{1, 3};
        QTest::newRow("held again after being forgotten runs at its new place")
            << QStringList{"h1", "h2", "f1", "h1"} << QStringList() << QList<int>{2, 1};
        QTest::newRow("one held while the list runs runs after the others")
            << QStringList{"h1", "h2"} << QStringList{"r1:h3"} << QList<int>{1, 2, 3};
        QTest::newRow("the running item held again runs once more at the end")
            << QStringList{"h1", "h2"} << QStringList{"r1:h1"} << QList<int>{1, 2, 1};
        QTest::newRow("one forgotten by an earlier one does not run")
            << QStringList{"h1", "h2", "h3"} << QStringList{"r1:f3"} << QList<int>{1, 2};
    }

    void runs()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, during);
        QFETCH(QList<int>, ran);

        Item items[4];
        for (int i = 0; i < 4; ++i)
            items[i].id = i;
        Items list;
        auto apply = [&](const QString &code) {
            Item &item = items[code.mid(1).toInt()];
            if (code.startsWith(QLatin1Char('h')))
                list.hold(&item, item.place);
            else
                list.forget(item.place);
        };
        for (const QString &step : qAsConst(steps))
            apply(step);
        QVERIFY(!list.isEmpty());

        QList<int> order;
        list.runAll([&](Item *item) {
            item->place = -1;
            order.append(item->id);
            for (const QString &step : qAsConst(during))
                if (step.startsWith(QStringLiteral("r%1:").arg(item->id)) && order.count(item->id) == 1)
                    apply(step.section(QLatin1Char(':'), 1));
        });
        QCOMPARE(order, ran);
        QVERIFY(list.isEmpty());
        for (const Item &item : items)
            QCOMPARE(item.place, -1);
    }

    // Holds nest; only the end of the last one lets the items go, and an
    // end without a hold leaves the list unheld.
    void holdsNest()
    {
        Items list;
        QVERIFY(!list.holding());
        list.startHold();
        list.startHold();
        QVERIFY(list.holding());
        QVERIFY(!list.endHold());
        QVERIFY(list.holding());
        QVERIFY(list.endHold());
        QVERIFY(!list.holding());
        QVERIFY(list.endHold());
        QVERIFY(!list.holding());
    }

    // A list run by its own event posts it once when the last hold ends
    // with items waiting, and takes no requests until the event has run.
    void oneEventRunsTheList()
    {
        struct Receiver : QObject
        {
            Items *list = nullptr;
            QList<int> ran;
            bool event(QEvent *e) override
            {
                if (e->type() != QEvent::User)
                    return QObject::event(e);
                list->runPosted([this](Item *item) {
                    item->place = -1;
                    ran.append(item->id);
                });
                return true;
            }
        };
        Item a{1}, b{2};
        Items list;
        Receiver receiver;
        receiver.list = &list;

        list.startHold();
        list.endHoldPostingOnce(&receiver, QEvent::User); // nothing held: no event
        QVERIFY(!list.eventPosted());
        list.startHold();
        list.startHold();
        QVERIFY(list.takesRequests());
        list.hold(&a, a.place);
        list.hold(&b, b.place);
        list.endHoldPostingOnce(&receiver, QEvent::User);
        QVERIFY(!list.eventPosted());
        list.endHoldPostingOnce(&receiver, QEvent::User);
        QVERIFY(list.eventPosted());
        list.startHold();
        QVERIFY(!list.takesRequests());
        list.endHold();

        QCoreApplication::sendPostedEvents(&receiver, QEvent::User);
        QCOMPARE(receiver.ran, (QList<int>{1, 2}));
        QVERIFY(!list.eventPosted());
        QVERIFY(list.isEmpty());
        QCoreApplication::sendPostedEvents(&receiver, QEvent::User);
        QCOMPARE(receiver.ran.size(), 2);
    }

    // Dropped, the items give their places up and none runs.
    void dropGivesPlacesUp()
    {
        Item a{1}, b{2}, c{3};
        Items list;
        list.hold(&a, a.place);
        list.hold(&b, b.place);
        list.hold(&c, c.place);
        list.forget(b.place);
        QList<int> gaveUp;
        list.drop([&](Item *item) {
            item->place = -1;
            gaveUp.append(item->id);
        });
        QCOMPARE(gaveUp, (QList<int>{1, 3}));
        QCOMPARE(a.place, -1);
        QCOMPARE(c.place, -1);
        QVERIFY(list.isEmpty());
        int runs = 0;
        list.runAll([&](Item *) { ++runs; });
        QCOMPARE(runs, 0);
    }
};

KUVO_TEST_MAIN(TestHeldList)
#include "tst_heldlist.moc"
