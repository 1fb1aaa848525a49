/*
 * Runs WebLinks lookups against a LinkService on the local host and checks three things: the
 * address that comes back, the requests that arrived and the messages shown. A test sets the
 * canned answer, stores the service's port in the preferences so that the lookup goes there, and
 * only then calls dynamicUrl() or triggers a Go action. The tests share one RecordingReporter,
 * which is emptied before each test and data row.
 */
#include "common/testmain.h"

#include <QDesktopServices>
#include <QPointer>
#include <QTimer>

#include "common/linkservice.h"
#include "common/turkishinterface.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "services/weblinks.h"

// Named links: what the service's answer must be for an address to come out
// of it, which requests go out, and who hears of a failure.
class TestWebLinks : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();
    // Compared as a whole with the reporter's texts, so the trailing blank and bar count as well.
    const QString offline = QStringLiteral("Please check your Internet connection and try again. | ");

private slots:
    // Qt Test calls this before every test function and every data row; without it a failure
    // reported by one row would be found by the next.
    void init() { reporter->clear(); }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        const QString link = QStringLiteral("GoOnlineSupportURL");
        // A blank before the address and a blank and line feed after it are dropped.
        QTest::newRow("white space around") << LinkService::reply("200 OK", " https://kuvo.example/help \n")
                                            << link << "https://kuvo.example/help";
        // The line feed and tab inside the address become a single blank.
        QTest::newRow("inner runs collapse") << LinkService::reply("200 OK", "http://kuvo.example/a\n\tb")
                                             << link << "http://kuvo.example/a b";
        // The length is given because the plain constructor would stop at the NUL itself: 22
        // characters of address, the NUL and 4 of junk make 27.
        QTest::newRow("up to the first NUL")
            << LinkService::reply("200 OK", QByteArray("https://kuvo.example/x\0junk", 27)) << link
            << "https://kuvo.example/x";
        QTest::newRow("not found") << LinkService::reply("404 Not Found", "https://kuvo.example/x") << link
                                   << "";
        // Neither the empty body nor the Location header gives an address, and the target is on
        // the local host, so no outside machine is asked.
        QTest::newRow("redirected elsewhere")
            << LinkService::reply("302 Found", "", "Location: http://127.0.0.1:9/DynamicURL\r\n") << link
            << "";
        QTest::newRow("no content") << LinkService::reply("204 No Content", "") << link << "";
        QTest::newRow("empty body") << LinkService::reply("200 OK", "") << link << "";
        // A 200 answer is not enough: the text must also be a web address, so a local file is
        // refused and counts as a failed lookup.
        QTest::newRow("not a web address")
            << LinkService::reply("200 OK", "file:///etc/passwd") << link << "";
        QTest::newRow("script address") << LinkService::reply("200 OK", "javascript:alert(1)") << link << "";
        // 21 characters plus 20000 make an address of 20021, which is refused although its start
        // is well formed.
        QTest::newRow("too long") << LinkService::reply("200 OK",
                                                        "https://kuvo.example/" + QByteArray(20000, 'a'))
                                  << link << "";
        // The update notifier reports its own failures: no box for its keys.
        QTest::newRow("update counter fails quietly")
            << LinkService::reply("500 Server Error", "") << "UpdateReleaseCounterURL_release_3"
            << "";
        // This key starts with Update but with neither of the quiet prefixes, so its failure does
        // show a message.
        QTest::newRow("download page fails aloud")
            << LinkService::reply("500 Server Error", "") << "UpdateDownloadURL"
            << "";
    }

    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, key);
        QFETCH(QString, address);
        WindowServices services;
        LinkService service;
        service.answer = answer;
        // The service's port differs from run to run, so it is read from the running service and
        // stored before the lookup.
        services.store.setValue(QStringLiteral("Sorvanel/LinkService"),
                                QStringLiteral("127.0.0.1:%1").arg(service.serverPort()));
        // With nothing stored urlScheme() gives https, so http is stored to make the lookup speak
        // plainly to the local service.
        services.store.setValue(QStringLiteral("Sorvanel/LastScheme"), QStringLiteral("http"));
        QCOMPARE(WebLinks::dynamicUrl(WebLinks::urlScheme(), key), address);
        // Repeats the rule for quiet keys by prefix, so that the rows need no column for it.
        const bool quiet =
            key.startsWith(QLatin1String("UpdateRelease")) || key.startsWith("UpdateDescription");
        // A message is due only when the lookup failed and the key is not a quiet one; success and
        // quiet failure both leave the list empty.
        QCOMPARE(reporter->texts(), address.isEmpty() && !quiet ? QStringList{offline} : QStringList());
        if (!address.isEmpty())
            QCOMPARE(reporter->messages.size(), 0);
        else if (!quiet)
            QCOMPARE(reporter->messages.first().title, QStringLiteral("Kuvo"));
        // One request in every row: a failed answer is not asked for again.
        QCOMPARE(service.requests.size(), 1);
    }

    void theRequest_data()
    {
        QTest::addColumn<bool>("turkish");
        QTest::addColumn<QString>("requestLine");
        QTest::newRow("english") << false << "GET /DynamicURL?o=win&l=en&s=GoPemblorURL HTTP/1.1";
        QTest::newRow("turkish") << true << "GET /DynamicURL?o=win&l=tr&s=GoPemblorURL HTTP/1.1";
    }

    void theRequest()
    {
        QFETCH(bool, turkish);
        QFETCH(QString, requestLine);
        WindowServices services;
        LinkService service;
        service.answer = LinkService::reply("200 OK", "https://kuvo.example/");
        services.store.setValue(QStringLiteral("Sorvanel/LinkService"),
                                QStringLiteral("127.0.0.1:%1").arg(service.serverPort()));
        // The Turkish interface has to live while the lookup runs, since that is when the language
        // of the request is chosen; the English row holds a null pointer.
        QScopedPointer<TurkishInterface> interface(turkish ? new TurkishInterface : nullptr);
        // The scheme is given in capitals here, and the request must still go out.
        WebLinks::dynamicUrl(QStringLiteral("HTTP"), QStringLiteral("GoPemblorURL"));
        QCOMPARE(service.requests, QStringList{requestLine});
    }

    void schemes_data()
    {
        // A QVariant column, so that an invalid value can stand for a key that was never stored.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("none stored") << QVariant() << "https";
        QTest::newRow("stored http") << QVariant("http") << "http";
        // urlScheme() hands back the stored word even when it is no web scheme; dynamicUrl() is
        // what turns it down.
        QTest::newRow("stored ftp") << QVariant("ftp") << "ftp";
    }

    // Only web schemes are spoken: any other stored scheme sends nothing.
    void schemes()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, scheme);
        WindowServices services;
        if (stored.isValid())
            services.store.setValue(QStringLiteral("Sorvanel/LastScheme"), stored);
        QCOMPARE(WebLinks::urlScheme(), scheme);
        if (scheme == QLatin1String("ftp")) {
            LinkService service;
            services.store.setValue(QStringLiteral("Sorvanel/LinkService"),
                                    QStringLiteral("127.0.0.1:%1").arg(service.serverPort()));
            QCOMPARE(WebLinks::dynamicUrl(scheme, QStringLiteral("GoSymbTrURL")), QString());
            QCOMPARE(reporter->texts(), QStringList{offline});
            // The service was reachable, so an empty list shows that the scheme was refused before
            // anything was sent, though the user still gets the message.
            QVERIFY(service.requests.isEmpty());
        }
    }

    // The Go command opens what the service names; a window closed while
    // the lookup waits is not touched when it returns.
    void theWindowsLinks()
    {
        WindowServices services;
        LinkService service;
        service.answer = LinkService::reply("200 OK", "https://symbtr.example/collection");
        services.store.setValue(QStringLiteral("Sorvanel/LinkService"),
                                QStringLiteral("127.0.0.1:%1").arg(service.serverPort()));
        services.store.setValue(QStringLiteral("Sorvanel/LastScheme"), QStringLiteral("http"));
        Browser browser;
        // The lookup uses http, but the address it returns is https, so this handler catches it in
        // place of a real browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");

        // The QPointer turns null once the window is deleted, which the end of the test relies on.
        QPointer<SorvanelMain> window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        window->show();
        window->form->actionGoSymbTr->trigger();
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://symbtr.example/collection"))});
        QCOMPARE(service.requests.first(),
                 QStringLiteral("GET /DynamicURL?o=win&l=en&s=GoSymbTrURL HTTP/1.1"));

        service.delayMs = 300;
        // The close comes after 50 ms while the answer is held back for 300, so it falls inside
        // the wait of the trigger() below.
        QTimer::singleShot(50, window.data(), [&window] { window->close(); });
        window->form->actionGoOnlineSupport->trigger();
        deleteScheduledWindows();
        QVERIFY(window.isNull());
        // The address is still opened although the window that asked for it is gone.
        QCOMPARE(browser.opened.size(), 2);
        // The handler holds for the whole process, so it is removed before the local browser
        // object goes away.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
};

KUVO_TEST_MAIN(TestWebLinks)
#include "tst_weblinks.moc"
