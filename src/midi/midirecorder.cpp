#include "midi/midirecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <RtMidi.h>
#include <cmath>

#include "kit/messagereporter.h"
#include "midi/qmidiinputevent.h"
#include "playback/jackserver.h"
#include "playback/sorvanelsampler.h"
#include "score/nsnote.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"
#include "services/globalservices.h"

namespace MRecorder {

MidiRecorder *midiRecorder = nullptr;

namespace {

const char *const clientName = "RtMidi Input Client";
const char *const portName = "RtMidi Input";
constexpr unsigned queueLimit = 100;

QString fromLibrary(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The MIDI system asked for by name, or the one this machine has:
// UNSPECIFIED when it has none.
RtMidi::Api chosenApi(bool *automatic)
{
    const QByteArray wanted = qgetenv("KUVO_MIDI_API").toLower();
    *automatic = wanted.isEmpty();
    if (wanted == "jack")
        return RtMidi::UNIX_JACK;
    if (wanted == "alsa")
        return RtMidi::LINUX_ALSA;
    if (!wanted.isEmpty())
        return RtMidi::RTMIDI_DUMMY;
    // Without a sound card there is no ALSA sequencer; JACK may still run.
    if (QFile::exists(QStringLiteral("/dev/snd/seq")))
        return RtMidi::LINUX_ALSA;
    return JackServer::running() ? RtMidi::UNIX_JACK : RtMidi::UNSPECIFIED;
}

} // namespace

MidiRecorder::MidiRecorder(QObject *parent) : QObject(parent)
{
    createInput();
}

MidiRecorder::~MidiRecorder()
{
    // Closes the port and ends the library's thread before anything it uses goes.
    input.reset();
}

void MidiRecorder::createInput()
{
    // "none" runs without MIDI input and says nothing (the program under test).
    if (qgetenv("KUVO_MIDI_API").toLower() == "none")
        return;
    bool automatic = false;
    const RtMidi::Api api = chosenApi(&automatic);
    // No MIDI system runs: the recorder lives without input, as on a
    // machine without MIDI ports, and says nothing.
    if (api == RtMidi::UNSPECIFIED)
        return;
    QString error;
    try {
        input = std::make_unique<RtMidiIn>(api, clientName, queueLimit);
        return;
    } catch (const RtMidiError &e) {
        error = fromLibrary(e.getMessage());
    }
    if (automatic && api != RtMidi::UNIX_JACK && JackServer::running()) {
        try {
            input = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, clientName, queueLimit);
            return;
        } catch (const RtMidiError &e) {
            error = fromLibrary(e.getMessage());
        }
    }
    MessageReporter::Message box;
    box.icon = QMessageBox::Warning;
    box.title = SharedConstants::productName;
    box.text = tr("The MIDI recording subsystem could not be started. %1 will not be able to record music.")
                   .arg(SharedConstants::productName);
    box.informativeText = tr("Error message: %1").arg(error);
    box.buttons = QMessageBox::Ok;
    box.buttonTexts.insert(QMessageBox::Ok, tr("Continue"));
    MessageReporter::current()->ask(nullptr, box);
}

QStringList MidiRecorder::inputPortNames()
{
    // A JACK server started after the program offers its ports now.
    if (!input && qgetenv("KUVO_MIDI_API").isEmpty() && JackServer::running()) {
        try {
            input = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, clientName, queueLimit);
        } catch (const RtMidiError &) {
        }
    }
    QStringList names;
    if (!input)
        return names;
    // Devices come and go: the count is asked again before every port.
    for (unsigned i = 0; i < input->getPortCount(); ++i) {
        try {
            names.append(fromLibrary(input->getPortName(i)));
        } catch (const RtMidiError &) {
            names.append(tr("Unavailable device"));
        }
    }
    return names;
}

void MidiRecorder::openInputPort(int port)
{
    if (!input || port < 0) {
        portOpen = false;
        showInputError();
        return;
    }
    // Without the mutex: closing joins the library's thread, which may be
    // waiting for it in the callback.
    try {
        input->closePort();
        // JACK only warns about a port beyond its list and opens nothing.
        if (unsigned(port) >= input->getPortCount())
            throw RtMidiError("no such port", RtMidiError::INVALID_PARAMETER);
        if (callbackSet) {
            input->cancelCallback();
            callbackSet = false;
        }
        input->ignoreTypes(false, false, false);
        input->openPort(unsigned(port), portName);
        input->setCallback(&MidiRecorder::inputCallback, this);
        callbackSet = true;
        portOpen = true;
    } catch (const RtMidiError &) {
        portOpen = false;
        showInputError();
    }
}

