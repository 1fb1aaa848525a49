#pragma once

#include <limits>

namespace NObjects {

// How far the syllables of a chord reach beyond the chord, where they stand
// under its head: past its left end, and past its right end with the
// hyphens and extenders drawn after them; nothing when they run on into the
// next chord of the voice. The time sweep spaces the chords by it, and a
// column keeps it to tell whether its chords still stand as they were swept.
struct SyllableReach
{
    float left = 0;
    float right = 0;
    // Of the room at the right end of that reach, what a squeezed line may
    // take: its free room past the syllables, and of their margin, the next
    // syllable's and the gap between positions what is more than a space of
    // their font, which keeps two syllables reading as two.
    float free = std::numeric_limits<float>::max();

    bool operator==(const SyllableReach &o) const
    {
        return left == o.left && right == o.right && free == o.free;
    }
};

} // namespace NObjects
