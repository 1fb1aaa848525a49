#pragma once

#include <QNetworkRequest>
#include <QString>

class QNetworkReply;
class QUrl;

// Named web links: the program stores no address of its own pages; it asks
// the link service for the address that belongs to a key, at the moment it
// needs it.
namespace WebLinks {

// The service asked when the store names none: a name that never resolves,
// so that no request leaves the machine until a service is configured.
extern const QString defaultService;
// A lookup gives up after this long, and reads no longer answer than this.
constexpr int timeoutMs = 15000;
constexpr int maximumAnswerBytes = 16 * 1024;

// "LastScheme" of group "Sorvanel", "https" when absent.
QString urlScheme();

// The address the service gives for the key, white space simplified, or
// empty. Only "http" and "https" are spoken, only an HTTP 200 answer from
// the requested host and path is read, and only an http or https address
// is returned. Waits in a nested event loop. An empty result for any key
// but the two update keys has already been reported to the user.
QString dynamicUrl(const QString &scheme, const QString &key);

// True for an http or https address with a host.
bool isWebAddress(const QString &address);

// A request that gives up after the time-out, and the guard that aborts a
// reply whose answer grows beyond the limit.
QNetworkRequest limitedRequest(const QUrl &url);
void limitAnswer(QNetworkReply *reply);

// The body of a finished reply, up to a first zero byte, when it is a
// whole HTTP 200 answer from the host and path that were asked and within
// the limit; otherwise ok is false and the text empty.
QString readAnswer(QNetworkReply *reply, const QUrl &requested, bool *ok);

// Looks the key up and opens the address in the default browser; a failed
// lookup opens nothing.
void openNamedLink(const QString &key);

} // namespace WebLinks
