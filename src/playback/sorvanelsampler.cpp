/*
 * Keeps the tracks, the voices and the millisecond clock from which sound is rendered. A
 * performance is set up by clearing the tracks, adding new ones, choosing a position and playing;
 * live notes skip the tracks and go straight into a voice slot. A voice ends in one of two ways:
 * its slot is freed at once, or it is marked for release and keeps the slot for now. Methods that
 * change tracks or voices hold the mutex while helpers do the work, and let it go before they emit
 * a signal or call another method that locks.
 */
#include "playback/sorvanelsampler.h"

#include <QMetaType>
#include <QMutexLocker>
#include <algorithm>

#include "playback/ownerslots.h"
#include "playback/rtaudiobackend.h"
#include "playback/wavetables.h"

namespace NSampler {

// When the output can't be opened the user is told, but the object is still set up and works on
// without a backend.
SorvanelSampler::SorvanelSampler(bool offline)
{
    if (!offline) {
        QString error;
        backend = RtAudioBackend::create(&error);
        if (!backend)
            showAudioError(tr("Audio initialization error"));
    }
    initialise();
}

SorvanelSampler::SorvanelSampler(std::unique_ptr<AudioBackend> output) : backend(std::move(output))
{
    initialise();
}

void SorvanelSampler::initialise()
{
    // Queued connections copy the status into an event, which needs its type registered under this
    // name.
    qRegisterMetaType<NSampler::SamplerState>("NSampler::SamplerState");
    random.seed(std::random_device()());
    sampleLoader = &SorvanelSampler::builtInSamples;
    // Also gives tickFrames its first value, so the clock is ready before any track exists.
    restartClock(0);
    if (backend) {
        for (const AudioBackend::Device &device : backend->devices()) {
            if (device.outputChannels < 2)
                continue;
            // Must come before the append: the size is then the index the name is about to get.
            // Devices with 1, 2 and 6 channels give entries 0 and 1, so an index into the names is
            // not one into the backend's list.
            deviceIds.insert(outputDeviceNames.size(), device.id);
            outputDeviceNames.append(device.name);
        }
    }
    (void)WaveTables::shared();
}

SorvanelSampler::~SorvanelSampler()
{
    // The output goes first, so that no callback runs into what follows.
    backend.reset();
    for (const QVector<SampleRecord *> &records : qAsConst(instrumentSamples))
        qDeleteAll(records);
}

bool SorvanelSampler::isPitchedInstrument(int instrument)
{
    // The namespace picks the free function; without it the method would call itself.
    return NSampler::isPitchedInstrument(instrument);
}

InstrumentType SorvanelSampler::instrumentForStaffInstrument(int listIndex)
{
    // The staff list has separators at 8 and 13, filled with the sine wave like any index outside
    // the table. The order must match the list and the inverse table in
    // staffInstrumentForInstrument.
    static const InstrumentType byListIndex[] = {Kanun, Ney,      Ud,       Tanbur,  Baglama, Kemence,
                                                 Keman, Piano,    SineWave, Bendir,  Darbuka, Kudum,
                                                 Tef,   SineWave, SineWave, Sawtooth};
    const int count = int(sizeof(byListIndex) / sizeof(byListIndex[0]));
    return listIndex >= 0 && listIndex < count ? byListIndex[listIndex] : SineWave;
}

int SorvanelSampler::staffInstrumentForInstrument(int instrument)
{
    // Skips the separators 8 and 13, so instrument 8 is list index 9 and instrument 12 is list
    // index 14.
    static const int listIndexByInstrument[InstrumentCount] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};
    return instrument >= 0 && instrument < InstrumentCount ? listIndexByInstrument[instrument] : 0;
}

float SorvanelSampler::transpositionCents(int instrument)
{
    return instrumentTranspositionCents(instrument);
}

void SorvanelSampler::setOwner(QObject *newOwner)
{
    takeOwner(newOwner, false);
}

void SorvanelSampler::setUsulDialogOwner(QObject *newOwner)
{
    takeOwner(newOwner, true);
}

QObject *SorvanelSampler::currentOwner() const
{
    QMutexLocker lock(&mutex);
    return owner.data();
}

