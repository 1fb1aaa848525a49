#include "app/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QPalette>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTranslator>
#include <cstdlib>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/fileeventfilter.h"
#include "app/fontsubstitutions.h"
#include "app/instancechannel.h"
#include "app/instancemessagehandler.h"
#include "app/platformlanguage.h"
#include "app/splash.h"
#include "archive/archive.h"
#include "dialogs/aboutsorvanel.h"
#include "dialogs/preferenceswindow.h"
#include "dialogs/timesignaturedialog.h"
#include "fileformat/fileformatreaders.h"
#include "interchange/interchangereaders.h"
#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmain.h"
#include "midi/midirecorder.h"
#include "playback/sorvanelsampler.h"
#include "score/customevents.h"
#include "score/sharedconstants.h"
#include "score/sorvanelclipboard.h"
#include "services/globalservices.h"
#include "services/interfacelanguage.h"
#include "services/midiinputs.h"
#include "services/updatenotification.h"
#include "services/windowkeeper.h"

namespace {

const QString organisation = QStringLiteral("Quarnex");

// Selections keep their colours in windows that lose the focus.
void keepSelectionColours()
{
    QPalette palette = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, QBrush(palette.brush(QPalette::Active, role).color()));
    QApplication::setPalette(palette);
}

template <typename T> void deleteService(T *&service)
{
    delete service;
    service = nullptr;
}

} // namespace

