#pragma once

#include <QChar>
#include <QString>

// A written pitch: a letter step (0 to 6 for C to B) and an octave (octave
// 4 starts at middle C), and how it sits on a staff. A staff level counts
// lines and spaces upwards from the staff's bottom line (level 0); the clef
// and the line it sits on decide which pitch each level shows. The one place
// for pitch arithmetic: staff levels and tuning levels, commas and cents,
// MIDI keys and frequencies; the clef, keyboard entry, tunings, playback,
// the MIDI studio, the imports and the exports all go through it.
struct Pitch
{
    int step = 0;
    int octave = 4;

    // The line a clef type sits on when nothing else is said (treble 2,
    // bass 6, alto and neutral 4, counted in levels from the bottom line).
    static int defaultLine(int clefType);
    // The clef's shift of the levels: the staff level of E4 is
    // clefOffset + 2 (0 under a treble clef, 12 under a bass clef).
    static int clefOffset(int clefType, int clefLine);
    static int clefOffset(int clefType) { return clefOffset(clefType, defaultLine(clefType)); }
    // The step of a note letter in either case, -1 for anything else.
    static int stepOfLetter(QChar letter);

    // Seven staff steps to the octave; a step count outside 0 to 6 wraps
    // into its octave (-1 is B, 7 is C).
    static constexpr int stepsPerOctave = 7;
    static int wrapStep(int step) { return (step % stepsPerOctave + stepsPerOctave) % stepsPerOctave; }

    // Diatonic steps above C0: one number per written pitch, whatever the clef.
    int stepsAboveC0() const { return stepsPerOctave * octave + step; }
    // The staff level of this pitch under a clef, by the clef's offset or
    // by its type and line.
    int staffLevel(int clefOffset) const { return stepsAboveC0() - 28 + clefOffset; }
    int level(int clefType, int clefLine) const { return staffLevel(clefOffset(clefType, clefLine)); }
    int level(int clefType) const { return level(clefType, defaultLine(clefType)); }
    // The pitch a staff level shows under a clef.
    static Pitch atStaffLevel(int level, int clefOffset);
    static Pitch fromLevel(int level, int clefType, int clefLine)
    {
        return atStaffLevel(level, clefOffset(clefType, clefLine));
    }
    static Pitch fromLevel(int level, int clefType)
    {
        return fromLevel(level, clefType, defaultLine(clefType));
    }
    // "C" to "B".
    QChar letter() const;

    // A tuning's levels count from E4 (tuning level 0), whatever the clef:
    // the tuning degree of a staff level is the level less the clef's level
    // of E4. A tuning of seven levels to the octave holds one step on each,
    // C4 at level -2.
    static int tuningLevel(int staffLevel, int clefOffset) { return staffLevel - (clefOffset + 2); }
    static int staffLevelOfTuningLevel(int tuningLevel, int clefOffset)
    {
        return tuningLevel + clefOffset + 2;
    }
    static int stepOfTuningLevel(int tuningLevel) { return wrapStep(tuningLevel + 2); }
    static int tuningLevelOfStep(int step) { return step - 2; }
    // The steps a western key signature alters, in its order: the i-th
    // sharp (F C G D A E B) or flat (B E A D G C F), i from 0 to 6.
    static int stepOfSharp(int i) { return wrapStep(3 + 4 * i); }
    static int stepOfFlat(int i) { return stepOfSharp(stepsPerOctave - 1 - i); }

    // Sizes in octaves, cents and semitones, and the frequency ratio they
    // stand for. A MusicXML alteration counts equal-tempered semitones.
    static constexpr double centsPerOctave = 1200.0;
    static constexpr double centsPerSemitone = 100.0;
    static double ratioOfOctaves(double octaves);
    static double ratioOfCents(double cents);
    static double centsOfRatio(double ratio);
    static double centsOfSemitones(double semitones) { return semitones * centsPerSemitone; }
    static double semitonesOfCents(double cents) { return cents / centsPerSemitone; }

    // The Holdrian comma: 53 to the octave, the grid of Turkish classical
    // notation. An accidental's size in cents counts the nearest whole number.
    static constexpr int commasPerOctave = 53;
    static constexpr double centsPerComma = centsPerOctave / commasPerOctave;
    static double centsOfCommas(double commas) { return commas * centsPerComma; }
    static int commasOfCents(double cents);
    static double ratioOfCommas(double commas);
    // The naturals on that grid: C D E F G A B at 0, 9, 18, 22, 31, 40 and 49
    // commas above C; a step outside 0 to 6 is taken in its octave.
    static int naturalCommas(int step);
    // The frequency of a step and octave some commas off its natural, A4 = 440 Hz.
    static double gridFrequency(int step, int octave, double commas);

    // MIDI keys in equal temperament, key 69 the A4 of 440 Hz, twelve keys
    // to the octave; a key's class is its place in its octave (0 for C).
    static constexpr int keysPerOctave = 12;
    static int keyClass(int key) { return (key % keysPerOctave + keysPerOctave) % keysPerOctave; }
    static constexpr int concertKey = 69;
    static constexpr float concertFrequency = 440.0f;
    static float frequencyOfMidiKey(int key);
    // The key a frequency sounds, with the cents of a fraction of a key.
    static double midiKeyOfFrequency(double frequency);
    // The five black keys of each octave of a keyboard.
    static bool isBlackKey(int key);
    // "C4" for key 60: its pitch class and octave.
    static QString midiKeyName(int key);

    bool operator==(const Pitch &other) const { return step == other.step && octave == other.octave; }
};
