/*
 * Builds a default tuning, moves tunings between holders and turns a staff level into a frequency.
 * The constructor fills seven consecutive levels and a twelve-key map that refers to them. The
 * frequency lookup treats the number of stored levels as one octave, so levels and octave ratio
 * together extend the tuning in both directions.
 */
#include "tuningrecord.h"

#include <cmath>
#include <utility>

#include "score/pitch.h"
#include "score/samplertypes.h"
#include "score/sharedconstants.h"

TuningRecord::TuningRecord(const QString &name) : id(QUuid::createUuid()), name(name)
{
    // The C major scale of 3-limit ratios of A4 = 440 Hz; level 0 is the E
    // that a treble staff shows on its bottom line.
    levels.insert(-2, 260.741f);
    levels.insert(-1, 293.333f);
    levels.insert(0, 329.999f);
    levels.insert(1, 347.654f);
    levels.insert(2, 391.111f);
    levels.insert(3, 440.0f);
    levels.insert(4, 494.999f);

    const QUuid sharp(SharedConstants::accidentalSemitoneSharp);
    const QUuid none;
    // Covers the twelve keys from middle C; a black key is the sharp of the level below it, so 61
    // is level -2 with a sharp.
    keyMap.insert(60, LevelAccidental(-2, none));
    keyMap.insert(61, LevelAccidental(-2, sharp));
    keyMap.insert(62, LevelAccidental(-1, none));
    keyMap.insert(63, LevelAccidental(-1, sharp));
    keyMap.insert(64, LevelAccidental(0, none));
    keyMap.insert(65, LevelAccidental(1, none));
    keyMap.insert(66, LevelAccidental(1, sharp));
    keyMap.insert(67, LevelAccidental(2, none));
    keyMap.insert(68, LevelAccidental(2, sharp));
    keyMap.insert(69, LevelAccidental(3, none));
    keyMap.insert(70, LevelAccidental(3, sharp));
    keyMap.insert(71, LevelAccidental(4, none));
}

// The source ends up with this record's former texts and maps rather than empty ones. A field
// added to the record must be added here too, or move assignment leaves its old value in place.
TuningRecord &TuningRecord::operator=(TuningRecord &&other) noexcept
{
    if (this == &other)
        return *this;
    id = other.id;
    octave = other.octave;
    std::swap(name, other.name);
    std::swap(description, other.description);
    std::swap(author, other.author);
    std::swap(keySignature, other.keySignature);
    std::swap(levels, other.levels);
    std::swap(fractionTexts, other.fractionTexts);
    std::swap(centsTexts, other.centsTexts);
    std::swap(keyMap, other.keyMap);
    std::swap(sortKey, other.sortKey);
    return *this;
}

float TuningRecord::frequency(const TuningRecord &t, int level, int clefOffset, int instrument)
{
    // Also guards firstKey and lastKey below, which need a non-empty map.
    if (t.levels.isEmpty())
        return 0.0f;
    int e = Pitch::tuningLevel(level, clefOffset);
    const int n = t.levels.size();
    const int lo = t.levels.firstKey();
    const int hi = t.levels.lastKey();
    double f;
    if (e < lo) {
        // Rounds up to the whole octaves needed to get back into range. With default levels -2 to
        // 4, level -3 gives k = 1 and lands on level 4: 494.999 / 2, about 247.5 Hz.
        const int k = int(std::ceil(float(lo - e) / float(n)));
        e += k * n;
        f = t.levels.value(e, 0.0f);
        if (k > 0)
            f *= std::pow(double(t.octave), double(-k));
    } else if (e > hi) {
        // The mirror case: level 5 gives k = 1 and lands on level -2, so 260.741 * 2 is about
        // 521.5 Hz.
        const int k = int(std::ceil(float(e - hi) / float(n)));
        e -= k * n;
        f = t.levels.value(e, 0.0f);
        if (k > 0)
            f *= std::pow(double(t.octave), double(k));
    } else {
        // A level missing between the lowest and highest yields 0 Hz.
        f = t.levels.value(e, 0.0f);
    }
    return float(f * Pitch::ratioOfCents(double(NSampler::instrumentTranspositionCents(instrument))));
}
