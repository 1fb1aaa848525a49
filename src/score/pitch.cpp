/*
 * Converts between staff levels, letter steps, Holdrian commas, cents, MIDI keys and frequencies.
 * Cents and commas become frequency ratios by way of ratioOfOctaves, after division by their
 * number in an octave. Nothing here keeps state between calls.
 */
#include "score/pitch.h"

#include <algorithm>
#include <cmath>

#include "score/pitchclassnames.h"
#include "score/scoreenums.h"

namespace {
const char letters[] = "CDEFGAB";
} // namespace

int Pitch::defaultLine(int clefType)
{
    switch (clefType) {
    case NObjects::ClefBass:
        return 6;
    case NObjects::ClefAlto:
    case NObjects::ClefNeutral:
        return 4;
    default:
        return 2;
    }
}

int Pitch::clefOffset(int clefType, int clefLine)
{
    switch (clefType) {
    case NObjects::ClefBass:
        return clefLine + 4;
    case NObjects::ClefAlto:
        return clefLine;
    case NObjects::ClefNeutral:
        return clefLine - 6;
    default:
        return clefLine - 4;
    }
}

int Pitch::stepOfLetter(QChar letter)
{
    // A character outside Latin-1 becomes 0, which matches none of the seven letters; the loop
    // ends before the array's closing zero.
    const char c = letter.toUpper().toLatin1();
    for (int i = 0; i < stepsPerOctave; ++i)
        if (letters[i] == c)
            return i;
    return -1;
}

Pitch Pitch::atStaffLevel(int level, int clefOffset)
{
    // The inverse of staffLevel: n counts steps above C0. Level 0 with offset -2 gives n = 30,
    // octave 4 and step 2, which is E4. Rounding down keeps the step in 0 to 6 below C0 as well: n
    // = -1 is step 6 of octave -1.
    const int n = level + 28 - clefOffset;
    const int octave = int(std::floor(n / double(stepsPerOctave)));
    return Pitch{n - stepsPerOctave * octave, octave};
}

QChar Pitch::letter() const
{
    return step >= 0 && step < stepsPerOctave ? QLatin1Char(letters[step]) : QChar();
}

int Pitch::commasOfCents(double cents)
{
    // Far beyond any accidental, the count only has to stay a number.
    return std::isfinite(cents) ? int(std::lround(std::clamp(cents, -1e6, 1e6) / centsPerComma)) : 0;
}

double Pitch::ratioOfOctaves(double octaves)
{
    return std::pow(2.0, octaves);
}

double Pitch::ratioOfCents(double cents)
{
    return ratioOfOctaves(cents / centsPerOctave);
}

double Pitch::centsOfRatio(double ratio)
{
    return centsPerOctave * std::log2(ratio);
}

double Pitch::ratioOfCommas(double commas)
{
    return ratioOfOctaves(commas / commasPerOctave);
}

int Pitch::naturalCommas(int step)
{
    static const int commas[stepsPerOctave] = {0, 9, 18, 22, 31, 40, 49};
    return commas[wrapStep(step)];
}

double Pitch::gridFrequency(int step, int octave, double commas)
{
    // The distance from A4 in commas, so A4 itself gives 0 and exactly 440 Hz. C4 lies at 0 - 40 =
    // -40 commas, about 260.8 Hz.
    const double above = naturalCommas(step) + commasPerOctave * (octave - 4) + commas - naturalCommas(5);
    return concertFrequency * ratioOfCommas(above);
}

float Pitch::frequencyOfMidiKey(int key)
{
    if (key == concertKey)
        return concertFrequency;
    // The twelfth of an octave in single precision, as the MIDI file
    // writer's key table has always formed it.
    const double exponent = double(float(key - concertKey) * (1.0f / float(keysPerOctave))) * std::log(2.0);
    return float(double(concertFrequency) * std::exp(exponent));
}

double Pitch::midiKeyOfFrequency(double frequency)
{
    // 880 Hz is 1200 cents above A4, or 12 semitones, and gives key 81. The frequency must be
    // above zero for the logarithm to be finite.
    return concertKey + semitonesOfCents(centsOfRatio(frequency / double(concertFrequency)));
}

bool Pitch::isBlackKey(int key)
{
    switch (keyClass(key)) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

QString Pitch::midiKeyName(int key)
{
    // Key 60 gives 60 / 12 - 1 = 4, hence "C4". Rounding down agrees with the wrapped key class
    // for negative keys: key -1 is "B-2".
    return PitchClassNames::forMidiKey(key) +
           QString::number(int(std::floor(key / double(keysPerOctave))) - 1);
}
