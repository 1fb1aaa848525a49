#pragma once

#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A web service on the loopback interface: answers each request with the
// bytes prepared for its path (the query included), or else with `answer`,
// after an optional delay; keeps every request whole, request line first.
class LinkService : public QTcpServer
{
public:
    QByteArray answer;
    QHash<QString, QByteArray> answers;
    int delayMs = 0;
    QStringList requests;
    QList<QByteArray> fullRequests;

    LinkService()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QString line = QString::fromLatin1(request.left(request.indexOf('\r')));
                    requests << line;
                    fullRequests << request;
                    const QString path = line.section(QLatin1Char(' '), 1, 1);
                    const QByteArray bytes = answers.value(path, answer);
                    QTimer::singleShot(delayMs, socket, [socket, bytes] {
                        socket->write(bytes);
                        socket->disconnectFromHost();
                    });
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    static QByteArray reply(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
               headers + "Connection: close\r\n\r\n" + body;
    }
};

// Takes the addresses the program gives the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};
