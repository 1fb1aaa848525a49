/*
 * Runs the update check against a local link service and compares the boxes shown, the counter
 * stored and the requests sent. A check looks up an address, fetches the counter from it and, if
 * the release is news, fetches the description and shows a box whose answer decides what is stored
 * or opened. UpdateFixture supplies the service, preferences and network manager for one check,
 * while the shared RecordingReporter records the boxes and gives the answers queued beforehand.
 * Answers and replies must therefore be in place before the check starts.
 */
#include "common/testmain.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "common/linkservice.h"
#include "common/turkishinterface.h"
#include "common/windowservices.h"
#include "services/globalservices.h"
#include "services/updatenotification.h"

namespace {

// The three lookups are the keys under which the fixture files its answers. The l parameter
// follows the language of the interface, so these fit an English one.
const QString counterLookup = QStringLiteral("/DynamicURL?o=win&l=en&s=UpdateReleaseCounterURL_release_3");
const QString descriptionLookup = QStringLiteral("/DynamicURL?o=win&l=en&s=UpdateDescriptionURL_release_3");
const QString downloadLookup = QStringLiteral("/DynamicURL?o=win&l=en&s=UpdateDownloadURL");

const QString cannotRetrieve =
    QStringLiteral("Update information cannot be retrieved at this time. | Please try again later.");
const QString noUpdate =
    QStringLiteral("No updates available at this time. | You are already using the latest version of Kuvo.");
// The middle part repeats the reply served under /notes, tags included, so the two have to be
// changed together.
const QString notice =
    QStringLiteral("A new version of Kuvo is available. | Fixes <b>the</b> beams.\n\nYou can turn "
                   "off this notification in Preferences.");

// The services a check needs: the preferences, the network, and a link
// service that names the counter, description and download addresses on
// itself.
struct UpdateFixture
{
    WindowServices services;
    QNetworkAccessManager manager;
    LinkService service;
    UpdateNotification notifier;
    // Declared after manager because its initialiser connects to it. It counts the replies this
    // manager finishes, which check() uses to tell how far a check has come.
    QSignalSpy finished{&manager, &QNetworkAccessManager::finished};

    UpdateFixture()
    {
        // The pointer is global, so only one fixture may be alive at a time: a second would
        // redirect the first, and its destructor would leave the first without a manager.
        GlobalServices::networkManager = &manager;
        services.store.setValue(QStringLiteral("Sorvanel/LinkService"), service.address());
        services.store.setValue(QStringLiteral("Sorvanel/LastScheme"), QStringLiteral("http"));
        const QString base = QStringLiteral("http://") + service.address();
        // The body of a lookup reply is itself an address, which the notifier fetches next: the
        // counter lookup yields the address of /counter, and that one yields the number.
        service.answers.insert(counterLookup, LinkService::reply("200 OK", (base + "/counter").toLatin1()));
        service.answers.insert(descriptionLookup, LinkService::reply("200 OK", (base + "/notes").toLatin1()));
        service.answers.insert(downloadLookup, LinkService::reply("200 OK", (base + "/download").toLatin1()));
        service.answers.insert(QStringLiteral("/notes"),
                               LinkService::reply("200 OK", "Fixes <b>the</b> beams."));
    }
    // The manager dies with the fixture; clearing the pointer keeps it from dangling until the
    // next fixture sets it.
    ~UpdateFixture() { GlobalServices::networkManager = nullptr; }

    // Takes a complete reply and not just a number, so that a test can also serve error states and
    // redirects.
    void setCounter(const QByteArray &reply) { service.answers.insert(QStringLiteral("/counter"), reply); }
    void setStored(int counter) { services.store.setValue(QStringLiteral("Update/RemoteCounter"), counter); }
    // An absent key reads as 0 here, so a test that nothing was stored has to ask the store with
    // contains().
    int stored() { return services.store.value(QStringLiteral("Update/RemoteCounter")).toInt(); }

