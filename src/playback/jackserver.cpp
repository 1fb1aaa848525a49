#include "playback/jackserver.h"

#include <QByteArray>
#include <QList>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace JackServer {

namespace {

// A socket file that no server listens on (one left by a server that was
// killed) refuses the connection.
bool accepts(const QByteArray &path)
{
    sockaddr_un address{};
    if (path.size() >= int(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

} // namespace

bool running()
{
    QByteArray server = qgetenv("JACK_DEFAULT_SERVER");
    if (server.isEmpty())
        server = "default";
    // JACK's server sockets: named after the server and the user, or after
    // the server alone for a server that serves every user.
    const QByteArray stem = "/dev/shm/jack_" + server + '_';
    const QList<QByteArray> paths = {stem + QByteArray::number(uint(::getuid())) + "_0", stem + '0'};
    for (const QByteArray &path : paths)
        if (accepts(path))
            return true;
    return false;
}

} // namespace JackServer
