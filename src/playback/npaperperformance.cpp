// The performance: the score in playing order as timed note events, one
// track per staff, with the maps from performance time to what the window
// follows. Events and maps hold integer milliseconds, as the synthesizer's
// clock counts them; the running times behind them are kept exact (in double
// precision) and each is rounded on its own, so that a note starts within
// half a millisecond of its score time however long the piece.
#include <QMap>
#include <QPair>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

#include "playback/metronomeclick.h"
#include "playback/samplertrack.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/samplertypes.h"
#include "score/scoreenums.h"
#include "score/staffrecord.h"
#include "score/toolselecttype.h"

namespace NObjects {

namespace {

constexpr int voiceCount = 4;
constexpr float startLoudness = 0.65f;
constexpr double legato = 0.9;
constexpr double shortened = 0.25;
constexpr float accented = 1.5f;
constexpr float graceLoudness = 0.8f;
constexpr qint32 graceReleaseFrames = 6000;
constexpr quint32 clickLength = 50;

constexpr double lastMs = 4294967040.0;

// An exact time as the clock counts it: the nearest millisecond, held within
// the clock's range, so that an absurd tempo or length cannot wrap around.
quint32 toMs(double ms)
{
    if (!(ms > 0.0))
        return 0;
    return ms < lastMs ? quint32(std::lround(ms)) : quint32(lastMs);
}

bool isAfterGrace(const NBarSlot *slot)
{
    return slot && slot->grace && !slot->graceBeforeNote;
}

bool holdsTie(const NBarSlot *slot, int level)
{
    const NNote *note = slot ? slot->notes.value(level) : nullptr;
    return note && note->tied;
}

// What one voice of one staff carries from slot to slot and column to column.
struct VoiceState
{
    double time = 0;
    float loudness = startLoudness;
    // Dynamic letters at this time or before have been applied.
    double appliedUpTo = -1;
    // Every dynamic of the staff under the time of its first slot; at one
    // time the most recently registered comes first.
    QMultiMap<double, NDynamic *> dynamics;
    // Dynamics under earlier times can no longer act: their letters have
    // been applied and their hairpins have ended (times only grow).
    double liveFrom = -1;
};

// The running grace times of one voice in pass 2.
struct GraceRun
{
    double before = 0; // preceding grace notes written before their main note
    double after = 0;  // preceding grace notes written after their main note
    double given = 0;  // what the last main note gave to its following grace notes
};

class PerformanceBuild
{
public:
    PerformanceBuild(NPaper *paper, bool forPlayback, bool forMidi,
                     QMultiMap<int, QGraphicsItem *> &followMap, QMap<int, float> &tempoMap,
                     QMap<int, QPair<int, int>> &timeSignatureMap, QMap<int, QPair<int, int>> &barBeatMap)
        : paper(paper), forPlayback(forPlayback), forMidi(forMidi), followMap(followMap), tempoMap(tempoMap),
          timeSignatureMap(timeSignatureMap), barBeatMap(barBeatMap)
    {
    }

    void run(QVector<SamplerTrack> &tracks, const QList<NLineSlot *> &order, int staffCount)
    {
        this->tracks = &tracks;
        this->staffCount = staffCount;
        voices = QVector<QVector<VoiceState>>(staffCount, QVector<VoiceState>(voiceCount));
        const float start = paper->startTempo > 0 ? paper->startTempo : 60.0f;
        tempo = forMidi ? 60.0f : double(start);
        tempoMap.insert(0, start);
        for (NLineSlot *column : order)
            playColumn(column);
    }

private:
    NPaper *paper;
    const bool forPlayback;
    const bool forMidi;
    QMultiMap<int, QGraphicsItem *> &followMap;
    QMap<int, float> &tempoMap;
    QMap<int, QPair<int, int>> &timeSignatureMap;
    QMap<int, QPair<int, int>> &barBeatMap;
    QVector<SamplerTrack> *tracks = nullptr;
    int staffCount = 0;
    double clock = 0;
    double tempo = 60;
    double whole = 4000;
    QVector<QVector<VoiceState>> voices;
    // Per bar of the current column: from which time a level carries which
    // accidental.
    QVector<QMap<double, QMap<int, QUuid>>> accidentalState;

