#include "noteplan.h"

#include "playback/sampletable.h"
#include "score/samplertypes.h"

namespace {

struct StandIn
{
    int program;
    int holdMs;
    int tailMs;
};

// Plucked strings decay by themselves; the bowed and blown ones hold for a
// whole note at a slow tempo (the synthesizer plays no loops of them).
StandIn standIn(int instrument)
{
    switch (instrument) {
    case NSampler::Kanun:
        return {107, 2500, 500}; // koto
    case NSampler::Ney:
        return {77, 6500, 400}; // shakuhachi
    case NSampler::Ud:
        return {24, 2500, 500}; // nylon-string guitar
    case NSampler::Tanbur:
        return {104, 2500, 500}; // sitar
    case NSampler::Baglama:
        return {25, 2500, 500}; // steel-string guitar
    case NSampler::Kemence:
        return {110, 6500, 400}; // fiddle
    case NSampler::Keman:
        return {40, 6500, 400}; // violin
    default:
        return {0, 3500, 500}; // acoustic grand
    }
}

// The level word's key velocity and the file's peak: both rise from "p" to
// "f", so the levels differ in timbre and in loudness.
void applyMark(const QString &mark, PlannedNote &note)
{
    const QString word = mark.section(QLatin1Char('_'), 0, 0);
    const struct
    {
        const char *word;
        int velocity;
        float peak;
    } levels[] = {
        {"p", 40, 0.22f}, {"mp", 55, 0.32f}, {"m", 70, 0.42f}, {"mf", 88, 0.54f}, {"f", 108, 0.68f}};
    note.velocity = 90;
    note.peak = 0.5f;
    for (const auto &level : levels) {
        if (word == QLatin1String(level.word)) {
            note.velocity = level.velocity;
            note.peak = level.peak;
        }
    }
}

// General MIDI percussion keys for the dum and the tek of each drum.
const QVector<int> drumKeys[4][2] = {
    {{41}, {63}},     // bendir: low floor tom; open high conga
    {{64}, {62}},     // darbuka: low conga; muted high conga
    {{66}, {65}},     // kudüm: low timbale; high timbale
    {{64, 54}, {54}}, // tef: low conga with the tambourine; the tambourine
};

QVector<int> briefIndexes(int count)
{
    return count <= 3 ? QVector<int>{0, count - 1} : QVector<int>{0, count / 2, count - 1};
}

} // namespace

QVector<PlannedNote> NotePlan::notes(bool brief)
{
    QVector<PlannedNote> notes;
    for (int instrument = NSampler::Kanun; instrument <= NSampler::Piano; ++instrument) {
        const StandIn sound = standIn(instrument);
        const QStringList names = SampleTable::fileNames(instrument);
        const QVector<SampleRecord> records = SampleTable::records(instrument);
        QVector<int> indexes;
        for (int i = 0; i < names.size(); ++i)
            indexes.append(i);
        if (brief)
            indexes = briefIndexes(names.size());
        for (int i : indexes) {
            PlannedNote note;
            note.path = SampleTable::folderName(instrument) + QLatin1Char('/') + names.at(i);
            note.program = sound.program;
            note.holdMs = sound.holdMs;
            note.tailMs = sound.tailMs;
            if (instrument == NSampler::Piano) {
                note.frequency = double(records.at(i).frequency);
                note.velocity = 90;
                note.peak = 0.55f;
                note.stereo = true;
            } else {
                // The frequency as the name writes it, not as a float holds it.
                const QString stem = names.at(i).chopped(4);
                note.frequency = stem.section(QLatin1Char(' '), 0, 0).toDouble();
                applyMark(stem.section(QLatin1Char(' '), 1), note);
            }
            notes.append(note);
        }
    }
    for (int drum = 0; drum < 4; ++drum) {
        const QStringList names = SampleTable::fileNames(NSampler::Bendir + drum);
        for (int stroke = 0; stroke < 2; ++stroke) {
            PlannedNote note;
            note.path =
                SampleTable::folderName(NSampler::Bendir + drum) + QLatin1Char('/') + names.at(stroke);
            note.channel = 9;
            note.keys = drumKeys[drum][stroke];
            note.velocity = stroke == 0 ? 110 : 90;
            note.peak = stroke == 0 ? 0.8f : 0.6f;
            note.holdMs = 800;
            note.tailMs = 700;
            note.stereo = true;
            notes.append(note);
        }
    }
    return notes;
}