// Stops playback, moves both signals over to the new owner and announces it. Null is allowed and
// leaves no follower.
void SorvanelSampler::takeOwner(QObject *newOwner, bool usulDialog)
{
    {
        QMutexLocker lock(&mutex);
        // A guarded pointer: an owner that was freed reads as null, so a new
        // object at its address is a new owner.
        if (owner.data() == newOwner)
            return;
        owner = newOwner;
        playing = false;
    }
    // Drops every receiver of the two signals, whoever connected it, so the former owner no longer
    // hears of a performance that isn't its own.
    disconnect(this, &SorvanelSampler::positionChanged, nullptr, nullptr);
    disconnect(this, &SorvanelSampler::statusChanged, nullptr, nullptr);
    // The followers live above this folder (score windows, the rhythm
    // dialog, the piano roll): they are known by their slots and connected
    // through them, queued, since the render loop reports from its thread.
    if (newOwner) {
        const QMetaMethod position = QMetaMethod::fromSignal(&SorvanelSampler::positionChanged);
        const bool follows = OwnerSlots::has(*newOwner, OwnerSlots::alignPlayCursor) &&
                             OwnerSlots::has(*newOwner, OwnerSlots::receiveSamplerStatus);
        // The full pair of slots is used only when the way of taking ownership fits the class: the
        // rhythm dialog through setUsulDialogOwner, others through setOwner. Any other case, such
        // as the dialog through setOwner, gets position changes alone.
        if (follows && (usulDialog == newOwner->inherits(OwnerSlots::usulDialogClass))) {
            OwnerSlots::connectQueued(this, position, newOwner, OwnerSlots::alignPlayCursor);
            OwnerSlots::connectQueued(this, QMetaMethod::fromSignal(&SorvanelSampler::statusChanged),
                                      newOwner, OwnerSlots::receiveSamplerStatus);
        } else {
            OwnerSlots::connectQueued(this, position, newOwner, OwnerSlots::receivePositionChange);
        }
    }
    emit ownerChanged(newOwner);
}

void SorvanelSampler::play()
{
    playing = true;
    emit statusChanged(Playing);
}

// Keeping the position leaves the sounding voices as they are; otherwise they are cut off at once
// and the tracks go back to 0.
void SorvanelSampler::stop(bool keepPosition)
{
    {
        QMutexLocker lock(&mutex);
        playing = false;
        if (!keepPosition)
            silenceVoices();
    }
    // Outside the block above because setPosition takes the same mutex, which can't be locked
    // twice by one thread.
    if (!keepPosition)
        setPosition(0);
    emit statusChanged(Stopped);
}

// Sounding voices are released rather than cut. Followers hear of the move only if some track
// still has an event at or after ms.
void SorvanelSampler::setPosition(quint32 ms)
{
    bool moved;
    {
        QMutexLocker lock(&mutex);
        releaseVoices();
        moved = seekTracks(ms);
    }
    if (moved)
        emit positionChanged(int(ms));
}

void SorvanelSampler::restartClock(quint32 ms)
{
    // With 44.1 frames per millisecond at speed 1, tickFrames starts at 44.1, one full tick; at
    // speed 2 a tick is 22.05 frames.
    clock = ms;
    // The tick of ms itself falls on the next frame rendered, and the tick
    // of every later millisecond on the first frame at or after its time,
    // so that events sound when their time comes rather than a tick late.
    tickFrames = samplesPerMs.load() / speed;
}

// Relies on events sorted by start. With starts 0, 500, 500, 900, seeking to 500 gives index 1 and
// seeking to 901 finishes the track. A note that began before ms is not taken up midway.
bool SorvanelSampler::seekTracks(quint32 ms)
{
    restartClock(ms);
    unfinishedTracks = 0;
    for (SamplerTrack &track : trackList) {
        track.finished = true;
        track.nextEvent = 0;
        const auto first = std::find_if(track.events.cbegin(), track.events.cend(),
                                        [ms](const NSNote &event) { return event.start >= ms; });
        if (first != track.events.cend()) {
            track.nextEvent = int(first - track.events.cbegin());
            track.finished = false;
            ++unfinishedTracks;
        }
    }
    return unfinishedTracks != 0;
}

void SorvanelSampler::clearTracks()
{
    QMutexLocker lock(&mutex);
    playing = false;
    silenceVoices();
    trackList.clear();
    unfinishedTracks = 0;
    // Has to be reset before restartClock, which divides by it.
    speed = 1.0f;
    restartClock(0);
}