    void playColumn(NLineSlot *column)
    {
        const float bpm = column->tempoBpm();
        if (bpm > 0) {
            tempoMap.insert(int(toMs(clock)), bpm);
            tempo = forMidi ? 60.0 : double(bpm);
        }
        whole = 240000.0 / tempo;
        const int barCount = std::min(int(column->bars.size()), staffCount);
        accidentalState = QVector<QMap<double, QMap<int, QUuid>>>(barCount);
        const int barNumber = column->barNumber();
        for (int i = 0; i < barCount; ++i)
            readBar(i, paper->linkedSlot(column->bars.at(i)), barNumber);
        bool anySlot = false;
        for (int i = 0; i < barCount; ++i)
            anySlot |= playBar(i, paper->linkedSlot(column->bars.at(i)), column->bars.at(i));
        NBar *first = column->bars.value(0);
        if (!anySlot && first && first->beatValue > 0) {
            if (staffCount > 0)
                followMap.insert(int(toMs(voices[0][0].time)), first);
            clock += emptyBarLength(first);
        }
        for (QVector<VoiceState> &staff : voices)
            for (VoiceState &voice : staff)
                voice.time = clock;
    }

    double emptyBarLength(const NBar *bar) const
    {
        if (bar->beatCount == 0)
            return (bar->beatValue == 2 ? 120000.0 : 240000.0) / tempo;
        return std::max(0.0, double(bar->beatCount) / double(bar->beatValue) * whole);
    }

    // Pass 1: beats, the accidentals in force and the dynamics to come.
    void readBar(int i, NBar *bar, int barNumber)
    {
        if (i == 0)
            placeBeats(bar, barNumber);
        for (int v = 0; v < bar->voices.size() && v < voiceCount; ++v)
            paper->barLevelRange(bar->tuningId, bar, accidentalState[i][voices[i][v].time]);
        for (int v = 0; v < bar->voices.size() && v < voiceCount; ++v) {
            double t = voices[i][v].time;
            for (NBarSlot *slot : qAsConst(bar->voices.at(v))) {
                for (NDynamic *dynamic : qAsConst(slot->dynamics))
                    if (dynamic->slotList.value(0, dynamic->startSlot) == slot)
                        registerDynamic(i, dynamic, t);
                for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it)
                    if (it.value() && !it.value()->accidental.isNull())
                        accidentalState[i][t].insert(it.key(), it.value()->accidental);
                if (!slot->grace)
                    t += slot->exactDurationMs(tempo);
            }
        }
    }

    void registerDynamic(int staff, NDynamic *dynamic, double time)
    {
        for (VoiceState &voice : voices[staff])
            voice.dynamics.insert(time, dynamic);
        if (!dynamic->affectsBothStaves)
            return;
        const int neighbour = dynamic->isAbove() ? staff - 1 : staff + 1;
        if (neighbour >= 0 && neighbour < staffCount)
            for (VoiceState &voice : voices[neighbour])
                voice.dynamics.insert(time, dynamic);
    }

    void placeBeats(NBar *bar, int barNumber)
    {
        const int count = bar->beatCount;
        const int value = bar->beatValue;
        timeSignatureMap.insert(int(toMs(clock)), qMakePair(count, value));
        if (value <= 0) {
            barBeatMap.insert(int(toMs(clock)), qMakePair(barNumber, 0));
            return;
        }
        int beats = 0;
        double step = 0;
        if (count == 0) {
            beats = value == 4 || value == 2 ? value : 0;
            step = 0.25 * whole;
        } else if (count > 0) {
            beats = count;
            step = whole / double(value);
        }
        for (int b = 1; b <= beats; ++b) {
            const quint32 time = toMs(clock + double(b - 1) * step);
            barBeatMap.insert(int(time), qMakePair(barNumber, b));
            if (forPlayback)
                addClick(time, b == 1);
        }
    }

    void addClick(quint32 time, bool first)
    {
        tracks->last().events.append(NSampler::MetronomeClick::make(time, toMs(double(time) + clickLength),
                                                                    first, paper->metronomeInstrument));
    }

    // Pass 2: the events of one bar; true when it held any slot.
    bool playBar(int i, NBar *bar, NBar *own)
    {
        bool anySlot = false;
        for (int v = 0; v < bar->voices.size() && v < voiceCount; ++v) {
            const QList<NBarSlot *> &chords = bar->voices.at(v);
            const QVector<double> lengths = slotLengths(chords);
            VoiceState &voice = voices[i][v];
            GraceRun grace;
            for (int k = 0; k < chords.size(); ++k) {
                NBarSlot *slot = chords.at(k);
                anySlot = true;
                double following = 0;
                const double start = playSlot(i, bar, v, chords, lengths, k, grace, following);
                if (bar == own)
                    followMap.insert(int(toMs(start)), slot);
                if (!slot->grace) {
                    voice.appliedUpTo = voice.time;
                    grace.after = 0;
                    grace.before = 0;
                    grace.given = following;
                    voice.time += lengths.at(k);
                } else if (slot->graceBeforeNote) {
                    grace.before += lengths.at(k);
                } else {
                    grace.after =
                        isAfterGrace(paper->nextSlotInBar(slot)) ? grace.after + lengths.at(k) : 0.0;
                }
                clock = std::max(clock, voice.time);
            }
        }
        return anySlot;
    }

