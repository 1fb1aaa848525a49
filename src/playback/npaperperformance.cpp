// The performance: the score in playing order as timed note events, one
// track per staff, with the maps from performance time to what the window
// follows. Times are integer milliseconds; sums are formed in single
// precision and truncated, as the synthesizer's clock counts them.
#include <QMap>
#include <QPair>
#include <QVector>
#include <algorithm>

#include "playback/samplertrack.h"
#include "playback/samplertypes.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/staffrecord.h"
#include "score/toolselecttype.h"

namespace NObjects {

namespace {

constexpr int voiceCount = 4;
constexpr float startLoudness = 0.65f;
constexpr float legato = 0.9f;
constexpr float shortened = 0.25f;
constexpr float accented = 1.5f;
constexpr float graceLoudness = 0.8f;
constexpr qint32 graceReleaseFrames = 6000;
constexpr quint32 clickLength = 50;

// Milliseconds as the clock counts them: truncated, and held within its
// range, so that an absurd tempo or length cannot wrap a time around.
quint32 toMs(float ms)
{
    if (!(ms > 0.0f))
        return 0;
    return ms < 4294967040.0f ? quint32(ms) : 4294967040u;
}

// A time and a whole length in milliseconds, held at the clock's end.
quint32 after(quint32 time, quint32 length)
{
    return time > 4294967040u - std::min(length, 4294967040u) ? 4294967040u : time + length;
}

quint32 addMs(quint32 time, float duration)
{
    return toMs(float(time) + duration);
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
    quint32 time = 0;
    float loudness = startLoudness;
    quint32 dynamicsMark = 0;
    // Every dynamic of the staff under the time of its first slot; at one
    // time the most recently registered comes first.
    QMultiMap<quint64, NDynamic *> dynamics;
    // Dynamics under earlier times can no longer act: their letters lie
    // before the mark and their hairpins have ended (times only grow).
    quint64 liveFrom = 0;
};

// The running grace times of one voice in pass 2.
struct GraceRun
{
    float before = 0; // preceding grace notes written before their main note
    float after = 0;  // preceding grace notes written after their main note
    float given = 0;  // what the last main note gave to its following grace notes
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
        tempo = forMidi ? 60.0f : start;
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
    quint32 clock = 0;
    float tempo = 60;
    float whole = 4000;
    QVector<QVector<VoiceState>> voices;
    // Per bar of the current column: from which time a level carries which
    // accidental.
    QVector<QMap<quint32, QMap<int, QUuid>>> accidentalState;

    void playColumn(NLineSlot *column)
    {
        const float bpm = column->tempoBpm();
        if (bpm > 0) {
            tempoMap.insert(int(clock), bpm);
            tempo = forMidi ? 60.0f : bpm;
        }
        whole = 240000.0f / tempo;
        const int barCount = std::min(int(column->bars.size()), staffCount);
        accidentalState = QVector<QMap<quint32, QMap<int, QUuid>>>(barCount);
        const int barNumber = column->barNumber();
        for (int i = 0; i < barCount; ++i)
            readBar(i, paper->linkedSlot(column->bars.at(i)), barNumber);
        bool anySlot = false;
        for (int i = 0; i < barCount; ++i)
            anySlot |= playBar(i, paper->linkedSlot(column->bars.at(i)), column->bars.at(i));
        NBar *first = column->bars.value(0);
        if (!anySlot && first && first->beatValue > 0) {
            if (staffCount > 0)
                followMap.insert(int(voices[0][0].time), first);
            clock = after(clock, emptyBarLength(first));
        }
        for (QVector<VoiceState> &staff : voices)
            for (VoiceState &voice : staff)
                voice.time = clock;
    }

    quint32 emptyBarLength(const NBar *bar) const
    {
        if (bar->beatCount == 0)
            return toMs((bar->beatValue == 2 ? 120000.0f : 240000.0f) / tempo);
        return toMs(float(bar->beatCount) / float(bar->beatValue) * 4000.0f * (60.0f / tempo));
    }

    // Pass 1: beats, the accidentals in force and the dynamics to come.
    void readBar(int i, NBar *bar, int barNumber)
    {
        if (i == 0)
            placeBeats(bar, barNumber);
        for (int v = 0; v < bar->voices.size() && v < voiceCount; ++v)
            paper->barLevelRange(bar->tuningId, bar, accidentalState[i][voices[i][v].time]);
        for (int v = 0; v < bar->voices.size() && v < voiceCount; ++v) {
            quint32 t = voices[i][v].time;
            for (NBarSlot *slot : qAsConst(bar->voices.at(v))) {
                for (NDynamic *dynamic : qAsConst(slot->dynamics))
                    if (dynamic->slotList.value(0, dynamic->startSlot) == slot)
                        registerDynamic(i, dynamic, t);
                for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it)
                    if (it.value() && !it.value()->accidental.isNull())
                        accidentalState[i][t].insert(it.key(), it.value()->accidental);
                if (!slot->grace)
                    t = addMs(t, slot->durationMs(tempo));
            }
        }
    }

    void registerDynamic(int staff, NDynamic *dynamic, quint32 time)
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
        timeSignatureMap.insert(int(clock), qMakePair(count, value));
        if (value <= 0) {
            barBeatMap.insert(int(clock), qMakePair(barNumber, 0));
            return;
        }
        int beats = 0;
        quint32 step = 0;
        if (count == 0) {
            beats = value == 4 || value == 2 ? value : 0;
            step = toMs(0.25f * whole);
        } else if (count > 0) {
            beats = count;
            step = toMs(1.0f / float(value) * whole);
        }
        for (int b = 1; b <= beats; ++b) {
            const quint32 time = addMs(clock, float(b - 1) * float(step));
            barBeatMap.insert(int(time), qMakePair(barNumber, b));
            if (forPlayback)
                addClick(time, b == 1);
        }
    }