int SorvanelSampler::addTrack(int instrument, const QVector<NSNote> &events)
{
    // The files are read before the lock is taken, so the audio thread never
    // waits for them.
    loadInstrument(instrument);
    QVector<NSNote> sorted = events;
    // Equal starts come out in the reverse of their given order.
    std::reverse(sorted.begin(), sorted.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const NSNote &a, const NSNote &b) { return a.start < b.start; });
    busy = true;
    QMutexLocker lock(&mutex);
    SamplerTrack track;
    track.instrument = instrument;
    // Taken before the append, so it is the track's own place in the list and the number callers
    // pass to addEvent and setTrackVolume.
    const int index = trackList.size();
    for (NSNote &event : sorted) {
        event.track = index;
        event.instrument = instrument;
        prepareVoice(&event, instrument);
    }
    track.events = std::move(sorted);
    trackList.append(track);
    unfinishedTracks = trackList.size();
    busy = false;
    return index;
}

// The event goes to the end without sorting, so callers add events in order of start, as
// seekTracks needs. An unknown track is ignored.
void SorvanelSampler::addEvent(int track, NSNote event)
{
    QMutexLocker lock(&mutex);
    if (track < 0 || track >= trackList.size())
        return;
    SamplerTrack &target = trackList[track];
    event.track = track;
    event.instrument = target.instrument;
    prepareVoice(&event, target.instrument);
    target.events.append(event);
}

void SorvanelSampler::setTrackVolume(int track, float volume)
{
    QMutexLocker lock(&mutex);
    if (track >= 0 && track < trackList.size())
        trackList[track].volume = volume;
}

void SorvanelSampler::setTrackPan(int track, float pan)
{
    QMutexLocker lock(&mutex);
    if (track >= 0 && track < trackList.size())
        trackList[track].pan = pan;
}

void SorvanelSampler::setVolume(float volume)
{
    QMutexLocker lock(&mutex);
    masterVolume = volume;
}

// The unique_ptr frees the note on every way out; a voice works on a copy.
void SorvanelSampler::playLiveNote(int instrument, NSNote *note)
{
    const std::unique_ptr<NSNote> owned(note);
    if (!note || !isStreamRunning())
        return;
    // An unloaded instrument loads first, without the lock, then sounds.
    loadInstrument(instrument);
    QMutexLocker lock(&mutex);
    prepareVoice(note, instrument);
    if (!note->sample)
        return;
    // Takes the lowest free slot. With all 128 in use the new note is dropped and no sounding
    // voice gives way.
    const int slot = int(std::find(voiceInUse, voiceInUse + VoiceCount, false) - voiceInUse);
    if (slot >= VoiceCount)
        return;
    voiceInUse[slot] = true;
    ++activeVoices;
    NSNote &voice = voices[slot];
    // The copy comes first, since the lines after it overwrite the playing state the note brought
    // along.
    voice = *note;
    voice.instrument = instrument;
    voice.live = true;
    voice.attackCount = 0;
    voice.releaseCount = 0;
    voice.position = 0.0;
    voice.voiceState = 0;
    voice.track = -1;
    // The length in frames: a note of 500 ms at 44.1 frames per millisecond lasts about 22050.
    voice.liveFrames = qint32(quint32(float(note->end - note->start) * samplesPerMs.load()));
}

void SorvanelSampler::releaseNote(const QUuid &id)
{
    QMutexLocker lock(&mutex);
    for (int slot = 0; slot < VoiceCount; ++slot) {
        // The slot must be in use, because freeing one leaves its old note and id in place. Only
        // the first match is released.
        if (voiceInUse[slot] && voices[slot].id == id) {
            voices[slot].voiceState = 2;
            return;
        }
    }
}

// Touches only voices marked as monitor; the others play on.
void SorvanelSampler::releaseAll()
{
    QMutexLocker lock(&mutex);
    for (int slot = 0; slot < VoiceCount; ++slot)
        if (voiceInUse[slot] && voices[slot].monitor)
            voices[slot].voiceState = 2;
}

int SorvanelSampler::activeVoiceCount() const
{
    QMutexLocker lock(&mutex);
    return int(activeVoices);
}

// Called with the mutex held. The flags and the count change together, since activeVoices must
// equal the number of slots in use.
void SorvanelSampler::silenceVoices()
{
    std::fill(voiceInUse, voiceInUse + VoiceCount, false);
    activeVoices = 0;
}

// Called with the mutex held. Slots and count stay as they are, because a released voice still
// occupies its slot until freeVoice is called.
void SorvanelSampler::releaseVoices()
{
    for (int slot = 0; slot < VoiceCount; ++slot)
        if (voiceInUse[slot])
            voices[slot].voiceState = 2;
}

} // namespace NSampler
