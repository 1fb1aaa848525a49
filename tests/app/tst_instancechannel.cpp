/*
 * Runs several channels inside one process to play the parts of separate program starts. A channel
 * made first for an id is the running instance, and a later one with that id sees it; messages are
 * sent from a second thread while the main thread's event loop serves the receiver. The tests use
 * different ids and a temporary runtime directory, which keeps them apart from each other and from
 * a program running on the same machine.
 */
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
            // The sender is created inside the thread so that it belongs to the thread that uses
            // it.
            InstanceChannel sender(id);
            sent = sender.sendMessage(message, 5000);
        }));
        thread->start();
        // A plain wait() would block the event loop that has to answer the sender. Waiting 10 ms
        // at a time lets both sides proceed, and once wait returns true the thread has finished,
        // so sent can be read without a lock.
        while (!thread->wait(10))
            QCoreApplication::processEvents();
        return sent;
    }

private slots:
    void initTestCase()
    {
        // The runtime directory is expected to be accessible to its owner alone, and Qt checks
        // this when it looks the directory up.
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
        // The space and the Turkish letters show that the text survives its conversion to bytes
        // and back.
        const QString turkish = QStringLiteral("/notalar/Şarkı ığdır.kuvo");
        QVERIFY(sendFromAnotherThread(QStringLiteral("order"), turkish));
        // An empty message counts as a message too and must not be lost.
        QVERIFY(sendFromAnotherThread(QStringLiteral("order"), QString()));
        QCoreApplication::processEvents();
        // Both sends have succeeded, yet nothing is emitted: messages are held until
        // startDelivering is called.
        QCOMPARE(received.count(), 0);
        running.startDelivering();
        // No events are processed in between, so the held messages must be emitted during the call
        // itself.
        QCOMPARE(received.count(), 2);
        QCOMPARE(received.at(0).first().toString(), turkish);
        QCOMPARE(received.at(1).first().toString(), QString());
        QVERIFY(sendFromAnotherThread(QStringLiteral("order"), QStringLiteral("third")));
        // Once delivery has started, a message is emitted as it arrives, here while the helper is
        // still processing events.
        QCOMPARE(received.count(), 3);
    }

    void anOverlongMessageIsRefused()
    {
        InstanceChannel running(QStringLiteral("long"));
        QVERIFY(!running.isRunning());
        running.startDelivering();
        QSignalSpy received(&running, &InstanceChannel::messageReceived);
        // Each x takes one byte, so this message is exactly one byte over the limit.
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
        // With no receiver, the send must give up by itself. The bound below is ten times the
        // timeout, which leaves room for a slow machine but still catches a hang.
        QVERIFY(!sender.sendMessage(QStringLiteral("x"), 300));
        QVERIFY(clock.elapsed() < 3000);
    }

    void displaySession_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("session");
        QTest::newRow("x display") << "xcb"
                                   << "DISPLAY"
                                   << ":0"
                                   << "xcb-_3a0";
        // The screen number after the dot is dropped, so :0 and :0.1 share a session. The colon
        // becomes _3a, its character code in hexadecimal.
        QTest::newRow("its second screen") << "xcb"
                                           << "DISPLAY"
                                           << ":0.1"
                                           << "xcb-_3a0";
        QTest::newRow("another x display") << "xcb"
                                           << "DISPLAY"
                                           << ":1"
                                           << "xcb-_3a1";
        QTest::newRow("a forwarded display") << "xcb"
                                             << "DISPLAY"
                                             << "localhost:10.0"
                                             << "xcb-localhost_3a10";
        QTest::newRow("wayland") << "wayland"
                                 << "WAYLAND_DISPLAY"
                                 << "wayland-1"
                                 << "wayland-wayland-1";
        // Each slash becomes _2f, so a path cannot add directories to the file name.
        QTest::newRow("wayland by path") << "wayland"
                                         << "WAYLAND_DISPLAY"
                                         << "/run/w/x"
                                         << "wayland-_2frun_2fw_2fx";
        // A platform that is neither of the two above ignores DISPLAY even when it is set.
        QTest::newRow("no display") << "offscreen"
                                    << "DISPLAY"
                                    << ":0"
                                    << "offscreen";
    }

    // The session names the display, so that starts on two displays of one
    // user find two instances, and is safe as a file name.
    void displaySession()
    {
        QFETCH(QString, platform);
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, session);
        // The environment starts empty, so the display of the machine running the test has no
        // influence.
        QProcessEnvironment environment;
        environment.insert(variable, value);
        QCOMPARE(InstanceChannel::displaySession(platform, environment), session);

        // These channels end with their row, which is why two rows with the same session can each
        // find it free.
        InstanceChannel here(QStringLiteral("kuvo-") + session);
        QVERIFY(!here.isRunning());
        InstanceChannel sameSession(QStringLiteral("kuvo-") + session);
        QVERIFY(sameSession.isRunning());
        InstanceChannel elsewhere(QStringLiteral("kuvo-") + session + QStringLiteral("-other"));
        QVERIFY(!elsewhere.isRunning());
    }
};

KUVO_TEST_MAIN(TestInstanceChannel)
#include "tst_instancechannel.moc"
