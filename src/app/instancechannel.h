#pragma once

#include <QByteArray>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QProcessEnvironment>
#include <QScopedPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The single-instance channel: the first process of the user that claims
// the instance id becomes the running instance and listens on a local
// socket; every later start finds it and hands it one text message. The
// lock and the socket live in the user's private runtime folder, so only
// the same user's processes can reach the running instance.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    explicit InstanceChannel(const QString &instanceId, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // True when another process is the running instance. Otherwise this
    // process becomes it and listens from now on.
    bool isRunning();

    // Sends the text to the running instance and waits at most timeoutMs
    // for it to confirm that it took the message.
    bool sendMessage(const QString &message, int timeoutMs);

    // Messages that arrive before this is called are kept and delivered,
    // in order, once it is (start-up connects the receiver late).
    void startDelivering();

    // The display session a start belongs to, as a part of the instance id:
    // the X display (without its screen number), the Wayland display, or
    // the platform's name. Starts on another display run their own instance.
    static QString displaySession(const QString &platform, const QProcessEnvironment &environment);

    // Longest message taken, in bytes of UTF-8.
    static constexpr int maximumMessageBytes = 64 * 1024;

signals:
    void messageReceived(const QString &message);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void deliver(const QString &message);

    QString folder;
    QString serverName;
    QScopedPointer<QLockFile> lock;
    QLocalServer *server = nullptr;
    QHash<QLocalSocket *, QByteArray> buffers;
    QStringList held;
    bool delivering = false;
};
