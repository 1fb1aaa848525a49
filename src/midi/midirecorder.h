#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QUuid>
#include <QVector>
#include <memory>
#include <vector>

class RtMidiIn;

namespace MRecorder {

// The one owner of the MIDI input device. Every message arrives on the MIDI
// library's thread; the recorder sounds the played keys through the shared
// synthesizer at the frequencies the piano roll gave it and posts the
// message to every registered MIDI studio window.
//
// Lock order: the recorder's mutex, then the synthesizer's, never the
// reverse. Ports are closed and opened without the mutex: closing waits for
// the library's thread, which may be waiting for the mutex in the callback.
class MidiRecorder : public QObject
{
    Q_OBJECT

public:
    // The MIDI system comes from "KUVO_MIDI_API" ("alsa", "jack", or "none"
    // for no input) when set; otherwise ALSA's sequencer, or JACK where the
    // sequencer is missing and a JACK server runs, or none.
    explicit MidiRecorder(QObject *parent = nullptr);
    ~MidiRecorder() override;

    QStringList inputPortNames();
    void openInputPort(int port);
    bool inputOpen() const { return portOpen; }
    bool hasInput() const { return input != nullptr; }

    void addReceiver(QObject *window);
    void removeReceiver(QObject *window);
    void setKeyFrequencies(const QVector<float> &frequencies);
    void setInstrument(int instrument);
    void setMonitoring(bool on);
    // The id of the voice that sounds for key; null when none.
    QUuid monitorVoice(int key);

    static void showInputError();

    // One message as the library delivers it (also called by the tests).
    void midiInputCallback(double timeStamp, const std::vector<unsigned char> &message);

private:
    static void inputCallback(double timeStamp, std::vector<unsigned char> *message, void *recorder);
    void createInput();
    // Under the mutex.
    void monitorNoteOn(int key, int velocity);
    void monitorNoteOff(int key);
    float frequencyOf(int key) const;

    bool portOpen = false;
    bool callbackSet = false;
    QMutex mutex;
    std::unique_ptr<RtMidiIn> input;
    QList<QObject *> receivers;
    QVector<float> keyFrequencies;
    int instrument = 7;
    QMap<quint8, QUuid> monitorVoices;
    bool monitoring = true;
};

// The recorder of the program, made at start-up after the synthesizer and
// deleted before it; null until then and in most tests.
extern MidiRecorder *midiRecorder;

} // namespace MRecorder
