#pragma once

#include <QObject>
#include <QString>

// Asks the maker's web service whether a newer release exists and, when
// there is one, shows its description with the choices Download, Ignore
// and Remind Me Later. Releases are compared by the service's release
// counter. An automatic check is silent unless there is news; a manual one
// always answers.
class UpdateNotification : public QObject
{
    Q_OBJECT

public:
    // The program's own release counter.
    static constexpr int ownReleaseCounter = 7;

    explicit UpdateNotification(QObject *parent = nullptr);

    // A check after `checkDelayMs`, silent unless there is news.
    void checkForUpdatesLater();
    // A check at once, that always answers.
    void checkForUpdatesNow();
    // Sends one GET request for the address and routes its end to `slot`
    // (a SLOT() name of this object); false when the address is no web
    // address and nothing was sent.
    bool sendRequest(const QString &address, const char *slot);

    // Whether the current check was started by the user.
    bool manual = false;
    // The counter of the last successful counter reply.
    int remoteCounter = 0;
    int checkDelayMs = 15000;

public slots:
    void sendUpdateRequest();
    void receiveCounterReply();
    void receiveDescriptionReply();

private:
    // The answer of the reply whose end called the slot; false when it
    // failed. The reply goes once control returns to the event loop.
    bool takeAnswer(QString &answer);
    // Tells the user of a failed manual check; an automatic one stays
    // silent.
    void reportFailure();
    void showBox(const QString &text, const QString &informativeText);
    // "RemoteCounter" of group "Update".
    int storedCounter() const;
    void storeCounter(int counter);
};