    // The time each slot of a voice takes: a main note its written value, a
    // grace note its share of the note it borrows from (the main note after
    // it, or before it when written after its main note). The grace notes
    // of one main note never take more than half of it together, so that it
    // keeps its place among its neighbours.
    QVector<double> slotLengths(const QList<NBarSlot *> &chords) const
    {
        QVector<double> lengths(chords.size());
        for (int k = 0; k < chords.size(); ++k)
            lengths[k] = chords.at(k)->exactDurationMs(tempo);
        double before = 0;
        int firstBefore = 0;
        for (int k = 0; k < chords.size(); ++k) {
            const NBarSlot *slot = chords.at(k);
            if (slot->grace) {
                if (slot->graceBeforeNote)
                    before += lengths.at(k);
                continue;
            }
            int lastAfter = k + 1;
            double after = 0;
            for (; lastAfter < chords.size() && isAfterGrace(chords.at(lastAfter)); ++lastAfter)
                after += lengths.at(lastAfter);
            const double half = 0.5 * lengths.at(k);
            if (before + after > half) {
                const double scale = half / (before + after);
                for (int g = firstBefore; g < lastAfter; ++g)
                    if (g != k && (chords.at(g)->graceBeforeNote ? g < k : g > k))
                        lengths[g] *= scale;
            }
            before = 0;
            firstBefore = k + 1;
        }
        return lengths;
    }

    // The events of one slot; returns where they start (exactly) and sets
    // the time the slot gives to the grace notes written after it.
    double playSlot(int i, NBar *bar, int v, const QList<NBarSlot *> &chords, const QVector<double> &lengths,
                    int k, GraceRun &grace, double &following)
    {
        NBarSlot *slot = chords.at(k);
        NBarSlot *next = paper->nextSlotInBar(slot);
        NBarSlot *prev = paper->previousSlotInVoice(slot);
        VoiceState &voice = voices[i][v];
        double duration = lengths.at(k);
        bool legatoStep = true;
        if (!slot->grace) {
            duration -= grace.before;
            if (next) {
                for (int f = k + 1; f < chords.size() && isAfterGrace(chords.at(f)); ++f)
                    following += lengths.at(f);
                duration -= following;
            } else {
                legatoStep = false;
            }
            grace.after = 0;
        }
        if (legatoStep && next && !NBarSlot::sharesSlur(slot, next))
            duration *= legato;
        float loudness = loudnessAt(voice, voice.time);
        if (slot->grace)
            loudness *= graceLoudness;
        loudness = std::max(0.0f, loudness);
        for (const QList<NSymbol *> &list : slot->articulations) {
            for (const NSymbol *symbol : list) {
                switch (symbol->symbolType) {
                case SymbolAccent:
                case SymbolTenuto:
                case SymbolMarcato:
                case SymbolInvertedMarcato:
                    loudness *= accented;
                    break;
                case SymbolStaccato:
                case SymbolStaccatissimo:
                case SymbolInvertedStaccatissimo:
                    duration *= shortened;
                    break;
                default:
                    break;
                }
            }
        }
        duration = std::max(duration, 1.0);
        // Grace notes written after their main note take the end of its
        // time; they start no earlier than the performance does.
        double begin = voice.time + grace.before + grace.after;
        if (isAfterGrace(slot))
            begin -= grace.given;
        begin = std::max(0.0, begin);
        const quint32 start = toMs(begin);

        SamplerTrack &track = (*tracks)[i];
        const bool pitched = NSampler::isPitchedInstrument(track.instrument);
        for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it) {
            const int level = it.key();
            const NNote *note = it.value();
            if (!note || holdsTie(prev, level))
                continue;
            NSampler::NSNote event;
            event.start = start;
            // A tied note ends where its run of ties ends, less the time its
            // grace notes took at its start.
            const double held =
                note->tied ? tiedLength(slot, level) - (slot->grace ? 0.0 : grace.before) : duration;
            event.end = toMs(begin + held);
            if (pitched) {
                event.frequency = paper->soundingFrequency(
                    bar, level, track.instrument, accidentalAt(i, level, voice.time, note->accidental));
            } else {
                event.percussion = true;
                event.frequency = 1.0f;
                event.stroke = level;
            }
            event.loudness = loudness;
            if (slot->grace)
                event.releaseFrames = graceReleaseFrames;
            track.events.append(event);
        }
        return begin;
    }

    // A tied note sounds once, for the whole run of its tie.
    double tiedLength(NBarSlot *slot, int level) const
    {
        double length = slot->exactDurationMs(tempo);
        double tieTempo = tempo;
        for (NBarSlot *u = paper->nextSlotInBar(slot); u; u = paper->nextSlotInBar(u)) {
            NBar *bar = u->bar();
            NLineSlot *column = bar ? bar->lineSlot() : nullptr;
            const float bpm = !forMidi && column ? column->tempoBpm() : 0.0f;
            if (bpm > 0)
                tieTempo = double(bpm);
            length += u->exactDurationMs(tieTempo);
            if (!holdsTie(u, level))
                break;
        }
        return length;
    }

