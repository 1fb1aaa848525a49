#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace NObjects {

class NBarSlot;

// The chords a spanner is attached to, each with its stem as last counted,
// and how many of those stems point up. Asked once for each chord at each
// layout of its line by every spanner over it, so kept flat: a table of
// open places found by the chord's address, which neither allocates for a
// chord nor walks a bucket's list.
class StemTally
{
public:
    void clear();
    // Room for that many chords without growing.
    void reserve(int chords);
    bool contains(const NBarSlot *chord) const;
    // The chord joins with its stem, or its stem is counted again.
    void count(const NBarSlot *chord, bool up);
    // The chord leaves the tally, if it was in it.
    void drop(const NBarSlot *chord);
    int size() const { return held; }
    int up() const { return upCount; }

private:
    // A chord's address with its stem in the lowest bit, which an object's
    // alignment leaves free: half the table a pair would take.
    class Place
    {
    public:
        Place() = default;
        Place(const NBarSlot *chord, bool up) : bits(reinterpret_cast<std::uintptr_t>(chord) | (up ? 1 : 0))
        {
            Q_ASSERT(!(reinterpret_cast<std::uintptr_t>(chord) & 1));
        }
        const NBarSlot *chord() const
        {
            return reinterpret_cast<const NBarSlot *>(bits & ~std::uintptr_t(1));
        }
        bool up() const { return bits & 1; }

    private:
        std::uintptr_t bits = 0;
    };
    // Where the chord stands, or the open place where it would.
    std::size_t find(const NBarSlot *chord) const;
    std::size_t home(const NBarSlot *chord) const;
    void grow(std::size_t capacity);

    std::vector<Place> places; // a power of two of them, never more than half taken
    int held = 0;
    int upCount = 0;
};

} // namespace NObjects
