#include "score/pitch.h"

#include <algorithm>
#include <cmath>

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
    const char c = letter.toUpper().toLatin1();
    for (int i = 0; i < 7; ++i)
        if (letters[i] == c)
            return i;
    return -1;
}

int Pitch::level(int clefType, int clefLine) const
{
    return stepsAboveC0() - 28 + clefOffset(clefType, clefLine);
}

Pitch Pitch::fromLevel(int level, int clefType, int clefLine)
{
    const int n = level + 28 - clefOffset(clefType, clefLine);
    const int octave = int(std::floor(n / 7.0));
    return Pitch{n - 7 * octave, octave};
}

QChar Pitch::letter() const
{
    return step >= 0 && step < 7 ? QLatin1Char(letters[step]) : QChar();
}

int Pitch::commasOfCents(double cents)
{
    // Far beyond any accidental, the count only has to stay a number.
    return std::isfinite(cents) ? int(std::lround(std::clamp(cents, -1e6, 1e6) / centsPerComma)) : 0;
}
