#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <RtMidi.h>
#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "midi/midirecorder.h"
#include "midi/qmidiinputevent.h"
#include "playback/jackserver.h"
#include "playback/samplerfixture.h"
#include "services/globalservices.h"

using MRecorder::MidiRecorder;
using MRecorder::QMidiInputEvent;

namespace {

// Stands in for a MIDI studio window: keeps what the recorder posts.
class Receiver : public QObject
{
public:
    QList<QByteArray> messages;
    QList<double> stamps;

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::Type(QMidiInputEvent::EventType))
            return QObject::event(e);
        auto *input = static_cast<QMidiInputEvent *>(e);
        messages.append(input->message);
        stamps.append(input->timeStamp);
        return true;
    }
};

std::vector<unsigned char> bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> out;
    for (int v : values)
        out.push_back(static_cast<unsigned char>(v));
    return out;
}

// Renders until no voice sounds; false when one still does after a second.
bool voicesFadeOut(SamplerFixture::Live &live)
{
    for (int i = 0; i < 50 && live.sampler->activeVoiceCount() > 0; ++i)
        live.output->pull(1024);
    return live.sampler->activeVoiceCount() == 0;
}

bool jackRunning()
{
    QProcess probe;
    probe.start(QStringLiteral("jack_lsp"), QStringList());
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

} // namespace

