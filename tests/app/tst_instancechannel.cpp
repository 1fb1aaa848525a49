#include "common/testmain.h"

#include <QSignalSpy>
#include <QThread>

#include "app/instancechannel.h"

// The single-instance channel: one running instance per id and user, and
// messages that arrive whole, in order, and only when short enough.
class TestInstanceChannel : public QObject
{
    Q_OBJECT

    QTemporaryDir runtime;

    // Sends from another thread, as another process would, while this
    // thread's event loop lets the running instance answer.
    static bool sendFromAnotherThread(const QString &id, const QString &message)
    {
        bool sent = false;
        QScopedPointer<QThread> thread(QThread::create([&] {
            InstanceChannel sender(id);
            sent = sender.sendMessage(message, 5000);
        }));
        thread->start();
        while (!thread->wait(10))
            QCoreApplication::processEvents();
        return sent;
    }

private slots:
    void initTestCase()
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

    void oneRunningInstancePerId()
    {
        QScopedPointer<InstanceChannel> first(new InstanceChannel(QStringLiteral("one")));
        QVERIFY(!first->isRunning());
        InstanceChannel second(QStringLiteral("one"));
        QVERIFY(second.isRunning());
        InstanceChannel other(QStringLiteral("other"));
        QVERIFY(!other.isRunning());
        // When the running instance ends, the next start takes its place.
        first.reset();
        InstanceChannel third(QStringLiteral("one"));
        QVERIFY(!third.isRunning());
    }

    void messagesWaitForTheReceiverAndKeepTheirOrder()
    {
        InstanceChannel running(QStringLiteral("order"));
        QVERIFY(!running.isRunning());
        QSignalSpy received(&running, &InstanceChannel::messageReceived);
        const QString turkish = QStringLiteral("/notalar/Şarkı ığdır.kuvo");
        QVERIFY(sendFromAnotherThread(QStringLiteral("order"), turkish));
        QVERIFY(sendFromAnotherThread(QStringLiteral("order"), QString()));
        QCoreApplication::processEvents();
        QCOMPARE(received.count(), 0);
        running.startDelivering();
        QCOMPARE(received.count(), 2);
        QCOMPARE(received.at(0).first().toString(), turkish);
        QCOMPARE(received.at(1).first().toString(), QString());
        QVERIFY(sendFromAnotherThread(QStringLiteral("order"), QStringLiteral("third")));
        QCOMPARE(received.count(), 3);
    }

    void anOverlongMessageIsRefused()
    {
        InstanceChannel running(QStringLiteral("long"));
        QVERIFY(!running.isRunning());
        running.startDelivering();
        QSignalSpy received(&running, &InstanceChannel::messageReceived);
        QVERIFY(!sendFromAnotherThread(QStringLiteral("long"),
                                       QString(InstanceChannel::maximumMessageBytes + 1, 'x')));
        QCoreApplication::processEvents();
        QCOMPARE(received.count(), 0);
    }

    void nobodyListening()
    {
        InstanceChannel sender(QStringLiteral("absent"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!sender.sendMessage(QStringLiteral("x"), 300));
        QVERIFY(clock.elapsed() < 3000);
    }
};

KUVO_TEST_MAIN(TestInstanceChannel)
#include "tst_instancechannel.moc"