    QUuid accidentalAt(int i, int level, double time, const QUuid &own) const
    {
        if (!own.isNull())
            return own;
        QUuid found;
        const QMap<double, QMap<int, QUuid>> &state = accidentalState.at(i);
        for (auto it = state.cbegin(); it != state.cend() && it.key() <= time; ++it) {
            const QUuid id = it.value().value(level);
            if (!id.isNull())
                found = id;
        }
        return found;
    }

    float loudnessAt(VoiceState &voice, double time) const
    {
        float loudness = voice.loudness;
        bool allDead = true;
        auto it = voice.dynamics.lowerBound(voice.liveFrom);
        while (it != voice.dynamics.cend() && it.key() <= time) {
            const double key = it.key();
            bool dead = true;
            for (; it != voice.dynamics.cend() && it.key() == key; ++it) {
                NDynamic *dynamic = it.value();
                if (!dynamic->isLine()) {
                    if (key > voice.appliedUpTo) {
                        loudness = dynamic->volumeFactor();
                        voice.loudness = loudness;
                        dead = false;
                    }
                    continue;
                }
                const double span = double(dynamic->spanDuration(float(tempo), forMidi));
                if (time > key + span || span < -0.001 || std::abs(span) < 0.001)
                    continue;
                dead = false;
                const float fraction = float((time - key) / span);
                const float from = voice.loudness;
                const float to = hairpinTarget(voice, dynamic, key + span, from);
                loudness = from + (to - from) * fraction;
            }
            allDead = allDead && dead;
            if (allDead)
                voice.liveFrom = std::nextafter(key, std::numeric_limits<double>::infinity());
        }
        return loudness;
    }

    // A letter where the hairpin ends sets where it goes; else it halves or
    // doubles the loudness. The hairpin's span is summed in single
    // precision, so the letter is looked for within half a millisecond.
    static float hairpinTarget(const VoiceState &voice, const NDynamic *hairpin, double end, float from)
    {
        float target = -1;
        for (auto it = voice.dynamics.lowerBound(end - 0.5);
             it != voice.dynamics.cend() && it.key() <= end + 0.5; ++it)
            if (!it.value()->isLine())
                target = it.value()->volumeFactor();
        if (target >= 0)
            return target;
        switch (hairpin->dynamicType) {
        case DecrescendoHairpin:
        case DecrescendoDash:
        case Decrescendo:
            return from * 0.5f;
        default:
            return from * 2.0f;
        }
    }
};

} // namespace

QVector<SamplerTrack> NPaper::buildPerformance(bool autopan, bool forPlayback, bool forMidi,
                                               QMultiMap<int, QGraphicsItem *> &followMap,
                                               QMap<int, float> &tempoMap,
                                               QMap<int, QPair<int, int>> &timeSignatureMap,
                                               QMap<int, QPair<int, int>> &barBeatMap, bool loop)
{
    startTempo = -1;
    loopCueBar = nullptr;
    loopCueSlot = nullptr;
    QVector<SamplerTrack> tracks;
    if (lines.isEmpty())
        return tracks;
    const QList<NLineSlot *> order =
        toolCategory == CategoryOptionalLoop ? playOrderFrom(loop, forPlayback) : playOrder();

    NLineSlot *firstColumn = nullptr;
    for (NLine *line : qAsConst(lines))
        if (!firstColumn && !line->lineSlots.isEmpty())
            firstColumn = line->lineSlots.first();
    const int staffCount = firstColumn ? firstColumn->bars.size() : 0;
    tracks.resize(staffCount);
    for (int i = 0; i < staffCount; ++i) {
        const StaffRecord *staff = findStaff(firstColumn->bars.at(i)->staffId);
        tracks[i].instrument = staff ? staff->timbre : NSampler::Piano;
        tracks[i].skip = staff && staff->quiet;
        tracks[i].pan = autopan && staffCount >= 2 ? float(i) / float(staffCount - 1) : 0.5f;
    }
    if (forPlayback) {
        SamplerTrack metronome;
        metronome.instrument = metronomeInstrument;
        tracks.append(metronome);
    }

    PerformanceBuild(this, forPlayback, forMidi, followMap, tempoMap, timeSignatureMap, barBeatMap)
        .run(tracks, order, staffCount);

    if (loopCueBar)
        setCue(loopCueBar);
    if (loopCueSlot)
        setCue(loopCueSlot);
    return tracks;
}

} // namespace NObjects
