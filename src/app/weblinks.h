#pragma once

#include <QString>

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

// Looks the key up and opens the address in the default browser; a failed
// lookup opens nothing.
void openNamedLink(const QString &key);

} // namespace WebLinks
