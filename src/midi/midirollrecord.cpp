/*
 * Records incoming MIDI messages as notes on the roll and works out how each key sounds in the
 * current tuning. While recording, recordPosition adds up the time between messages, a note-on
 * stores its tick in pendingStarts, and the release turns that into an undoable note.
 * startRecording opens an undo macro that stopRecording closes, so a whole take is undone in one
 * step.
 */
#include "midi/midiroll.h"

#include <cmath>

#include "midi/midicmdaddnote.h"
#include "midi/midirecorder.h"
#include "playback/sorvanelsampler.h"
#include "score/pitch.h"
#include "score/scoreenums.h"
#include "services/globalservices.h"

namespace MidiObjects {

void MidiRoll::receiveMidiMessage(double timeStamp, const QByteArray &message)
{
    qint64 now = 0;
    if (recording) {
        if (awaitingFirstEvent) {
            // The first message's own time stamp counts from an earlier one.
            recordPosition += msToTicks(float(recordStartTime.elapsed()));
            now = recordPosition;
        } else {
            now = recordPosition + msToTicks(float(timeStamp * 1000.0));
        }
    }
    if (message.size() == 3) {
        // The low four bits hold the channel; dropping them accepts messages from any channel.
        const int status = quint8(message.at(0)) & 0xF0;
        const int key = quint8(message.at(1));
        const int value = quint8(message.at(2));
        // Data bytes above 127 are not MIDI; they index no table.
        if (key < KeyCount) {
            if (status == 0x90 && value > 0) {
                // A repeated note-on before the release keeps the first start.
                if (recording && pendingStarts[key] == -1)
                    pendingStarts[key] = now;
                heldKeys[key] = true;
                update();
            } else if (status == 0x80 || status == 0x90) {
                closePendingNote(now, key);
                update();
            } else if (status == 0xB0 && (key == 123 || key == 120)) {
                for (int k = 0; k < KeyCount; ++k)
                    closePendingNote(now, k);
                update();
            }
        }
    }
    // Messages that carry no note advance the position too, since the next time stamp counts from
    // them.
    if (recording) {
        if (awaitingFirstEvent)
            awaitingFirstEvent = false;
        else
            recordPosition += msToTicks(float(timeStamp * 1000.0));
    }
}

void MidiRoll::closePendingNote(qint64 now, int key)
{
    const qint64 started = pendingStarts[key];
    if (recording && started != -1) {
        const qint64 length = now - started;
        if (length > 2) {
            undoStack.push(new MidiCmdAddNote(this, started, length, key));
            pendingStarts[key] = -1;
        }
    }
    heldKeys[key] = false;
}

void MidiRoll::startRecording(qint64 start)
{
    // A second start would open another macro inside the first and leave it unclosed.
    if (recording)
        return;
    std::fill(pendingStarts, pendingStarts + KeyCount, qint64(-1));
    awaitingFirstEvent = true;
    // A negative start means the cursor line. Either way recording begins at the start of that
    // bar: 200000 with a bar of 192000 goes back to 192000.
    const qint64 t = start >= 0 ? start : qint64(TicksPerPixel * cursorLine->line().x1());
    const qint64 barLen = barLength();
    cursorPosition = barLen > 0 ? (t / barLen) * barLen : t;
    // Notes count from the bar start, where the head and the metronome start.
    recordPosition = cursorPosition;
    recording = true;
    recordStartTime.start();
    updateRoll();
    recordTimer.start();
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler) {
        sampler->setOwner(this);
        sampler->loadInstrument(metronomeInstrument);
        sampler->loadInstrument(instrument);
        // The metronome has to be the first track added after the clearing, because the clicks and
        // the volume use track 0.
        sampler->clearTracks();
        sampler->addTrack(metronomeInstrument, {});
        sampler->setTrackVolume(0, metronomeOn ? 1.0f : 0.0f);
    }
    updateKeyFrequencies();
    // Metronome bars count from the start of the take, not of the roll. The first is queued here,
    // so the next one due is a bar later.
    nextMetronomeBar = barLength();
    tickMetronome(0);
    undoStack.beginMacro(tr("Record"));
    emit recordingStateChanged();
}

void MidiRoll::stopRecording()
{
    if (!recording)
        return;
    undoStack.endMacro();
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler)
        sampler->stop(false);
    recordTimer.stop();
    recording = false;
    // A key still down loses its start here and gives no note.
    std::fill(pendingStarts, pendingStarts + KeyCount, qint64(-1));
    updateRoll();
    emit recordingStateChanged();
}

LevelAccidental MidiRoll::levelForKey(int key) const
{
    const int k = qBound(0, key, 127);
    const auto &map = tuning.keyMap;
    const auto direct = map.constFind(char(k));
    if (direct != map.constEnd())
        return direct.value();
    // An unmapped key borrows from the lowest mapped key of its class and shifts by whole octaves.
    // Counting 12 keys an octave, if key 60 is that key, key 72 finds it at i = 5 and moves up 72
    // / 12 - 5 = 1 octave.
    for (int i = 0; i < 11; ++i) {
        const int candidate = Pitch::keyClass(k) + Pitch::keysPerOctave * i;
        if (candidate > 127)
            break;
        const auto found = map.constFind(char(candidate));
        if (found != map.constEnd())
            return LevelAccidental(found.value().level +
                                       Pitch::stepsPerOctave * (k / Pitch::keysPerOctave - i),
                                   found.value().accidental);
    }
    return LevelAccidental(0, QUuid());
}

float MidiRoll::keyFrequency(int key) const
{
    const LevelAccidental pitch = levelForKey(key);
    // The key map gives levels of a treble staff.
    float frequency =
        TuningRecord::frequency(tuning, pitch.level, Pitch::clefOffset(NObjects::ClefTreble), instrument);
    // An accidental without an entry in accidentalValues leaves the frequency of the plain level.
    if (!pitch.accidental.isNull() && accidentalValues.contains(pitch.accidental))
        frequency *= float(Pitch::ratioOfCents(double(accidentalValues.value(pitch.accidental))));
    return frequency;
}

// Refreshed when recording starts, so the recorder follows the tuning and instrument set by then;
// the index in the list is the key.
void MidiRoll::updateKeyFrequencies()
{
    QVector<float> frequencies(KeyCount);
    for (int k = 0; k < KeyCount; ++k)
        frequencies[k] = keyFrequency(k);
    if (MRecorder::midiRecorder)
        MRecorder::midiRecorder->setKeyFrequencies(frequencies);
}

} // namespace MidiObjects