class TestMidiRecorder : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // No machine sound system is probed here: the input is always JACK's.
        qputenv("KUVO_MIDI_API", "jack");
        qputenv("JACK_NO_START_SERVER", "1");
    }

    // The callback as the library's thread runs it: velocity 0 releases,
    // short messages read no missing byte, a key sounds before any roll gave
    // frequencies, and every message is posted.
    void callbackMonitoring()
    {
        SamplerFixture::Live live = SamplerFixture::live();
        GlobalServices::sharedSampler = live.sampler.get();
        MidiRecorder recorder;
        recorder.setInstrument(NSampler::SineWave);
        Receiver window;
        recorder.addReceiver(&window);
        recorder.addReceiver(&window);

        recorder.midiInputCallback(0, bytes({0x90, 60, 100})); // no key table yet
        QVERIFY(!recorder.monitorVoice(60).isNull());
        QCOMPARE(live.sampler->activeVoiceCount(), 1);
        recorder.midiInputCallback(0, bytes({0x90, 60, 0}));
        QVERIFY(recorder.monitorVoice(60).isNull());
        QVERIFY(voicesFadeOut(live));

        recorder.midiInputCallback(0, bytes({0x90}));
        recorder.midiInputCallback(0, bytes({0x80}));
        recorder.midiInputCallback(0, bytes({0xB0, 123}));
        recorder.midiInputCallback(0, {});
        recorder.setKeyFrequencies(QVector<float>(128, 220.0f));
        recorder.midiInputCallback(0, bytes({0x90, 64, 90}));
        recorder.midiInputCallback(0, bytes({0x90, 67, 90}));
        recorder.midiInputCallback(0, bytes({0xB0, 7, 100})); // volume releases nothing
        QCOMPARE(live.sampler->activeVoiceCount(), 2);
        recorder.midiInputCallback(0, bytes({0xB0, 123, 0}));
        QVERIFY(recorder.monitorVoice(64).isNull());
        QVERIFY(recorder.monitorVoice(67).isNull());
        QVERIFY(voicesFadeOut(live));

        recorder.setMonitoring(false);
        recorder.midiInputCallback(0, bytes({0x90, 64, 90}));
        QCOMPARE(live.sampler->activeVoiceCount(), 0);
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.messages.size(), 10); // all but the empty one, once each
        recorder.removeReceiver(&window);
        recorder.midiInputCallback(0, bytes({0x90, 64, 90}));
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.messages.size(), 10);
        GlobalServices::sharedSampler = nullptr;
    }

    // A keyboard on a virtual JACK port: listed among the inputs, its notes
    // arrive in order with their time stamps, and the synthesizer sounds the
    // note and releases the same voice.
    void throughJack()
    {
        KUVO_REQUIRE_SETUP(jackRunning(), "No JACK server is running (test.sh starts one).");
        SamplerFixture::Live live = SamplerFixture::live();
        GlobalServices::sharedSampler = live.sampler.get();
        RtMidiOut keyboard(RtMidi::UNIX_JACK, "Kuvo Test Source");
        keyboard.openVirtualPort("Keyboard");
        MidiRecorder recorder;
        QVERIFY(recorder.hasInput());
        const QStringList names = recorder.inputPortNames();
        int port = -1;
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).contains(QStringLiteral("Kuvo Test Source")))
                port = i;
        QVERIFY2(port >= 0, qPrintable(names.join(QStringLiteral(", "))));
        recorder.setInstrument(NSampler::SineWave);
        recorder.setKeyFrequencies(QVector<float>(128, 330.0f));
        Receiver window;
        recorder.addReceiver(&window);
        RecordingReporter::instance()->messages.clear();
        recorder.openInputPort(port);
        QVERIFY(recorder.inputOpen());
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

        const std::vector<unsigned char> noteOn = bytes({0x90, 60, 100});
        keyboard.sendMessage(&noteOn);
        QTRY_VERIFY(!recorder.monitorVoice(60).isNull());
        QCOMPARE(live.sampler->activeVoiceCount(), 1);
        QElapsedTimer held;
        held.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const double heldFor = double(held.nsecsElapsed()) * 1e-9;
        const std::vector<unsigned char> noteOff = bytes({0x80, 60, 0});
        keyboard.sendMessage(&noteOff);
        QTRY_COMPARE(window.messages.size(), 2);
        QCOMPARE(window.messages.at(0), QByteArray("\x90\x3c\x64", 3));
        QCOMPARE(window.messages.at(1), QByteArray("\x80\x3c\x00", 3));
        // The library stamps by the JACK period (1024 frames, 23 ms), which
        // runs late on a loaded machine.
        QVERIFY2(qAbs(window.stamps.at(1) - heldFor) < 0.1,
                 qPrintable(QStringLiteral("%1 for %2").arg(window.stamps.at(1)).arg(heldFor)));
        QVERIFY(recorder.monitorVoice(60).isNull());
        QVERIFY(voicesFadeOut(live));

        // Reopening while messages flow neither blocks nor loses the port.
        const std::vector<unsigned char> another = bytes({0x90, 62, 100});
        keyboard.sendMessage(&another);
        recorder.openInputPort(port);
        QVERIFY(recorder.inputOpen());
        recorder.openInputPort(names.size() + 5);
        QVERIFY(!recorder.inputOpen());
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        QCOMPARE(RecordingReporter::instance()->messages.first().text,
                 QStringLiteral("MIDI input cannot be accessed."));
        recorder.removeReceiver(&window);
        GlobalServices::sharedSampler = nullptr;
    }

    // Whether a JACK server runs is read from its socket: the running one
    // is found, a name no server uses is not, nor a socket file no server
    // listens on (one a killed server left).
    void jackServerIsFoundByItsSocket()
    {
        KUVO_REQUIRE_SETUP(jackRunning(), "No JACK server is running (test.sh starts one).");
        const QByteArray running = qgetenv("JACK_DEFAULT_SERVER");
        QVERIFY(JackServer::running());
        const QByteArray stale = "kuvo-stale-" + QByteArray::number(QCoreApplication::applicationPid());
        const QByteArray path = "/dev/shm/jack_" + stale + '_' + QByteArray::number(uint(::getuid())) + "_0";
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
        qputenv("JACK_DEFAULT_SERVER", stale);
        const bool foundStale = JackServer::running();
        ::close(fd);
        ::unlink(path.constData());
        qputenv("JACK_DEFAULT_SERVER", stale + "-none");
        const bool foundNone = JackServer::running();
        qputenv("JACK_DEFAULT_SERVER", running);
        QVERIFY(!foundStale);
        QVERIFY(!foundNone);
    }

    // Left to choose, without a sequencer and without a JACK server the
    // recorder makes no input and says nothing (the JACK client it would
    // make prints that no server runs).
    void noMidiSystemMeansNoInputAndNoWord()
    {
        if (QFile::exists(QStringLiteral("/dev/snd/seq")))
            QSKIP("This machine has ALSA's sequencer.");
        RecordingReporter::instance()->clear();
        const QByteArray running = qgetenv("JACK_DEFAULT_SERVER");
        qunsetenv("KUVO_MIDI_API");
        qputenv("JACK_DEFAULT_SERVER", "kuvo-no-server");
        {
            MidiRecorder recorder;
            QVERIFY(!recorder.hasInput());
            QVERIFY(recorder.inputPortNames().isEmpty());
        }
        qputenv("JACK_DEFAULT_SERVER", running);
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        // With the server back, the ports are offered.
        if (jackRunning()) {
            MidiRecorder recorder;
            QVERIFY(recorder.hasInput());
        }
    }

    // Notes stream in on the MIDI thread while the GUI thread changes every
    // setting, the receivers and the port: nothing blocks, nothing is lost
    // after the last reopening. Run under ThreadSanitizer by
    // scripts/tsan-recorder.sh.
    void settingsWhilePlaying()
    {
        KUVO_REQUIRE_SETUP(jackRunning(), "No JACK server is running (test.sh starts one).");
        SamplerFixture::Live live = SamplerFixture::live();
        GlobalServices::sharedSampler = live.sampler.get();
        RtMidiOut keyboard(RtMidi::UNIX_JACK, "Kuvo Busy Source");
        keyboard.openVirtualPort("Keyboard");
        MidiRecorder recorder;
        const int port =
            recorder.inputPortNames().indexOf(QRegularExpression(QStringLiteral(".*Kuvo Busy.*")));
        QVERIFY(port >= 0);
        recorder.openInputPort(port);
        QVERIFY(recorder.inputOpen());
        std::atomic<bool> playing{true};
        std::thread player([&keyboard, &playing] {
            for (int i = 0; playing.load(); ++i) {
                const std::vector<unsigned char> on = bytes({0x90, 40 + i % 40, 100});
                const std::vector<unsigned char> off = bytes({0x80, 40 + i % 40, 0});
                keyboard.sendMessage(&on);
                keyboard.sendMessage(&off);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        Receiver window;
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; clock.elapsed() < 1500; ++round) {
            recorder.setKeyFrequencies(QVector<float>(round % 2 ? 128 : 0, 200.0f + float(round)));
            recorder.setInstrument(round % 2 ? NSampler::SineWave : NSampler::Sawtooth);
            recorder.setMonitoring(round % 3 != 0);
            recorder.addReceiver(&window);
            live.output->pull(256);
            if (round % 50 == 0)
                recorder.openInputPort(port);
            recorder.removeReceiver(&window);
            QCoreApplication::processEvents();
        }
        recorder.addReceiver(&window);
        recorder.openInputPort(port);
        QVERIFY(recorder.inputOpen());
        window.messages.clear();
        QTRY_VERIFY(window.messages.size() > 10);
        playing = false;
        player.join();
        recorder.removeReceiver(&window);
        GlobalServices::sharedSampler = nullptr;
    }
};

KUVO_TEST_MAIN(TestMidiRecorder)
#include "tst_midirecorder.moc"
