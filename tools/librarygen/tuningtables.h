#pragma once

#include <QList>
#include <QString>

// The music theory behind the built-in tunings, as data.
namespace TuningTables {

// One makam as Turkish music theory (the Arel-Ezgi-Uzdilek system) writes
// it: its display name and its key signature in the text form of the older
// edition ("b4b1/f4#4": note letter, octave, accidental code in commas).
struct Makam
{
    const char *name;
    const char *keySignature;
};

// One major key and its relative minor: the names in English and Turkish
// and the number of fifths (sharps above 0, flats below).
struct WesternKey
{
    const char *englishName;
    const char *turkishName;
    int fifths;
};

// The 49 makams, in the order their tunings are offered.
const QList<Makam> &makams();
// The 15 keys of the scales library, in their order.
const QList<WesternKey> &westernKeys();

// Positions of the natural notes C to B in the 53 commas of the octave
// (Pythagorean, as the Arel-Ezgi-Uzdilek system takes them), and where A
// lies among them.
extern const int naturalCommas[7];
constexpr int commasPerOctave = 53;
constexpr int commaOfA = 40;

} // namespace TuningTables