    // Runs one check and waits until its last reply was handled.
    bool check(bool manual, int replies)
    {
        if (manual)
            notifier.checkForUpdatesNow();
        else
            notifier.sendUpdateRequest();
        // The number of replies is 1 when the check ends with the counter and 2 when the
        // description follows. The event loop runs meanwhile, and after 30 seconds the result is
        // false.
        return QTest::qWaitFor([this, replies] { return finished.size() >= replies; }, 30000);
    }
};

} // namespace

// The update check against a service on the loopback interface: which
// answer leads to which box and which stored counter, and what goes out.
class TestUpdateNotification : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // QtTest calls this before each row. The reporter is one shared instance, so boxes from an
    // earlier row would otherwise count in the next.
    void init() { reporter->clear(); }

    void decisions_data()
    {
        // The rows fit a program whose own counter is 7. Ignore stores the remote number, so after
        // 8 is ignored an automatic check that finds 8 stays silent. Remind Me Later stores 7
        // again, even when the remote number is 9, so the release counts as news next time. An
        // empty box text means that no box may appear.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("remote");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("storedAfter");
        const int none = QMessageBox::NoButton;
        const int ignore = QMessageBox::No;
        const int later = QMessageBox::Cancel;
        const int download = QMessageBox::Yes;
        QTest::newRow("older stored value is raised") << 3 << 7 << false << none << "" << 7;
        QTest::newRow("news, ignored") << 7 << 8 << false << ignore << notice << 8;
        QTest::newRow("ignored release stays silent") << 8 << 8 << false << none << "" << 8;
        QTest::newRow("asked, an ignored release shows") << 8 << 8 << true << later << notice << 7;
        // A manual check does not go by the stored counter: 8 is shown although 9 is stored, and
        // Ignore then lowers the stored value to 8. The automatic check in the next row stays
        // silent and leaves the 9.
        QTest::newRow("asked, later release ignored before") << 9 << 8 << true << ignore << notice << 8;
        QTest::newRow("later release ignored before") << 9 << 8 << false << none << "" << 9;
        QTest::newRow("asked, nothing newer") << 7 << 7 << true << none << noUpdate << 7;
        QTest::newRow("download stores nothing") << 7 << 9 << false << download << notice << 7;
        QTest::newRow("remind me later after an ignore") << 8 << 9 << false << later << notice << 7;
    }

    void decisions()
    {
        QFETCH(int, stored);
        QFETCH(int, remote);
        QFETCH(bool, manual);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(int, storedAfter);
        UpdateFixture fixture;
        Browser browser;
        // Sends http addresses to the recorder's slot, so that the Download answer opens no real
        // browser and can be compared below.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        fixture.setStored(stored);
        fixture.setCounter(LinkService::reply("200 OK", QByteArray::number(remote)));
        // The answer is queued first because the box comes up during the check. NoButton marks
        // rows in which no choice is made, including the one whose box only informs.
        if (answer != QMessageBox::NoButton)
            reporter->answers.enqueue(QMessageBox::StandardButton(answer));
        const bool news = box == notice;
        QVERIFY(fixture.check(manual, news ? 2 : 1));
        QCOMPARE(reporter->texts(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(fixture.notifier.remoteCounter, remote);
        QCOMPARE(fixture.stored(), storedAfter);
        if (!box.isEmpty()) {
            // The comparison of texts above ends the test on a mismatch, so there is a first
            // message whenever a box was expected.
            const MessageReporter::Message &shown = reporter->messages.first();
            QCOMPARE(shown.title, QStringLiteral("Kuvo"));
            QCOMPARE(shown.icon, QMessageBox::Information);
        }
        if (news) {
            // The description comes from the network: never read as markup.
            const MessageReporter::Message &shown = reporter->messages.first();
            QCOMPARE(shown.format, Qt::PlainText);
            QCOMPARE(shown.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Download"));
            QCOMPARE(shown.buttonTexts.value(QMessageBox::No), QStringLiteral("Ignore"));
            QCOMPARE(shown.buttonTexts.value(QMessageBox::Cancel), QStringLiteral("Remind Me Later"));
            QCOMPARE(shown.defaultButton, QMessageBox::Yes);
        }
        // Only the Download answer may open something, and it must be the address that the
        // download lookup returned.
        const QList<QUrl> opened =
            answer == QMessageBox::Yes
                ? QList<QUrl>{QUrl(QStringLiteral("http://%1/download").arg(fixture.service.address()))}
                : QList<QUrl>();
        QCOMPARE(browser.opened, opened);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("counterReply");
        QTest::addColumn<QByteArray>("notesReply");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("replies");
        // This description is in order, so in the rows that use it the failure comes from the
        // counter alone, and the check ends after one reply.
        const QByteArray fine = LinkService::reply("200 OK", "Notes");
        const QByteArray counter = LinkService::reply("200 OK", "8");
        QTest::newRow("error page") << LinkService::reply("200 OK", "<html>Not here</html>") << fine << true
                                    << 1;
        QTest::newRow("empty body") << LinkService::reply("200 OK", "") << fine << true << 1;
        // The body is a valid number, so this row fails only if the status code is heeded.
        QTest::newRow("server error") << LinkService::reply("500 Server Error", "8") << fine << true << 1;
        QTest::newRow("redirect to another host")
            << LinkService::reply("302 Found", "", "Location: http://127.0.0.2:9/counter\r\n") << fine << true
            << 1;
        QTest::newRow("redirect to another path")
            << LinkService::reply("301 Moved", "", "Location: /elsewhere\r\n") << fine << true << 1;
        // The counter 8 is news, so the check goes on to the description and fails there, after
        // two replies.
        QTest::newRow("description fails") << counter << LinkService::reply("404 Not Found", "") << true << 2;
        QTest::newRow("automatic check is silent")
            << LinkService::reply("200 OK", "eight") << fine << false << 1;
        QTest::newRow("automatic, description fails")
            << counter << LinkService::reply("404 Not Found", "") << false << 2;
    }

    // A check that fails tells the user only when the user asked.
    void failures()
    {
        QFETCH(QByteArray, counterReply);
        QFETCH(QByteArray, notesReply);
        QFETCH(bool, manual);
        QFETCH(int, replies);
        UpdateFixture fixture;
        // The redirect target serves a good counter of 9. Following the redirect would bring up
        // the notice, so the error box shows that it was not followed.
        fixture.service.answers.insert(QStringLiteral("/elsewhere"), LinkService::reply("200 OK", "9"));
        fixture.setCounter(counterReply);
        fixture.service.answers.insert(QStringLiteral("/notes"), notesReply);
        QVERIFY(fixture.check(manual, replies));
        QCOMPARE(reporter->texts(), manual ? QStringList{cannotRetrieve} : QStringList());
        // A failed check stores nothing.
        QVERIFY(!fixture.services.store.contains(QStringLiteral("Update/RemoteCounter")));
    }

    // The lookups go out bare; the counter and description requests carry
    // the program's User-Agent, with the language of the interface.
    void userAgent_data()
    {
        QTest::addColumn<bool>("turkish");
        QTest::addColumn<QByteArray>("agent");
        QTest::newRow("english") << false << QByteArray("User-Agent: Kuvo/3.3.3 (Windows) [EN]\r\n");
        QTest::newRow("turkish") << true << QByteArray("User-Agent: Kuvo/3.3.3 (Windows) [TR]\r\n");
    }

    void userAgent()
    {
        QFETCH(bool, turkish);
        QFETCH(QByteArray, agent);
        UpdateFixture fixture;
        // Created before the check so that the language is in place when the requests are built;
        // it stays in force until the end of the test.
        QScopedPointer<TurkishInterface> interface(turkish ? new TurkishInterface : nullptr);
        const QString language = turkish ? QStringLiteral("tr") : QStringLiteral("en");
        const QString base = QStringLiteral("http://") + fixture.service.address();
        // The fixture files its lookups under l=en only. This loop files them under the language
        // of the row: for English it replaces them with equal replies, for Turkish it adds the
        // ones with l=tr.
        for (const QString &key :
             {QStringLiteral("UpdateReleaseCounterURL_release_3"),
              QStringLiteral("UpdateDescriptionURL_release_3"), QStringLiteral("UpdateDownloadURL")}) {
            const QString path = QStringLiteral("/DynamicURL?o=win&l=%1&s=%2").arg(language, key);
            const QString target = key.startsWith(QLatin1String("UpdateRelease")) ? QStringLiteral("/counter")
                                   : key.startsWith(QLatin1String("UpdateDescription"))
                                       ? QStringLiteral("/notes")
                                       : QStringLiteral("/download");
            fixture.service.answers.insert(path, LinkService::reply("200 OK", (base + target).toLatin1()));
        }
        fixture.setCounter(LinkService::reply("200 OK", "8"));
        // A counter of 8 is news and brings up the box, which needs an answer.
        reporter->answers.enqueue(QMessageBox::Cancel);
        QVERIFY(fixture.check(true, 2));

        QStringList withAgent;
        for (const QByteArray &request : qAsConst(fixture.service.fullRequests)) {
            // "GET " takes four characters, so the search from index 4 finds the blank after the
            // path: "GET /counter HTTP/1.1" becomes "GET /counter".
            const QString line = QString::fromLatin1(request.left(request.indexOf(' ', 4)));
            if (request.contains("User-Agent: Kuvo/")) {
                QVERIFY2(request.contains(agent), request.constData());
                withAgent << line;
            }
        }
        // The exact list also covers the lookups: one that carried the agent would appear here as
        // an extra line.
        QCOMPARE(withAgent, (QStringList{QStringLiteral("GET /counter"), QStringLiteral("GET /notes")}));
        // Three lookups, the counter and the description make five.
        QCOMPARE(fixture.service.requests.size(), 5);
    }

    // The automatic check waits; a manual check asked meanwhile makes it
    // answer like a manual one.
    void laterCheck()
    {
        UpdateFixture fixture;
        fixture.setCounter(LinkService::reply("200 OK", "7"));
        // Far longer than the look, so that a pause of a loaded machine does
        // not run the check meanwhile.
        fixture.notifier.checkDelayMs = 2000;
        fixture.notifier.checkForUpdatesLater();
        QTest::qWait(50);
        QVERIFY(fixture.service.requests.isEmpty());
        QVERIFY(fixture.check(true, 1));
        QCOMPARE(reporter->texts(), QStringList{noUpdate});
        // The spy still holds the reply of the manual check, so the delayed one brings the count
        // to 2.
        QVERIFY(QTest::qWaitFor([&fixture] { return fixture.finished.size() >= 2; }, 30000));
        // A counter of 7 is nothing new, which an automatic check passes over in silence; the
        // second box is there only because of the manual check.
        QCOMPARE(reporter->texts(), (QStringList{noUpdate, noUpdate}));
    }

    // Without a network the command reports at once instead of waiting.
    void unreachableService()
    {
        UpdateFixture fixture;
        fixture.services.store.setValue(QStringLiteral("Sorvanel/LinkService"),
                                        QStringLiteral("127.0.0.1:9"));
        // No event loop runs between this call and the comparison, so the box must already have
        // been reported when the call returns.
        fixture.notifier.checkForUpdatesNow();
        QCOMPARE(reporter->texts(), QStringList{cannotRetrieve});
    }
};

KUVO_TEST_MAIN(TestUpdateNotification)
#include "tst_updatenotification.moc"
