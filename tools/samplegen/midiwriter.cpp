/*
 * Writes planned notes as a single-track MIDI file in which they sound one after another. file
 * takes the onsets from startTimes, collects events at absolute times, sorts them and then stores
 * the differences. Channel and program are read from the first note only, so all notes in a list
 * must share them.
 */
#include "midiwriter.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

// Silence between notes, so that one note's release never reaches the next.
const int gapMs = 1000;
// Leaves room for the first pitch bend, which is sent 20 ms ahead of its note, at 180.
const int leadMs = 200;

struct Event
{
    // Milliseconds from the start, which are also ticks: 500 ticks to a quarter of 500000 µs.
    int time;
    QByteArray bytes;
};

void appendVariable(QByteArray &out, quint32 value)
{
    // Seven bits a byte, lowest group first and then reversed; all but the final byte carry the
    // high bit. 200 becomes 81 48 in hex.
    QByteArray reversed;
    reversed.append(char(value & 0x7f));
    while ((value >>= 7))
        reversed.append(char(0x80 | (value & 0x7f)));
    std::reverse(reversed.begin(), reversed.end());
    out += reversed;
}

QByteArray message(int a, int b, int c)
{
    QByteArray bytes;
    bytes.append(char(a)).append(char(b)).append(char(c));
    return bytes;
}

} // namespace

int MidiWriter::keyFor(double frequency)
{
    return int(std::lround(69.0 + 12.0 * std::log2(frequency / 440.0)));
}

int MidiWriter::bendFor(double frequency)
{
    // The distance from the nearest key is at most about 50 cents. With a range of 200 cents to
    // 8192 steps, 25 cents sharp gives 8192 + 1024 = 9216.
    const double cents = 1200.0 * std::log2(frequency / 440.0) - 100.0 * (keyFor(frequency) - 69);
    return std::clamp(8192 + int(std::lround(cents / 200.0 * 8192.0)), 0, 16383);
}

QVector<int> MidiWriter::startTimes(const QVector<PlannedNote> &notes)
{
    QVector<int> times;
    int time = leadMs;
    for (const PlannedNote &note : notes) {
        times.append(time);
        time += note.holdMs + note.tailMs + gapMs;
    }
    return times;
}

QByteArray MidiWriter::file(const QVector<PlannedNote> &notes)
{
    QVector<Event> events;
    const int channel = notes.isEmpty() ? 0 : notes.first().channel;
    // Channel 9, counted from 0, is General MIDI's percussion channel, so it gets no program or
    // bend range.
    if (channel != 9) {
        // A program change has one data byte, so the third is cut off.
        events.append({0, message(0xc0 | channel, notes.first().program, 0).left(2)});
        // Bend range: two semitones.
        events.append({0, message(0xb0 | channel, 101, 0)});
        events.append({0, message(0xb0 | channel, 100, 0)});
        events.append({0, message(0xb0 | channel, 6, 2)});
        events.append({0, message(0xb0 | channel, 38, 0)});
    }
    const QVector<int> times = startTimes(notes);
    int end = 0;
    for (int i = 0; i < notes.size(); ++i) {
        const PlannedNote &note = notes.at(i);
        QVector<int> keys = note.keys;
        if (keys.isEmpty()) {
            // Without keys of its own, a note gets the nearest key plus a bend for the remainder.
            keys = {keyFor(note.frequency)};
            const int bend = bendFor(note.frequency);
            events.append({times.at(i) - 20, message(0xe0 | channel, bend & 0x7f, bend >> 7)});
        }
        for (int key : keys) {
            events.append({times.at(i), message(0x90 | channel, key, note.velocity)});
            events.append({times.at(i) + note.holdMs, message(0x80 | channel, key, 0)});
        }
        end = times.at(i) + note.holdMs + note.tailMs + gapMs;
    }
    // A last harmless event keeps the player running through the last release.
    events.append({end, message(0xb0 | channel, 64, 0)});
    // Stability matters: the bend range messages share time 0 and work only in the order they were
    // added.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event &a, const Event &b) { return a.time < b.time; });

    QByteArray track;
    appendVariable(track, 0);
    track += QByteArray::fromHex("ff5103"
                                 "07a120"); // 500000 µs a quarter
    int previous = 0;
    for (const Event &event : qAsConst(events)) {
        appendVariable(track, quint32(event.time - previous));
        track += event.bytes;
        previous = event.time;
    }
    appendVariable(track, 0);
    track += QByteArray::fromHex("ff2f00");

    QByteArray out = QByteArray::fromHex("4d546864"
                                         "00000006"
                                         "0000"
                                         "0001"
                                         "01f4"); // 500 ticks a quarter
    out += QByteArrayLiteral("MTrk");
    QByteArray length(4, '\0');
    // The length can be filled in only once the track is complete, and MIDI stores it big-endian.
    qToBigEndian(quint32(track.size()), length.data());
    return out + length + track;
}