    void addClick(quint32 time, bool first)
    {
        NSampler::NSNote click;
        click.start = time;
        click.end = after(time, clickLength);
        click.loudness = 1.0f;
        if (NSampler::isPitchedInstrument(paper->metronomeInstrument)) {
            click.frequency = first ? 800.0f : 1600.0f / 3.0f;
        } else {
            click.percussion = true;
            click.stroke = first ? 2 : 0;
            click.frequency = 1.0f;
        }
        tracks->last().events.append(click);
    }

    // Pass 2: the events of one bar; true when it held any slot.
    bool playBar(int i, NBar *bar, NBar *own)
    {
        bool anySlot = false;
        for (int v = 0; v < bar->voices.size() && v < voiceCount; ++v) {
            const QList<NBarSlot *> &chords = bar->voices.at(v);
            VoiceState &voice = voices[i][v];
            GraceRun grace;
            for (int k = 0; k < chords.size(); ++k) {
                NBarSlot *slot = chords.at(k);
                anySlot = true;
                const float nominal = slot->durationMs(tempo);
                float following = 0;
                const quint32 start = playSlot(i, bar, v, chords, k, grace, following);
                if (bar == own)
                    followMap.insert(int(start), slot);
                if (!slot->grace) {
                    voice.dynamicsMark = voice.time + 1;
                    grace.after = 0;
                    grace.before = 0;
                    grace.given = following;
                    voice.time = addMs(voice.time, nominal);
                } else if (slot->graceBeforeNote) {
                    grace.before += nominal;
                } else {
                    grace.after = isAfterGrace(paper->nextSlotInBar(slot)) ? grace.after + nominal : 0.0f;
                }
                clock = std::max(clock, voice.time);
            }
        }
        return anySlot;
    }

    // The events of one slot; returns where they start and sets the time
    // the slot gives to the grace notes written after it.
    quint32 playSlot(int i, NBar *bar, int v, const QList<NBarSlot *> &chords, int k, GraceRun &grace,
                     float &following)
    {
        NBarSlot *slot = chords.at(k);
        NBarSlot *next = paper->nextSlotInBar(slot);
        NBarSlot *prev = paper->previousSlotInVoice(slot);
        VoiceState &voice = voices[i][v];
        float duration = slot->durationMs(tempo);
        bool legatoStep = true;
        if (!slot->grace) {
            duration -= grace.before;
            if (next) {
                for (int f = k + 1; f < chords.size() && isAfterGrace(chords.at(f)); ++f)
                    following += chords.at(f)->durationMs(tempo);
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
        const quint32 length = toMs(std::max(duration, 1.0f));
        // Grace notes written after a short main note can be given more time
        // than it had; they start no earlier than the performance does.
        float begin = float(voice.time) + grace.before + grace.after;
        if (isAfterGrace(slot))
            begin -= grace.given;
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
            event.end = after(start, note->tied ? tiedLength(slot, level) : length);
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
        return start;
    }

    // A tied note sounds once, for the whole run of its tie.
    quint32 tiedLength(NBarSlot *slot, int level) const
    {
        quint32 length = toMs(slot->durationMs(tempo));
        float tieTempo = tempo;
        for (NBarSlot *u = paper->nextSlotInBar(slot); u; u = paper->nextSlotInBar(u)) {
            NBar *bar = u->bar();
            NLineSlot *column = bar ? bar->lineSlot() : nullptr;
            const float bpm = !forMidi && column ? column->tempoBpm() : 0.0f;
            if (bpm > 0)
                tieTempo = bpm;
            length = addMs(length, u->durationMs(tieTempo));
            if (!holdsTie(u, level))
                break;
        }
        return length;
    }

    QUuid accidentalAt(int i, int level, quint32 time, const QUuid &own) const
    {
        if (!own.isNull())
            return own;
        QUuid found;
        const QMap<quint32, QMap<int, QUuid>> &state = accidentalState.at(i);
        for (auto it = state.cbegin(); it != state.cend() && it.key() <= time; ++it) {
            const QUuid id = it.value().value(level);
            if (!id.isNull())
                found = id;
        }
        return found;
    }

    float loudnessAt(VoiceState &voice, quint32 time) const
    {
        float loudness = voice.loudness;
        bool allDead = true;
        auto it = voice.dynamics.lowerBound(voice.liveFrom);
        while (it != voice.dynamics.cend() && it.key() <= time) {
            const quint64 key = it.key();
            bool dead = true;
            for (; it != voice.dynamics.cend() && it.key() == key; ++it) {
                NDynamic *dynamic = it.value();
                if (!dynamic->isLine()) {
                    if (key >= voice.dynamicsMark) {
                        loudness = dynamic->volumeFactor();
                        voice.loudness = loudness;
                        dead = false;
                    }
                    continue;
                }
                const float span = dynamic->spanDuration(tempo, forMidi);
                if (float(time) > float(key) + span || span < -0.001f || std::abs(span) < 0.001f)
                    continue;
                dead = false;
                const float fraction = float(time - key) / span;
                const float from = voice.loudness;
                const float to = hairpinTarget(voice, dynamic, quint64(float(key) + span), from);
                loudness = from + (to - from) * fraction;
            }
            allDead = allDead && dead;
            if (allDead)
                voice.liveFrom = key + 1;
        }
        return loudness;
    }

    // A letter where the hairpin ends sets where it goes; else it halves or
    // doubles the loudness.
    static float hairpinTarget(const VoiceState &voice, const NDynamic *hairpin, quint64 end, float from)
    {
        float target = -1;
        for (auto it = voice.dynamics.constFind(end); it != voice.dynamics.cend() && it.key() == end; ++it)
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
