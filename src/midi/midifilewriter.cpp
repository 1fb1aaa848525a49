/*
 * Turns the notes of all tracks into MIDI bytes in one pass over time. Notes are first queued per
 * track by start tick, with key, bend and velocity worked out. The sweep then visits the ticks in
 * order, and a note that starts with its end still ahead goes back into the queue as its own
 * note-off. Channels are picked during the sweep from tables of what is sounding, except in
 * SingleChannel mode, where they are fixed beforehand. Deltas count from the last message of the
 * same chunk, so messages must be appended in time order; chunk lengths are filled in last.
 */
#include "midi/midifilewriter.h"

#include <QList>
#include <QMultiMap>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "score/pitch.h"

namespace {

constexpr int channelCount = 16;
constexpr int bendCentre = 8192;
constexpr int bendMax = 16383;
constexpr int percussionKey = 64;
constexpr quint16 ticksPerQuarter = 1000;

enum EventKind { NoteOn = 0, NoteOff = 1 };

// Serves first as a note-on and then, with kind changed, as the note-off of the same note. The
// channel stays -1 until chooseChannel() picks one, except in SingleChannel mode.
struct MidiFileEvent
{
    int kind = NoteOn;
    int channel = -1;
    quint8 key = 0;
    quint8 velocity = 0;
    int bend = bendCentre;
    quint32 end = 0;
};

// keys holds one entry per sounding note, so a key played twice appears twice; bend counts only
// while busy is true.
struct ChannelState
{
    bool busy = false;
    int bend = 0;
    QList<int> keys;
};

using ChannelTable = std::array<ChannelState, channelCount>;

// A small linear congruential generator: a channel for a note when every
// channel is busy with another bend, the same for the same seed.
class ChannelDice
{
public:
    explicit ChannelDice(quint32 seed) : state(seed) {}
    int roll()
    {
        // Unsigned arithmetic wraps modulo 2^32, as the generator needs. The low bits of such a
        // state repeat quickly, so the channel is taken from the upper half.
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % channelCount);
    }

private:
    quint32 state;
};

void appendBigEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

void appendMessage(QByteArray &bytes, quint32 delta, std::initializer_list<int> message)
{
    bytes.append(encodeVariableLength(delta));
    for (int byte : message)
        bytes.append(char(byte));
}

// The key whose frequency is nearest in Hz; the lower one on a tie.
int nearestKey(const QMap<int, float> &keys, float frequency)
{
    // Stays 0 for an empty map; bendFor() then gets a key frequency of 0 and leaves the bend
    // centred.
    int best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const float distance = std::fabs(frequency - it.value());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = it.key();
        }
    }
    return best;
}

quint8 velocityOf(float loudness)
{
    if (loudness > 1.0f)
        return 127;
    if (loudness < 0.0f)
        return 0;
    return quint8(std::lround(loudness * 127.0f));
}

// Builds a single file, as run() uses up the queues. The caller's maps and tracks are held by
// reference and must outlive the object.
class MidiFileBuild
{
public:
    MidiFileBuild(const QMap<int, float> &keys, const QVector<SamplerTrack> &tracks,
                  const QMap<int, float> &tempoMap, int mode, float bendRange, quint32 seed)
        : keys(keys), tracks(tracks), tempoMap(tempoMap),
          mode(mode >= SingleChannel && mode <= CombinedMultiChannel ? mode : SharedMultiChannel), dice(seed),
          // A range of 0 (or less) cannot carry a bend: such notes stay unbent.
          bendPerCent(bendRange > 0 ? 8191.0 / double(bendRange) : 0.0)
    {
    }

    QByteArray run()
    {
        int outputCount = tracks.size();
        if (mode == SharedMultiChannel)
            outputCount = channelCount;
        else if (mode == CombinedMultiChannel)
            outputCount = 1;
        // The explicit size keeps the four zero bytes, which a plain C string would drop; they are
        // overwritten with the chunk's length at the end.
        output = QVector<QByteArray>(outputCount, QByteArray("MTrk\0\0\0\0", 8));
        lastTick = QVector<quint32>(outputCount, 0);
        trackTables = QVector<ChannelTable>(mode == IsolatedMultiChannel ? tracks.size() : 0);
        prepareNotes();
        sweep();

        QByteArray file("MThd");
        appendBigEndian(file, 6, 4);
        // The header's format word: 2 for independent chunks, 0 for a single chunk, 1 for chunks
        // played together.
        appendBigEndian(file, mode == IsolatedMultiChannel ? 2 : (mode == CombinedMultiChannel ? 0 : 1), 2);
        appendBigEndian(file, quint32(outputCount), 2);
        appendBigEndian(file, ticksPerQuarter, 2);
        for (QByteArray &chunk : output) {
            appendMessage(chunk, 0, {0xFF, 0x2F, 0x00});
            const quint32 length = quint32(chunk.size() - 8);
            for (int i = 0; i < 4; ++i)
                chunk[4 + i] = char((length >> (24 - 8 * i)) & 0xFF);
            file.append(chunk);
        }
        return file;
    }

private:
    const QMap<int, float> &keys;
    const QVector<SamplerTrack> &tracks;
    const QMap<int, float> &tempoMap;
    const int mode;
    ChannelDice dice;
    const double bendPerCent;
    QVector<QByteArray> output;
    QVector<quint32> lastTick;
    ChannelTable fileTable;
    QVector<ChannelTable> trackTables;
    QVector<QMultiMap<quint32, MidiFileEvent>> pending;
    quint32 latestEnd = 0;

