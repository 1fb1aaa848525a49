/*
 * Resolves a key to a web address by asking a configurable link service, and supplies the request
 * limits and answer checks that this lookup shares with other callers. dynamicUrl builds the
 * query, runs a local event loop until the reply ends and passes the reply to readAnswer; text
 * that is not a web address counts as no answer. openNamedLink joins the stored scheme, the lookup
 * and the browser.
 */
#include "services/weblinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrl>

#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "score/sharedconstants.h"
#include "services/globalservices.h"

namespace WebLinks {

const QString defaultService = QStringLiteral("links.kuvo.invalid");

namespace {

QString storedValue(const QString &key, const QString &fallback)
{
    QSettings *store = GlobalServices::preferencesStore;
    if (!store)
        return fallback;
    // The store is shared, so the group opened here must be closed again, or later reads elsewhere
    // would look under the wrong prefix.
    store->beginGroup(SettingsKeys::groupSorvanel);
    const QString value = store->value(key, fallback).toString();
    store->endGroup();
    return value;
}

bool isWebScheme(const QString &scheme)
{
    // Case is ignored because a stored scheme arrives here as it was written: "HTTPS" passes and
    // is lowered when the URL is built.
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool isUpdateKey(const QString &key)
{
    return key == QLatin1String("UpdateReleaseCounterURL_release_3") ||
           key == QLatin1String("UpdateDescriptionURL_release_3");
}

} // namespace

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() && isWebScheme(url.scheme()) && !url.host().isEmpty();
}

QNetworkRequest limitedRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // An expired time-out aborts the reply, which still emits finished(), so the loop in
    // dynamicUrl ends even when the service stays silent.
    request.setTransferTimeout(timeoutMs);
    return request;
}

void limitAnswer(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        // The body is read only after the end, so the bytes available are all those received so
        // far; abort() sets an error, which readAnswer then refuses.
        if (reply->bytesAvailable() > maximumAnswerBytes)
            reply->abort();
    });
}

QString readAnswer(QNetworkReply *reply, const QUrl &requested, bool *ok)
{
    *ok = false;
    if (reply->error() != QNetworkReply::NoError)
        return QString();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return QString();
    const QUrl answered = reply->url();
    // Scheme and query may differ, so a redirect from http to https on the same host and path is
    // still accepted.
    if (requested.host() != answered.host() ||
        requested.path(QUrl::FullyDecoded) != answered.path(QUrl::FullyDecoded))
        return QString();
    // Asking for one byte beyond the limit exposes a body that is too long: 16384 bytes pass,
    // while a 16385th makes the answer invalid.
    const QByteArray body = reply->read(maximumAnswerBytes + 1);
    if (body.size() > maximumAnswerBytes)
        return QString();
    *ok = true;
    const int end = body.indexOf('\0');
    return QString::fromUtf8(end < 0 ? body : body.left(end));
}

QString urlScheme()
{
    return storedValue(SettingsKeys::keyLastScheme, QStringLiteral("https"));
}

QString dynamicUrl(const QString &scheme, const QString &key)
{
    QString result;
    if (isWebScheme(scheme)) {
        QEventLoop loop;
        QNetworkAccessManager manager;
        QObject::connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);

        QUrl url;
        url.setScheme(scheme.toLower());
        url.setAuthority(storedValue(SettingsKeys::keyLinkService, defaultService));
        url.setPath(QStringLiteral("/DynamicURL"), QUrl::DecodedMode);
        const QString language = QCoreApplication::translate("QObject", "en");
        url.setQuery(QStringLiteral("o=%1&l=%2&s=%3").arg(QStringLiteral("win"), language, key),
                     QUrl::TolerantMode);

        QNetworkReply *reply = manager.get(limitedRequest(url));
        limitAnswer(reply);
        // quit() has no effect before exec(), so for a reply that has already finished the loop
        // could wait for a signal that is past.
        if (!reply->isFinished())
            loop.exec();
        bool ok = false;
        result = readAnswer(reply, url, &ok).simplified();
        // The manager dies with this frame; the reply goes with it now
        // rather than later.
        delete reply;
        if (!isWebAddress(result))
            result.clear();
    }

    // An unsupported scheme also ends here: no request was sent and the result is still empty.
    if (result.isEmpty() && !isUpdateKey(key)) {
        MessageReporter::Message message;
        message.icon = QMessageBox::Warning;
        message.title = SharedConstants::productName;
        message.text =
            QCoreApplication::translate("QObject", "Please check your Internet connection and try again.");
        MessageReporter::current()->ask(nullptr, message);
    }
    return result;
}

void openNamedLink(const QString &key)
{
    const QString address = dynamicUrl(urlScheme(), key);
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace WebLinks
