/*
 * Elects one running instance through a lock file and passes framed text to it over a local
 * socket. isRunning() either takes the lock and listens or reports another owner, in which case
 * sendMessage() connects, writes the frame and waits for the acknowledgement. On the receiving
 * side acceptConnections() gives each socket a buffer, readFrom() fills it until a frame is
 * complete, and deliver() emits the text or holds it until startDelivering().
 */
#include "app/instancechannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

namespace {

// A message travels as a 4-byte big-endian length and its UTF-8 bytes; the
// running instance answers one byte once it has taken it.
constexpr char acknowledgement = 'k';

QByteArray frame(const QString &message)
{
    // The length counts bytes, not characters: "é" travels as 00 00 00 02 C3 A9.
    const QByteArray body = message.toUtf8();
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), bytes.data());
    return bytes + body;
}

} // namespace

InstanceChannel::InstanceChannel(const QString &instanceId, QObject *parent) : QObject(parent)
{
    // The runtime folder belongs to the user alone (Qt creates it with mode
    // 0700 and refuses one owned by another user).
    folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    serverName = QDir(folder).filePath(instanceId + QStringLiteral(".instance"));
    lock.reset(new QLockFile(QDir(folder).filePath(instanceId + QStringLiteral(".lock"))));
    // Only a dead owner makes the lock stale, however long a start takes.
    lock->setStaleLockTime(0);
}

InstanceChannel::~InstanceChannel()
{
    // Only the lock's owner has a server. close() removes the socket file, so it comes before
    // unlock(): later it could remove a new owner's.
    if (server) {
        server->close();
        lock->unlock();
    }
}

bool InstanceChannel::isRunning()
{
    if (server)
        return false;
    // The lock must be held before the socket file is removed below, or a start could delete the
    // one a live instance listens on.
    if (!lock->tryLock(0))
        return true;
    // A socket file left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(serverName);
    server = new QLocalServer(this);
    // Takes effect only when set before listen().
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    if (!server->listen(serverName))
        qWarning("The single-instance channel cannot listen: %s", qPrintable(server->errorString()));
    return false;
}

bool InstanceChannel::sendMessage(const QString &message, int timeoutMs)
{
    // One deadline covers connecting, writing and the wait for the answer.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running instance may still be on its way to listening.
    for (;;) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(int(qMin<qint64>(deadline.remainingTime(), 1000))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(frame(message));
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    return answer == acknowledgement;
}

QString InstanceChannel::displaySession(const QString &platform, const QProcessEnvironment &environment)
{
    QString session = platform;
    if (platform == QLatin1String("xcb")) {
        // host:display.screen; every screen of a display is one session.
        QString display = environment.value(QStringLiteral("DISPLAY"));
        // ":1.0" is cut to ":1". The dot is sought after the colon, so "my.host:1" stays whole.
        const int colon = display.lastIndexOf(QLatin1Char(':'));
        const int dot = display.indexOf(QLatin1Char('.'), colon + 1);
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
        session += QLatin1Char('-') + display;
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        session = QStringLiteral("wayland-") +
                  environment.value(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    }
    // The session becomes part of a file name.
    QString name;
    // Other characters become "_" and their hexadecimal code: "xcb-:1" gives "xcb-_3a1".
    for (const QChar c : qAsConst(session)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c;
        else if (c == QLatin1Char('-') || c == QLatin1Char('.'))
            name += c;
        else
            name += QLatin1Char('_') + QString::number(c.unicode(), 16);
    }
    return name;
}

void InstanceChannel::startDelivering()
{
    // The flag is set first, so a message arriving while a receiver runs is emitted, not added to
    // the emptied list.
    delivering = true;
    const QStringList waiting = held;
    held.clear();
    for (const QString &message : waiting)
        emit messageReceived(message);
}

void InstanceChannel::acceptConnections()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        buffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected would not be announced again.
        readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket *socket)
{
    // The entry goes once a message is complete or refused; later signals of that socket end here.
    auto entry = buffers.find(socket);
    if (entry == buffers.end())
        return;
    QByteArray &buffer = entry.value();
    buffer += socket->readAll();
    if (buffer.size() < 4)
        return;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Judged by the header alone, before the body is collected: 65536 bytes are taken, 65537 end
    // the connection.
    if (length > quint32(maximumMessageBytes)) {
        buffers.erase(entry);
        socket->abort();
        return;
    }
    if (quint32(buffer.size()) < 4 + length)
        return;
    const QString message = QString::fromUtf8(buffer.constData() + 4, int(length));
    buffers.erase(entry);
    // Answered before delivery, so the sender does not wait for the receiver's work.
    socket->write(&acknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
    deliver(message);
}

void InstanceChannel::deliver(const QString &message)
{
    if (delivering)
        emit messageReceived(message);
    else
        held << message;
}