    void prepareNotes()
    {
        pending.resize(tracks.size());
        // Three staves with instruments A, A and B get channels 0, 0 and 1; after 15 the count
        // returns to 0.
        int channel = 0;
        for (int j = 0; j < tracks.size(); ++j) {
            // Adjacent staves of one instrument share a channel in mode 0.
            if (j > 0 && tracks.at(j).instrument != tracks.at(j - 1).instrument)
                channel = (channel + 1) % channelCount;
            for (const NSampler::NSNote &note : tracks.at(j).events) {
                MidiFileEvent event;
                if (note.percussion) {
                    // A stroke shifts the key from percussionKey, and a result outside 0 to 127
                    // falls back to it: stroke 70 would give 134, so 64 is used.
                    const int key = percussionKey + note.stroke;
                    event.key = quint8(key >= 0 && key <= 127 ? key : percussionKey);
                } else {
                    event.key = quint8(nearestKey(keys, note.frequency));
                    event.bend = bendFor(note.frequency, keys.value(event.key));
                }
                event.velocity = velocityOf(note.loudness);
                event.channel = mode == SingleChannel ? channel : -1;
                event.end = note.end;
                pending[j].insert(note.start, event);
                latestEnd = std::max(latestEnd, note.end);
            }
        }
    }

    int bendFor(float frequency, float keyFrequency) const
    {
        if (bendPerCent <= 0 || keyFrequency <= 0)
            return bendCentre;
        const float ratio = frequency / keyFrequency;
        // With a range of 200 cents, a note 50 cents above its key gives 50 * 40.955 = 2047.75,
        // rounded to 2048, so the bend is 10240. The value stays a double until it is clamped, so
        // a large one cannot overflow the int.
        const double bend = double(bendCentre) + std::round(Pitch::centsOfRatio(double(ratio)) * bendPerCent);
        // Beyond the stated range a bend cannot be sent: it goes as far as it can.
        return int(std::clamp(bend, 0.0, double(bendMax)));
    }

    // Only the ticks at which something happens are visited, in order.
    void sweep()
    {
        auto nextTick = [this](quint32 from, quint32 &tick) {
            bool found = false;
            auto tempo = tempoMap.lowerBound(int(from));
            // Tempo changes after the last note's end are ignored, so they don't lengthen the
            // file.
            if (tempo != tempoMap.cend() && quint32(tempo.key()) <= latestEnd) {
                tick = quint32(tempo.key());
                found = true;
            }
            for (const auto &events : qAsConst(pending)) {
                if (!events.isEmpty() && (!found || events.firstKey() < tick)) {
                    tick = events.firstKey();
                    found = true;
                }
            }
            return found;
        };
        quint32 tick = 0;
        quint32 from = 0;
        while (nextTick(from, tick)) {
            writeTempo(tick);
            QVector<QList<MidiFileEvent>> snapshots(pending.size());
            for (int j = 0; j < pending.size(); ++j) {
                snapshots[j] = pending.at(j).values(tick);
                // Removed before anything is written: noteOn() inserts note-offs into this same
                // queue, and an event left here would make nextTick() return the same tick again.
                pending[j].remove(tick);
            }
            // Every note that ends here is released before any note starts:
            // a note-on followed by a note-off of its key on its channel at
            // one tick would end the new note at once in a receiver, and
            // the released channels can serve the new notes.
            for (int j = 0; j < snapshots.size(); ++j)
                for (const MidiFileEvent &event : qAsConst(snapshots.at(j)))
                    if (event.kind == NoteOff)
                        noteOff(j, tick, event);
            for (int j = 0; j < snapshots.size(); ++j)
                for (const MidiFileEvent &event : qAsConst(snapshots.at(j)))
                    if (event.kind == NoteOn)
                        noteOn(j, tick, event);
            // Adding 1 would wrap to 0 and start the tempo search over.
            if (tick == std::numeric_limits<quint32>::max())
                break;
            from = tick + 1;
        }
    }

    void writeTempo(quint32 tick)
    {
        auto it = tempoMap.constFind(int(tick));
        if (output.isEmpty() || it == tempoMap.cend() || it.value() <= 0)
            return;
        // Microseconds per quarter, sent as three bytes: 120 quarters a minute gives 500000, or 07
        // A1 20.
        const quint32 micros = quint32(60000000.0f / it.value());
        appendMessage(
            output[0], tick - lastTick[0],
            {0xFF, 0x51, 0x03, int((micros >> 16) & 0xFF), int((micros >> 8) & 0xFF), int(micros & 0xFF)});
        lastTick[0] = tick;
    }

