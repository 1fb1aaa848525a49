/*
 * Runs an update check as a chain of two web requests: the first fetches a release counter, and
 * the second, sent only when that counter is new enough, fetches a description that is shown with
 * three choices. Each reply comes back through a slot that finds it with sender(), so those slots
 * work only as signal handlers. The members manual and remoteCounter carry the state from one
 * request to the next, and the stored counter keeps the user's decision between checks.
 */
#include "services/updatenotification.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "score/sharedconstants.h"
#include "services/globalservices.h"
#include "services/weblinks.h"

namespace {

// This key and the next must stay equal to the strings in WebLinks::isUpdateKey, which keeps their
// failed lookups quiet; a key changed only here would make an automatic check show a warning.
const QString counterKey = QStringLiteral("UpdateReleaseCounterURL_release_3");
const QString descriptionKey = QStringLiteral("UpdateDescriptionURL_release_3");
const QString downloadKey = QStringLiteral("UpdateDownloadURL");

} // namespace

UpdateNotification::UpdateNotification(QObject *parent) : QObject(parent) {}

void UpdateNotification::checkForUpdatesLater()
{
    manual = false;
    // With this object as the timer's context, the call is dropped if the object is destroyed
    // during the delay.
    QTimer::singleShot(checkDelayMs, this, &UpdateNotification::sendUpdateRequest);
}

void UpdateNotification::checkForUpdatesNow()
{
    manual = true;
    sendUpdateRequest();
}

bool UpdateNotification::sendRequest(const QString &address, const char *slot)
{
    QNetworkAccessManager *manager = GlobalServices::networkManager;
    // False means that the slot will not be called for this address, so the caller has to report
    // the failure itself.
    if (!manager || !WebLinks::isWebAddress(address))
        return false;
    QNetworkRequest request = WebLinks::limitedRequest(QUrl(address, QUrl::TolerantMode));
    const QString agent =
        QStringLiteral("Kuvo/") + SharedConstants::version + QStringLiteral(" (Windows) ") + tr("[EN]");
    request.setRawHeader("User-Agent", agent.toUtf8());
    QNetworkReply *reply = manager->get(request);
    WebLinks::limitAnswer(reply);
    // The string form of connect is needed because the slot arrives as a SLOT() name; finished()
    // passes no arguments, so the slot must take none, and a wrong name shows up only at run time.
    connect(reply, SIGNAL(finished()), this, slot);
    return true;
}

void UpdateNotification::sendUpdateRequest()
{
    // This waits in a nested event loop. A failed lookup gives an empty address, which sendRequest
    // refuses, so both kinds of failure end in reportFailure.
    const QString address = WebLinks::dynamicUrl(WebLinks::urlScheme(), counterKey);
    if (!sendRequest(address, SLOT(receiveCounterReply())))
        reportFailure();
}

bool UpdateNotification::takeAnswer(QString &answer)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return false;
    bool ok = false;
    // The address first requested is the reference, so an answer that a redirect brought from
    // another host or path is refused.
    answer = WebLinks::readAnswer(reply, reply->request().url(), &ok);
    // The reply is still emitting finished() here, so it must not be deleted directly inside its
    // own signal.
    reply->deleteLater();
    return ok;
}

void UpdateNotification::receiveCounterReply()
{
    QString answer;
    bool ok = takeAnswer(answer);
    // The flag ends true only if the download and the conversion both succeed: "12" gives 12,
    // while "12a" or an empty body counts as a failure.
    const int counter = ok ? answer.toUtf8().toInt(&ok, 10) : 0;
    if (!ok) {
        reportFailure();
        return;
    }
    remoteCounter = counter;

    const QString descriptionAddress = WebLinks::dynamicUrl(WebLinks::urlScheme(), descriptionKey);
    // The stored counter is raised to the program's own where it lags: a stored 5 becomes 7. If
    // the user ignored release 8, an automatic check that finds 8 stays silent (8 > 8 is false),
    // while a manual one still shows it (8 > 7).
    int ignored = storedCounter();
    if (ignored < ownReleaseCounter) {
        ignored = ownReleaseCounter;
        storeCounter(ignored);
    }
    // The user asking sees any release newer than the program, even one
    // ignored before; an automatic check only one newer than the last
    // ignored.
    if ((remoteCounter > ownReleaseCounter && manual) || remoteCounter > ignored) {
        if (!sendRequest(descriptionAddress, SLOT(receiveDescriptionReply())))
            reportFailure();
    } else if (manual) {
        showBox(tr("No updates available at this time."),
                tr("You are already using the latest version of %1.").arg(SharedConstants::productName));
    }
}

void UpdateNotification::receiveDescriptionReply()
{
    QString description;
    if (!takeAnswer(description)) {
        reportFailure();
        return;
    }

    MessageReporter::Message notice;
    notice.icon = QMessageBox::Information;
    notice.title = SharedConstants::productName;
    notice.text = tr("A new version of %1 is available.").arg(SharedConstants::productName);
    // The description comes from the network: it is shown as plain text.
    notice.format = Qt::PlainText;
    notice.informativeText =
        description + QStringLiteral("\n\n") + tr("You can turn off this notification in Preferences.");
    notice.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    notice.defaultButton = QMessageBox::Yes;
    notice.buttonTexts = {{QMessageBox::Yes, tr("Download")},
                          {QMessageBox::No, tr("Ignore")},
                          {QMessageBox::Cancel, tr("Remind Me Later")}};
    // This key is not one of the quiet update keys, so a failed lookup has already warned the user
    // and the Yes branch can simply open nothing.
    const QString download = WebLinks::dynamicUrl(WebLinks::urlScheme(), downloadKey);
    switch (MessageReporter::current()->ask(nullptr, notice)) {
    case QMessageBox::Yes:
        if (!download.isEmpty())
            QDesktopServices::openUrl(QUrl(download, QUrl::TolerantMode));
        break;
    case QMessageBox::No:
        // Ignoring release 9 stores 9, so automatic checks stay silent until the service reports
        // 10 or more.
        storeCounter(remoteCounter);
        break;
    default:
        // The next automatic check shows the notice again.
        storeCounter(ownReleaseCounter);
        break;
    }
}

void UpdateNotification::reportFailure()
{
    if (manual)
        showBox(tr("Update information cannot be retrieved at this time."), tr("Please try again later."));
}

void UpdateNotification::showBox(const QString &text, const QString &informativeText)
{
    MessageReporter::Message message;
    message.icon = QMessageBox::Information;
    message.title = SharedConstants::productName;
    message.text = text;
    message.informativeText = informativeText;
    MessageReporter::current()->ask(nullptr, message);
}

int UpdateNotification::storedCounter() const
{
    QSettings *store = GlobalServices::preferencesStore;
    store->beginGroup(SettingsKeys::groupUpdate);
    // A missing entry reads as the program's own counter, which means that no release has been
    // ignored.
    const int counter = store->value(SettingsKeys::keyRemoteCounter, ownReleaseCounter).toInt();
    store->endGroup();
    return counter;
}

void UpdateNotification::storeCounter(int counter)
{
    QSettings *store = GlobalServices::preferencesStore;
    store->beginGroup(SettingsKeys::groupUpdate);
    store->setValue(SettingsKeys::keyRemoteCounter, counter);
    store->endGroup();
}
