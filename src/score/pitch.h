#pragma once

#include <QChar>

// A written pitch: a letter step (0 to 6 for C to B) and an octave (octave
// 4 starts at middle C), and how it sits on a staff. A staff level counts
// lines and spaces upwards from the staff's bottom line (level 0); the clef
// and the line it sits on decide which pitch each level shows. The one place
// for this arithmetic: the clef, keyboard entry, the imports and the exports
// all go through it.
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
    // The step of a note letter in either case, -1 for anything else.
    static int stepOfLetter(QChar letter);

    // Diatonic steps above C0: one number per written pitch, whatever the clef.
    int stepsAboveC0() const { return 7 * octave + step; }
    // The staff level of this pitch under the clef.
    int level(int clefType, int clefLine) const;
    int level(int clefType) const { return level(clefType, defaultLine(clefType)); }
    // The pitch a staff level shows under the clef.
    static Pitch fromLevel(int level, int clefType, int clefLine);
    static Pitch fromLevel(int level, int clefType)
    {
        return fromLevel(level, clefType, defaultLine(clefType));
    }
    // "C" to "B".
    QChar letter() const;

    // A tuning's levels count from E4 (tuning level 0), whatever the clef: a
    // staff level less the clef's level of E4. A tuning of seven levels to
    // the octave holds one step on each, C4 at level -2.
    static int tuningLevel(int staffLevel, int clefOffset) { return staffLevel - (clefOffset + 2); }
    static int stepOfTuningLevel(int tuningLevel) { return ((tuningLevel + 2) % 7 + 7) % 7; }
    static int tuningLevelOfStep(int step) { return step - 2; }

    // The Holdrian comma: 53 to the octave, the grid of Turkish classical
    // notation. An accidental's size in cents counts the nearest whole number.
    static constexpr double centsPerComma = 1200.0 / 53.0;
    static double centsOfCommas(double commas) { return commas * centsPerComma; }
    static int commasOfCents(double cents);

    bool operator==(const Pitch &other) const { return step == other.step && octave == other.octave; }
};
