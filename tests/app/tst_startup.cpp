/*
 * Puts the start-up code through its parts one at a time, with temporary settings files, a fake
 * audio backend and a reporter that records messages, and in one test with the real program as a
 * second process. The scan and platform id tests only compare return values. The others work on
 * state the whole process shares: the GlobalServices pointers, the default locale, installed
 * translators, environment variables and the current message reporter. That state outlives a test
 * function, so the order of setting up, calling, putting back and comparing matters. Functions
 * ending in _data supply the rows for the test they are named after.
 */
#include "common/testmain.h"

#include <QFileOpenEvent>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTranslator>

#include "app/fileeventfilter.h"
#include "app/instancechannel.h"
#include "app/instancemessagehandler.h"
#include "app/startup.h"
#include "app/startupoptions.h"
#include "common/windowservices.h"
#include "dialogs/aboutsorvanel.h"
#include "mainwindow/sorvanelmain.h"
#include "playback/fakeaudiobackend.h"
#include "playback/sorvanelsampler.h"
#include "score/customevents.h"
#include "services/globalservices.h"

// QTest looks up the meta type of a column's type, so the enum has to be declared before addColumn
// and QFETCH can use it.
Q_DECLARE_METATYPE(StartupOptions::Language)

// Start-up: the command line, the stored language and layout, the ways a
// window is asked for from outside, the hand-over between two processes and
// the teardown.
class TestStartup : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // QTest calls this before every test function and again before every data row. The reporter is
    // shared, so without it the message counts of one row would include those of the row before.
    void init() { reporter->clear(); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartupOptions::Language>("language");
        QTest::addColumn<QString>("file");
        const QString program = QStringLiteral("/opt/kuvo/kuvo");
        QTest::newRow("nothing") << QStringList{program} << StartupOptions::NoLanguage << "";
        QTest::newRow("switch in capitals") << QStringList{program, "--TR"} << StartupOptions::Turkish << "";
        // Both switches are read, in any case: --tr sets Turkish, then --En replaces it with
        // English.
        QTest::newRow("the later switch wins")
            << QStringList{program, "--tr", "--En"} << StartupOptions::English << "";
        QTest::newRow("switch, then file")
            << QStringList{program, "--tr", "a.kuvo"} << StartupOptions::Turkish << "a.kuvo";
        // The scan stops at the first argument it takes for a file, so the --tr behind it is never
        // read and the language stays NoLanguage. The row above has the opposite order and yields
        // both values.
        QTest::newRow("file ends the scan")
            << QStringList{program, "score.kuvo", "--tr"} << StartupOptions::NoLanguage << "score.kuvo";
        QTest::newRow("backslashes") << QStringList{program, "C:\\Scores\\a.kuvo"}
                                     << StartupOptions::NoLanguage << "C:/Scores/a.kuvo";
        QTest::newRow("empty argument skipped")
            << QStringList{program, "", "b.kuvo"} << StartupOptions::NoLanguage << "b.kuvo";
        QTest::newRow("own path skipped")
            << QStringList{program, program, "c.kuvo"} << StartupOptions::NoLanguage << "c.kuvo";
        // The comparison with the program's own path is case-sensitive: /OPT/kuvo/kuvo differs
        // from /opt/kuvo/kuvo only in case, and so it is kept as a file.
        QTest::newRow("own path written otherwise is a file")
            << QStringList{program, "/OPT/kuvo/kuvo"} << StartupOptions::NoLanguage << "/OPT/kuvo/kuvo";
        // The first argument names the program however it is written (on
        // this system rarely as its full path): never a score.
        QTest::newRow("first argument as typed") << QStringList{"./kuvo"} << StartupOptions::NoLanguage << "";
        QTest::newRow("first argument, then switch")
            << QStringList{"kuvo", "--tr"} << StartupOptions::Turkish << "";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(StartupOptions::Language, language);
        QFETCH(QString, file);
        // The own path is passed in, not looked up, so the rows about it hold wherever the test
        // binary lies.
        const StartupOptions options = StartupOptions::scan(arguments, QStringLiteral("/opt/kuvo/kuvo"));
        QCOMPARE(options.language, language);
        QCOMPARE(options.fileArgument, file);
    }

    void languageOfThePlatform()
    {
        QCOMPARE(StartupOptions::languageForPlatformId(1055), StartupOptions::Turkish);
        QCOMPARE(StartupOptions::languageForPlatformId(1033), StartupOptions::English);
        // Id 0 yields English and not NoLanguage, so a caller gets a definite language even here.
        QCOMPARE(StartupOptions::languageForPlatformId(0), StartupOptions::English);
    }

    // A row gives what the store holds before the call, the language chosen for this start, and
    // what is expected afterwards. In these rows a stored language beats the choice, and a layout
    // of 2 or more empties the store after a notice.
    void storedPreferences_data()
    {
        QTest::addColumn<QVariant>("storedLanguage"); // invalid: none stored
        QTest::addColumn<QVariant>("storedLayout");
        QTest::addColumn<StartupOptions::Language>("choice");
        QTest::addColumn<QString>("languageAfter");
        QTest::addColumn<bool>("turkish");
        QTest::addColumn<QString>("notice");
        const QVariant none;
        // In the recorded form a message's second text follows the bar, as the error message does
        // in secondStartHandsItsFileOver. The notice has none, so the string ends with the
        // separator.
        const QString discarded =
            QStringLiteral("The stored preferences for Kuvo have been discarded because of a "
                           "potential compatibility issue. | ");
        QTest::newRow("first start, turkish")
            << none << none << StartupOptions::Turkish << "Tr" << true << "";
        QTest::newRow("first start, english")
            << none << none << StartupOptions::English << "En" << false << "";
        QTest::newRow("stored english beats --tr")
            << QVariant("En") << QVariant(1) << StartupOptions::Turkish << "En" << false << "";
        // The stored value is matched without regard to case but not rewritten: it is still "tr"
        // afterwards, where a first start writes "Tr".
        QTest::newRow("stored tr in any case")
            << QVariant("tr") << QVariant(1) << StartupOptions::English << "tr" << true << "";
        // A layout below 1 is brought up to 1 with the other keys left alone. The text "new" in
        // the next row has the same outcome.
        QTest::newRow("layout 0 kept")
            << QVariant("En") << QVariant(0) << StartupOptions::English << "En" << false << "";
        QTest::newRow("layout not a number kept")
            << QVariant("En") << QVariant("new") << StartupOptions::English << "En" << false << "";
        // Stored "En" beats the Turkish choice, so the notice is English and no translation is
        // installed. The language key is then discarded with the rest and reads as empty, while
        // the layout is written anew as 1.
        QTest::newRow("newer layout discards everything")
            << QVariant("En") << QVariant(2) << StartupOptions::Turkish << "" << false << discarded;
        // The notice speaks the language just chosen; then it is gone too.
        QTest::newRow("discard notice in turkish")
            << QVariant("Tr") << QVariant(3) << StartupOptions::English << "" << true
            << "Kuvo için saklanan tercihler, olası bir uyumluluk sorunu nedeniyle silindi. | ";
    }

    void storedPreferences()
    {
        QFETCH(QVariant, storedLanguage);
        QFETCH(QVariant, storedLayout);
        QFETCH(StartupOptions::Language, choice);
        QFETCH(QString, languageAfter);
        QFETCH(bool, turkish);
        QFETCH(QString, notice);
        // Declared before the store so that it is destroyed after it: QSettings writes pending
        // values in its destructor and needs the folder to exist then.
        QTemporaryDir folder;
        QSettings store(folder.filePath(QStringLiteral("Kuvo.ini")), QSettings::IniFormat);
        if (storedLanguage.isValid())
            store.setValue(QStringLiteral("Sorvanel/Language"), storedLanguage);
        if (storedLayout.isValid())
            store.setValue(QStringLiteral("Sorvanel/PrefLayout"), storedLayout);
        // An unrelated key that serves as a marker: it survives when the preferences are kept and
        // is gone when they are discarded.
        store.setValue(QStringLiteral("Sound/Volume"), 55);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/tr/sorvanel_tr")));
        QTranslator qtTranslator;
        QVERIFY(Startup::loadQtTranslation(qtTranslator));

        // The notice comes with no group of the store open.
        struct GroupWatch : RecordingReporter
        {
            QSettings *store = nullptr;
            QStringList groups;
            QMessageBox::StandardButton ask(QWidget *parent, const Message &message) override
            {
                // The group is noted while the notice is being asked, because by the time the call
                // returns the group could have been closed and nothing would show.
                groups << store->group();
                return RecordingReporter::ask(parent, message);
            }
        } watch;
        watch.store = &store;
        MessageReporter::install(&watch);
        // A default-constructed QLocale copies the current default. This one keeps the old default
        // for putting back, and the one taken after the call catches what the call has set.
        const QLocale localeBefore;
        const bool installed = Startup::settleStoredPreferences(store, choice, &translator, &qtTranslator);
        const QLocale locale;
        // The locale and the reporter are put back before the first comparison. A failing QCOMPARE
        // returns from the function at once, which would leave the reporter pointing at the local
        // watch object after its end.
        QLocale::setDefault(localeBefore);
        MessageReporter::install(reporter);
        // Dates and sizes, such as the file dialogs show, speak it too.
        QCOMPARE(locale.language(), turkish ? QLocale::Turkish : QLocale::English);
        QCOMPARE(locale.monthName(12, QLocale::ShortFormat),
                 turkish ? QStringLiteral("Ara") : QStringLiteral("Dec"));
        QCOMPARE(installed, turkish);
        // QStringList{QString()} is a list with one empty entry, not an empty list: one notice,
        // asked while no group was open.
        QCOMPARE(watch.groups, notice.isEmpty() ? QStringList() : QStringList{QString()});
        // The program's translation turns the source text "en" into "tr". With no translator
        // installed the source text comes back, so this shows which language is active.
        QCOMPARE(QCoreApplication::translate("QObject", "en"), QString::fromLatin1(turkish ? "tr" : "en"));
        // Qt's own texts follow: the standard buttons and the file dialog.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"),
                 turkish ? QStringLiteral("&Evet") : QStringLiteral("&Yes"));
        // Only a difference from the source text is asked for, which leaves the exact Turkish
        // wording to Qt.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:") != QStringLiteral("File &name:"),
                 turkish);
        // Removing a translator that was not installed merely returns false, so the English rows
        // need no branch.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&qtTranslator);
        QCOMPARE(store.value(QStringLiteral("Sorvanel/Language")).toString(), languageAfter);
        QCOMPARE(store.value(QStringLiteral("Sorvanel/PrefLayout")).toInt(), 1);
        QCOMPARE(store.contains(QStringLiteral("Sound/Volume")), notice.isEmpty());
        QCOMPARE(watch.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    }

    // The filter answers start-up's request for an empty window unless a
    // file-open event came first, and lets every other event pass.
    void fileOpenEvents()
    {
        WindowServices services;
        FileEventFilter filter;
        QCoreApplication::instance()->installEventFilter(&filter);

        // A posted event waits in the queue, which owns it, and reaches the filter during
        // processEvents. That is why it is on the heap, while the events passed to sendEvent
        // further down can live on the stack.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(CustomEvents::OpenEmptyWindow));
        QCoreApplication::processEvents();
        QCOMPARE(services.keeper.windows.size(), 1);
        // The flag is static and belongs to no single filter. A request for an empty window leaves
        // it false; the file events below set it.
        QVERIFY(!FileEventFilter::fileOpenedAtStart);

        const QString tuning = services.folder.filePath(QStringLiteral("maqam.stu"));
        for (int i = 0; i < 2; ++i) {
            QFileOpenEvent open(tuning);
            // True from sendEvent means the filter has taken the event.
            QVERIFY(QCoreApplication::sendEvent(QCoreApplication::instance(), &open));
        }
        // Two events, two windows: each refuses the tuning file itself.
        QCOMPARE(reporter->messages.size(), 2);
        QVERIFY(FileEventFilter::fileOpenedAtStart);
        // The same request as at the start, now after file events: the window count stays at 1, so
        // no further empty window was opened.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(CustomEvents::OpenEmptyWindow));
        QCoreApplication::processEvents();
        QCOMPARE(services.keeper.windows.size(), 1);

        QEvent other(QEvent::User);
        // Called directly to see the return value: false lets the event travel on to its receiver.
        QVERIFY(!filter.eventFilter(QCoreApplication::instance(), &other));
        QCoreApplication::instance()->removeEventFilter(&filter);
        qDeleteAll(services.keeper.windows);
    }

    void secondStartHandsItsFileOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("relative");
        QTest::newRow("relative path") << QStringList{"Scores/Longa.kuvo"} << true;
        QTest::newRow("no file") << QStringList{"--tr"} << false;
    }

    // This process is the running instance; the real program, started from
    // another folder, hands over the absolute path and ends with 0.
    void secondStartHandsItsFileOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, relative);
        QTemporaryDir home;
        const QByteArray runtime = home.filePath(QStringLiteral("runtime")).toLocal8Bit();
        QDir().mkpath(QString::fromLocal8Bit(runtime));
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Set before the channel is built and before the environment is copied for the child, so
        // that both processes see the same runtime folder.
        qputenv("XDG_RUNTIME_DIR", runtime);
        // The XDG standard wants the runtime directory open to its owner alone, and Qt checks
        // this. A folder made by mkpath has whatever permissions the umask leaves.
        QFile::setPermissions(QString::fromLocal8Bit(runtime),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        WindowServices services;
        // The second start runs on the same (offscreen) display session.
        InstanceChannel running(QStringLiteral("Kuvo-") +
                                InstanceChannel::displaySession(QGuiApplication::platformName(),
                                                                QProcessEnvironment::systemEnvironment()));
        QVERIFY(!running.isRunning());
        InstanceMessageHandler handler;
        // The handler is connected before delivery starts, so no message can arrive without a
        // receiver. The spy joins before the child is started and therefore sees its message too.
        connect(&running, &InstanceChannel::messageReceived, &handler,
                &InstanceMessageHandler::handleInstanceMsg);
        running.startDelivering();
        QSignalSpy received(&running, &InstanceChannel::messageReceived);

        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both variables point into the temporary folder, so preferences the child might write
        // would land where the check below looks for them.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        second.setProcessEnvironment(env);
        // A relative argument must be resolved against this folder, the child's, and not against
        // the folder of the receiving process.
        second.setWorkingDirectory(home.path());
        second.start(QStringLiteral(KUVO_BINARY), arguments);
        QVERIFY(second.waitForStarted());
        // One loop waits for both: the second start may end while the loop
        // runs, which a later waitForFinished would take for a failure.
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty() && second.state() == QProcess::NotRunning, 30000);
        QCOMPARE(received.count(), 1);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // Scores/Longa.kuvo started in the home folder arrives as that folder's path followed by
        // /Scores/Longa.kuvo. Without a file the message is an empty string.
        const QString expected = relative ? home.filePath(arguments.first()) : QString();
        QCOMPARE(received.first().first().toString(), expected);
        // The second start created no preferences of its own.
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("config/Quarnex/Kuvo.ini"))));

        // The score was never created, so opening the path ends in an error message. An empty
        // message opens an untitled window instead.
        if (relative) {
            QCOMPARE(
                reporter->texts().value(0),
                QStringLiteral("The score \"Longa\" could not be opened. | Error message: No such file or "
                               "directory"));
        } else {
            QCOMPARE(services.keeper.windows.size(), 1);
            QCOMPARE(services.keeper.windows.first()->windowTitle(),
                     QStringLiteral("Untitled[*] - Kuvo - 3.3.3"));
            qDeleteAll(services.keeper.windows);
        }
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    void teardownClearsEveryService()
    {
        QTemporaryDir folder;
        // The services are made with new because deleteServices deletes them. Each pointer must
        // also read as null afterwards, so that later code can tell that the service is gone.
        GlobalServices::preferencesStore =
            new QSettings(folder.filePath(QStringLiteral("Kuvo.ini")), QSettings::IniFormat);
        GlobalServices::networkManager = new QNetworkAccessManager;
        GlobalServices::windowKeeper = new WindowKeeper;
        GlobalServices::aboutBox = new AboutSorvanel;
        GlobalServices::appTranslator = new QTranslator;
        // A QPointer turns null when its object is destroyed, which proves that the filter itself
        // was deleted.
        QPointer<FileEventFilter> filter = new FileEventFilter;
        Startup::deleteServices(filter);
        QVERIFY(filter.isNull());
        QVERIFY(!GlobalServices::preferencesStore);
        QVERIFY(!GlobalServices::networkManager);
        QVERIFY(!GlobalServices::windowKeeper);
        QVERIFY(!GlobalServices::aboutBox);
        QVERIFY(!GlobalServices::appTranslator);
    }

    // The stored output device opens at start-up; one beyond the list falls
    // back to the first and is stored so. Without devices nothing opens.
    void samplerOpensTheStoredDevice()
    {
        QTemporaryDir folder;
        QSettings store(folder.filePath(QStringLiteral("Kuvo.ini")), QSettings::IniFormat);
        store.setValue(QStringLiteral("Sound/SoundOut"), 5);
        store.setValue(QStringLiteral("Sound/Reverb"), false);
        auto backend = std::make_unique<FakeAudioBackend>();
        // The ids 0 and 3 differ from the list positions 0 and 1, so the test can tell a stored
        // position from a device id.
        backend->deviceList = {{0, QStringLiteral("A"), 2}, {3, QStringLiteral("B"), 2}};
        // Taken before the move. The sampler owns the backend from then on, and this pointer is
        // good for as long as the sampler lives.
        FakeAudioBackend *output = backend.get();
        NSampler::SorvanelSampler sampler(std::move(backend));
        Startup::setUpSampler(sampler, store);
        // Position 5 is beyond a list of two, so 0 is stored in its place and the device with id 0
        // is opened. No latency is stored yet, which gives 256 frames.
        QCOMPARE(store.value(QStringLiteral("Sound/SoundOut")).toInt(), 0);
        QCOMPARE(output->opens, 1);
        QCOMPARE(output->openedDevice, 0u);
        QCOMPARE(output->openedFrames, 256u);
        QVERIFY(!sampler.reverbEnabled);

        // Position 1 selects the second entry, whose id is 3. The stored latency of 2 raises the
        // buffer from 256 to 512 frames, and the second call on the same sampler opens the output
        // anew.
        store.setValue(QStringLiteral("Sound/SoundOut"), 1);
        store.setValue(QStringLiteral("Sound/OutputLatency"), 2);
        Startup::setUpSampler(sampler, store);
        QCOMPARE(output->openedDevice, 3u);
        QCOMPARE(output->openedFrames, 512u);

        auto silent = std::make_unique<FakeAudioBackend>();
        silent->deviceList.clear();
        FakeAudioBackend *none = silent.get();
        NSampler::SorvanelSampler withoutDevices(std::move(silent));
        Startup::setUpSampler(withoutDevices, store);
        // The store still names position 1, yet with an empty list no open is attempted.
        QCOMPARE(none->opens, 0);
    }

    void offlineModeIsForcedByTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("offline");
        // An empty value counts like "0": the mere presence of the variable does not force offline
        // mode.
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
    }

    void offlineModeIsForcedByTheEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, offline);
        const QByteArray before = qgetenv("KUVO_NO_AUDIO");
        qputenv("KUVO_NO_AUDIO", value);
        // The three rows run in one process and expect different answers, so the variable has to
        // be read at each call and not remembered from the first.
        QCOMPARE(Startup::audioForcedOffline(), offline);
        qputenv("KUVO_NO_AUDIO", before);
    }
};

KUVO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