bool Startup::loadQtTranslation(QTranslator &translator)
{
    return translator.load(QStringLiteral("qt_tr"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

bool Startup::settleStoredPreferences(QSettings &store, StartupOptions::Language choice,
                                      QTranslator *translator, QTranslator *qtTranslator)
{
    using namespace SettingsKeys;
    store.beginGroup(groupSorvanel);
    if (!store.contains(keyLanguage))
        store.setValue(keyLanguage, choice == StartupOptions::Turkish ? languageTr : languageEn);
    const bool installed = store.value(keyLanguage, languageEn).toString().toLower() == QLatin1String("tr");
    InterfaceLanguage::apply(installed, translator, qtTranslator);
    const bool discard = store.value(keyPrefLayout, 0).toInt() > 1;
    if (discard)
        store.clear();
    store.setValue(keyPrefLayout, 1);
    store.endGroup();
    // The notice comes with no group open, so nothing that runs meanwhile
    // reads or writes keys under the wrong group.
    if (discard) {
        MessageReporter::Message message;
        message.icon = QMessageBox::NoIcon;
        message.text =
            QCoreApplication::translate("QMessageBox", "The stored preferences for %1 have been "
                                                       "discarded because of a potential compatibility "
                                                       "issue.")
                .arg(SharedConstants::productName);
        MessageReporter::current()->ask(nullptr, message);
    }
    return installed;
}

bool Startup::notifiesUpdates(QSettings &store)
{
    store.beginGroup(SettingsKeys::groupUpdate);
    const bool notify = store.value(SettingsKeys::keyNotify, true).toBool();
    store.endGroup();
    return notify;
}

void Startup::tuneAllocator()
{
#if defined(__GLIBC__)
    // With its fast bins, glibc joins a freed small block to its free
    // neighbours only at the next large request, and then walks every small
    // block freed since, long out of the cache: closing a large score spent
    // a third of its time there. Without them a block is joined at once,
    // while it is still in the cache.
    mallopt(M_MXFAST, 0);
#endif
}

bool Startup::audioForcedOffline()
{
    const QByteArray value = qgetenv("KUVO_NO_AUDIO");
    return !value.isEmpty() && value != "0";
}

void Startup::setUpSampler(NSampler::SorvanelSampler &sampler, QSettings &store)
{
    using namespace SettingsKeys;
    store.beginGroup(groupSound);
    if (!sampler.outputDeviceNames.isEmpty()) {
        int device = store.value(keySoundOut, 0).toInt();
        if (device >= sampler.outputDeviceNames.size()) {
            device = 0;
            store.setValue(keySoundOut, device);
        }
        sampler.openAudio(device, store.value(keyOutputLatency, 1).toInt());
    }
    sampler.setVolume(float(store.value(keyVolume, 30).toInt()) * 0.01f);
    sampler.reverbEnabled = store.value(keyReverb, true).toBool();
    store.endGroup();
}

void Startup::openStoredMidiInput(MRecorder::MidiRecorder &recorder, QSettings &store)
{
    if (recorder.inputPortNames().isEmpty())
        return;
    recorder.openInputPort(
        store.value(SettingsKeys::groupMIDI + QLatin1Char('/') + SettingsKeys::keyInputDevice, 0).toInt());
}

int Startup::run(int &argc, char **argv)
{
    tuneAllocator();
    std::srand(unsigned(std::time(nullptr)));
    // The program draws with the raster engine alone; loading the X11 GL
    // integration would cost the start-up several hundred milliseconds.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    QApplication::setApplicationName(SharedConstants::productName);
    QApplication::setOrganizationName(organisation);
    QApplication::setApplicationVersion(SharedConstants::version);
    QApplication::addLibraryPath(QApplication::applicationDirPath());
    FontSubstitutions::install();
    SorvanelMain::useWindowFont();
    keepSelectionColours();
    MessageReporter::setTimeSignatureQuestion(&TimeSignatureDialog::ask);
    installReaders();

    GlobalServices::appTranslator = new QTranslator;
    GlobalServices::appTranslator->load(QStringLiteral(":/tr/sorvanel_tr"));

    StartupOptions options =
        StartupOptions::scan(QApplication::arguments(), QApplication::applicationFilePath());
    if (options.language == StartupOptions::NoLanguage)
        options.language = StartupOptions::languageForPlatformId(PlatformLanguage::userDefaultUiLanguage());
    // Another process, in another folder, may be the one that opens it.
    const QString fileArgument = options.absoluteFileArgument();

    // One instance per display session of the user: a start on another
    // display must open its windows there.
    InstanceChannel channel(SharedConstants::productName + QLatin1Char('-') +
                            InstanceChannel::displaySession(QGuiApplication::platformName(),
                                                            QProcessEnvironment::systemEnvironment()));
    if (channel.isRunning()) {
        channel.sendMessage(fileArgument, 60000);
        deleteService(GlobalServices::appTranslator);
        return 0;
    }

    GlobalServices::preferencesStore =
        new QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, SharedConstants::productName);
    // The language is settled first: the splash speaks it too.
    GlobalServices::qtTranslator = new QTranslator;
    loadQtTranslation(*GlobalServices::qtTranslator);
    settleStoredPreferences(*GlobalServices::preferencesStore, options.language,
                            GlobalServices::appTranslator, GlobalServices::qtTranslator);
    auto *splash = new Splash;
    splash->show();

    GlobalServices::networkManager = new QNetworkAccessManager;
    GlobalServices::windowKeeper = new WindowKeeper;
    sharedClipboard = new SorvanelClipboard;
    GlobalServices::aboutBox = new AboutSorvanel;
    GlobalServices::sharedSampler = new NSampler::SorvanelSampler(audioForcedOffline());
    setUpSampler(*GlobalServices::sharedSampler, *GlobalServices::preferencesStore);
    // After the synthesizer, which its input callback plays through, and
    // before the preferences window, which lists its inputs.
    MRecorder::midiRecorder = new MRecorder::MidiRecorder;
    MidiInputs::install([] { return MRecorder::midiRecorder->inputPortNames(); },
                        [](int port) { MRecorder::midiRecorder->openInputPort(port); });
    openStoredMidiInput(*MRecorder::midiRecorder, *GlobalServices::preferencesStore);
    SorvanelMain::connectMidiStudios();
    GlobalServices::preferencesWindow = new PreferencesWindow;
    auto *archive = new Archive;
    archive->openScore = &SorvanelMain::openScoreInNewWindow;
    GlobalServices::archiveWindow = archive;

    InstanceMessageHandler messageHandler;
    QObject::connect(&channel, &InstanceChannel::messageReceived, &messageHandler,
                     &InstanceMessageHandler::handleInstanceMsg);
    channel.startDelivering();
    auto *fileEventFilter = new FileEventFilter;
    application.installEventFilter(fileEventFilter);
    GlobalServices::updateNotifier = new UpdateNotification;
    if (Startup::notifiesUpdates(*GlobalServices::preferencesStore))
        GlobalServices::updateNotifier->checkForUpdatesLater();

    if (!fileArgument.isEmpty())
        SorvanelMain::openWindow(fileArgument);
    else
        QCoreApplication::postEvent(&application, new QEvent(CustomEvents::OpenEmptyWindow));
    splash->hide();
    delete splash;

    const int result = application.exec();
    deleteServices(fileEventFilter);
    return result;
}

void Startup::installReaders()
{
    FileFormatReaders::install();
    InterchangeReaders::install();
}

void Startup::deleteServices(FileEventFilter *filter)
{
    deleteService(GlobalServices::aboutBox);
    deleteService(GlobalServices::archiveWindow);
    deleteService(GlobalServices::preferencesWindow);
    deleteService(GlobalServices::updateNotifier);
    deleteService(GlobalServices::windowKeeper);
    deleteService(sharedClipboard);
    // The recorder's input callback plays through the synthesizer: it goes first.
    MidiInputs::install({}, {});
    deleteService(MRecorder::midiRecorder);
    // After the windows and dialogs that play through it; deleting it
    // closes the stream.
    deleteService(GlobalServices::sharedSampler);
    delete filter;
    deleteService(GlobalServices::networkManager);
    deleteService(GlobalServices::preferencesStore);
    // A translator deleted leaves the application's list by itself.
    deleteService(GlobalServices::appTranslator);
    deleteService(GlobalServices::qtTranslator);
}
