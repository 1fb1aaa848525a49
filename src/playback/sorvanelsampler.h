#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <random>

#include "playback/audiobackend.h"
#include "playback/reverbnetwork.h"
#include "playback/samplerecord.h"
#include "playback/samplertrack.h"
#include "score/nsnote.h"
#include "score/samplertypes.h"

class QEvent;

namespace NSampler {

// The program's synthesizer and player: tracks of note events on a
// millisecond clock, up to 128 sounding voices mixed with reverb and a peak
// limiter into a stereo stream, and live notes outside any track. One is
// shared by every window; the audio export makes a private one without an
// output and pulls frames from it with render.
//
// The mutex guards tracks, voices, the clock's changes, the master volume,
// the owner and the loaded samples. Signals are emitted with it free, since
// their receivers call back.
class SorvanelSampler : public QObject
{
    Q_OBJECT

public:
    static constexpr int VoiceCount = 128;
    // The records of one instrument, read on its first use (files may be
    // read here: it runs without the synthesizer's lock).
    using SampleLoader = std::function<QVector<SampleRecord>(int instrument)>;

    // Offline: no audio output (the audio export, or a machine without sound).
    explicit SorvanelSampler(bool offline);
    // With the given output, or none.
    explicit SorvanelSampler(std::unique_ptr<AudioBackend> output);
    ~SorvanelSampler() override;

    // False exactly for the drums (8 to 11).
    static bool isPitchedInstrument(int instrument);
    // A separator or an index outside the list gives the sine wave.
    static InstrumentType instrumentForStaffInstrument(int listIndex);
    // An unknown instrument gives list index 0.
    static int staffInstrumentForInstrument(int instrument);
    // Ud, tanbur and baglama sound an octave below their notation.
    static float transpositionCents(int instrument);

    // Whoever plays last owns the synthesizer and follows its position.
    void setOwner(QObject *newOwner);
    void setUsulDialogOwner(QObject *newOwner);
    QObject *currentOwner() const;

    void play();
    void stop(bool keepPosition);
    void setPosition(quint32 ms);
    void clearTracks();
    int addTrack(int instrument, const QVector<NSNote> &events);
    void addEvent(int track, NSNote event);
    void setTrackVolume(int track, float volume);
    void setTrackPan(int track, float pan);
    void setVolume(float volume);
    // Read without the lock: the GUI thread, which alone adds and removes
    // tracks, reads only their number.
    const QVector<SamplerTrack> &tracks() const { return trackList; }
    bool isPlaying() const { return playing.load(); }
    quint32 position() const { return clock.load(); }

    // Sounds note outside any track and takes it over; without a running
    // stream it is dropped.
    void playLiveNote(int instrument, NSNote *note);
    void releaseNote(const QUuid &id);
    void releaseAll();

    // Fills frames interleaved stereo frames.
    void render(float *out, unsigned frames);
    // The same, but the frame that ends the performance is the last one
    // rendered; returns how many were. What the offline render pulls: the
    // frames are those that one frame per call would give.
    unsigned renderToEnd(float *out, unsigned frames);

    // (Re)opens the output on a device of outputDeviceNames; a negative index
    // silences it.
    void openAudio(int deviceIndex, int latencyIndex);
    bool hasAudio() const { return backend != nullptr; }
    bool isStreamRunning() const;
    static void showAudioError(const QString &details);
    static unsigned bufferFramesForLatency(int latencyIndex);
    // The latency the preferences show for a latency index.
    static int latencyMs(int latencyIndex);

    void loadInstrument(int instrument);
    void setSampleLoader(SampleLoader loader);
    // The choice among equally near samples draws from a generator of our own.
    void setRandomSeed(quint32 seed);
    SampleRecord *findSample(int instrument, float frequency);
    SampleRecord *findStrokeSample(int instrument, int stroke);
    void prepareVoice(NSNote *event, int instrument);
    // The instrument's records from the sample folder (silence for the
    // files that are not there).
    static QVector<SampleRecord> builtInSamples(int instrument);

    int activeVoiceCount() const;
    float framesPerMs() const { return samplesPerMs.load(); }
    float deviceRateRatio() const { return rateRatio.load(); }

    QStringList outputDeviceNames;
    std::atomic<bool> reverbEnabled{true};

signals:
    void ownerChanged(QObject *owner);
    void positionChanged(int ms);
    void statusChanged(NSampler::SamplerState status);

protected:
    bool event(QEvent *e) override;

private:
    static void renderToDevice(float *out, unsigned frames, void *sampler);
    void initialise();
    void takeOwner(QObject *newOwner, bool usulDialog);
    void postPositionEvent();
    unsigned renderFrames(float *out, unsigned frames, bool stopAtEnd);
    // Under the lock: the parts of one output frame (inline, defined with
    // the render loop).
    inline void advanceClock(float ticksPerMs, bool &finished);
    inline void startEvent(int track, const NSNote &event);
    inline void mixVoices(float ratio, float &left, float &right);
    inline void limit(float &left, float &right);
    void freeVoice(int slot)
    {
        voiceInUse[slot] = false;
        --activeVoices;
    }
    void silenceVoices();
    void releaseVoices();
    // Under the lock: rewinds the tracks to the clock; true when one still has events.
    bool seekTracks(quint32 ms);
    // Under the lock: the clock at ms, its tick due on the next frame.
    void restartClock(quint32 ms);

    std::unique_ptr<AudioBackend> backend;
    QVector<SamplerTrack> trackList;
    mutable QMutex mutex;
    QMap<int, unsigned> deviceIds;
    std::atomic<float> samplesPerMs{44.1f};
    float tickFrames = 0.0f;
    float speed = 1.0f;
    std::atomic<float> rateRatio{1.0f};
    std::atomic<quint32> clock{0};
    qint32 unfinishedTracks = 0;
    quint32 activeVoices = 0;
    NSNote voices[VoiceCount];
    bool voiceInUse[VoiceCount] = {};
    std::atomic<bool> playing{false};
    std::atomic<bool> busy{false};
    float masterVolume = 1.0f;
    QPointer<QObject> owner;
    QMap<int, QVector<SampleRecord *>> instrumentSamples;
    SampleLoader sampleLoader;
    std::minstd_rand random;

    ReverbNetwork reverb;
    float limiterGain = 1.0f;
    float limiterStep = 0.0f;
};

} // namespace NSampler