    // Staves that share the 16 channels must share one table, or two of them could claim a channel
    // with different bends. SingleChannel gets none, because its channels are fixed and nothing is
    // tracked.
    ChannelTable *tableFor(int track)
    {
        if (mode == SharedMultiChannel || mode == CombinedMultiChannel)
            return &fileTable;
        if (mode == IsolatedMultiChannel)
            return &trackTables[track];
        return nullptr;
    }

    int outputFor(int track, int channel) const
    {
        if (mode == SharedMultiChannel)
            return channel;
        if (mode == CombinedMultiChannel)
            return 0;
        return track;
    }

    // A note that ends frees one sounding of its key: another note of the
    // same key may still sound on the channel.
    void release(int track, const MidiFileEvent &event)
    {
        ChannelTable *table = tableFor(track);
        if (!table)
            return;
        ChannelState &state = (*table)[event.channel];
        state.keys.removeOne(event.key);
        if (state.keys.isEmpty())
            state.busy = false;
    }

    void noteOff(int track, quint32 tick, const MidiFileEvent &event)
    {
        release(track, event);
        const int o = outputFor(track, event.channel);
        appendMessage(output[o], tick - lastTick[o], {0x80 + event.channel, event.key, event.velocity});
        lastTick[o] = tick;
    }

    int chooseChannel(int track, const MidiFileEvent &event)
    {
        ChannelTable *table = tableFor(track);
        if (!table)
            return event.channel;
        auto fits = [&](int c) { return !(*table)[c].busy || (*table)[c].bend == event.bend; };
        // A channel where the note's key already sounds would end both notes
        // at the first note-off in a receiver: another that fits is taken.
        int chosen = -1;
        // If key 60 sounds unbent on channel 0 and the rest are idle, an unbent key 64 joins it
        // there, while a second unbent 60 goes to channel 1. The next loop accepts a doubled key
        // when no other channel fits.
        for (int c = 0; c < channelCount && chosen < 0; ++c)
            if (fits(c) && !(*table)[c].keys.contains(event.key))
                chosen = c;
        for (int c = 0; c < channelCount && chosen < 0; ++c)
            if (fits(c))
                chosen = c;
        // Every channel sounds another bend: one is retuned.
        if (chosen < 0)
            chosen = dice.roll();
        ChannelState &state = (*table)[chosen];
        state.busy = true;
        // On a retuned channel this also bends the notes still sounding there. Their keys stay
        // listed, so the channel is freed when the last of them ends.
        state.bend = event.bend;
        state.keys.append(event.key);
        return chosen;
    }

    void noteOn(int track, quint32 tick, MidiFileEvent event)
    {
        event.channel = chooseChannel(track, event);
        const int o = outputFor(track, event.channel);
        QByteArray &bytes = output[o];
        // The bend precedes the note-on so that the note starts at its pitch. It is sent as two
        // 7-bit halves, low one first: 10240 becomes 00 50.
        appendMessage(bytes, tick - lastTick[o],
                      {0xE0 + event.channel, event.bend & 0x7F, (event.bend >> 7) & 0x7F});
        appendMessage(bytes, 0, {0x90 + event.channel, event.key, event.velocity});
        lastTick[o] = tick;
        event.kind = NoteOff;
        // A note of zero length is released at once, so its channel is free again for the other
        // notes starting at this tick.
        if (event.end == tick)
            noteOff(track, tick, event);
        else
            pending[track].insert(event.end, event);
    }
};

} // namespace

QMap<int, float> buildMidiKeyFrequencies()
{
    QMap<int, float> keys;
    for (int key = 0; key < 128; ++key)
        keys.insert(key, Pitch::frequencyOfMidiKey(key));
    return keys;
}

QByteArray encodeVariableLength(quint32 value)
{
    // Four bytes are the format's limit: a longer delta is held there
    // rather than written as bytes no reader can take.
    value = std::min(value, 0x0FFFFFFFu);
    QByteArray bytes;
    // Seven bits go into each byte, highest group first, and the top bit marks that more bytes
    // follow: 1000 is 7 * 128 + 104 and becomes 87 68. Leading groups that would be zero are left
    // out.
    if (value > (1u << 21) - 1)
        bytes.append(char(0x80 | ((value >> 21) & 0x7F)));
    if (value > (1u << 14) - 1)
        bytes.append(char(0x80 | ((value >> 14) & 0x7F)));
    if (value >= 128)
        bytes.append(char(0x80 | ((value >> 7) & 0x7F)));
    bytes.append(char(value & 0x7F));
    return bytes;
}

QByteArray writeMidiFile(const QMap<int, float> &keyFrequencies, const QVector<SamplerTrack> &tracks,
                         const QMap<int, float> &tempoMap, int mode, float bendRange, quint32 seed)
{
    return MidiFileBuild(keyFrequencies, tracks, tempoMap, mode, bendRange, seed).run();
}