void MidiRecorder::addReceiver(QObject *window)
{
    QMutexLocker lock(&mutex);
    if (!receivers.contains(window))
        receivers.append(window);
}

void MidiRecorder::removeReceiver(QObject *window)
{
    QMutexLocker lock(&mutex);
    receivers.removeAll(window);
}

void MidiRecorder::setKeyFrequencies(const QVector<float> &frequencies)
{
    QMutexLocker lock(&mutex);
    keyFrequencies = frequencies;
}

void MidiRecorder::setInstrument(int type)
{
    QMutexLocker lock(&mutex);
    instrument = type;
}

void MidiRecorder::setMonitoring(bool on)
{
    QMutexLocker lock(&mutex);
    monitoring = on;
}

QUuid MidiRecorder::monitorVoice(int key)
{
    QMutexLocker lock(&mutex);
    return monitorVoices.value(quint8(key));
}

void MidiRecorder::showInputError()
{
    MessageReporter::Message box;
    box.icon = QMessageBox::Warning;
    box.title = SharedConstants::productName;
    box.text = tr("MIDI input cannot be accessed.");
    box.informativeText = tr("MIDI recording has been disabled. Select a different device from the MIDI pane "
                             "of the Preferences window to enable recording.");
    MessageReporter::current()->ask(nullptr, box);
}

void MidiRecorder::inputCallback(double timeStamp, std::vector<unsigned char> *message, void *recorder)
{
    if (message && recorder)
        static_cast<MidiRecorder *>(recorder)->midiInputCallback(timeStamp, *message);
}

void MidiRecorder::midiInputCallback(double timeStamp, const std::vector<unsigned char> &message)
{
    QMutexLocker lock(&mutex);
    if (message.empty())
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(message.data()), int(message.size()));
    const int status = message[0] & 0xF0;
    // Data bytes are read only when the message holds them.
    if (status == 0x90 && message.size() >= 3) {
        // Velocity 0 is a note-off, as the roll takes it.
        if (message[2] > 0)
            monitorNoteOn(message[1] & 0x7F, message[2] & 0x7F);
        else
            monitorNoteOff(message[1] & 0x7F);
    } else if (status == 0x80 && message.size() >= 2) {
        monitorNoteOff(message[1] & 0x7F);
    } else if (status == 0xB0 && message.size() >= 3 && (message[1] == 123 || message[1] == 120)) {
        for (int key = 0; key < 128; ++key)
            monitorNoteOff(key);
    }
    const QList<QObject *> windows = receivers;
    for (QObject *window : windows) {
        auto *event = new QMidiInputEvent;
        event->message = bytes;
        event->timeStamp = timeStamp;
        QCoreApplication::postEvent(window, event, 10);
    }
}

float MidiRecorder::frequencyOf(int key) const
{
    // Until a piano roll gives its tuning the keys sound equally tempered.
    if (key < keyFrequencies.size())
        return keyFrequencies.at(key);
    return Pitch::frequencyOfMidiKey(key);
}

void MidiRecorder::monitorNoteOn(int key, int velocity)
{
    NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler;
    if (!monitoring || !sampler)
        return;
    if (monitorVoices.contains(quint8(key)))
        monitorNoteOff(key);
    auto *note = new NSampler::NSNote;
    note->monitor = true;
    note->frequency = frequencyOf(key);
    note->loudness = float(velocity) * (1.0f / 127.0f);
    note->percussion = !NSampler::SorvanelSampler::isPitchedInstrument(instrument);
    note->stroke = Pitch::isBlackKey(key) ? 2 : 0;
    monitorVoices.insert(quint8(key), note->id);
    sampler->playLiveNote(instrument, note);
}

void MidiRecorder::monitorNoteOff(int key)
{
    const auto found = monitorVoices.find(quint8(key));
    if (found == monitorVoices.end())
        return;
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler)
        sampler->releaseNote(found.value());
    monitorVoices.erase(found);
}

} // namespace MRecorder
