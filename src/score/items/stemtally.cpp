#include "score/items/stemtally.h"

#include <algorithm>

namespace NObjects {

namespace {

constexpr std::size_t fewestPlaces = 16;

} // namespace

void StemTally::clear()
{
    std::fill(places.begin(), places.end(), Place());
    held = 0;
    upCount = 0;
}

void StemTally::reserve(int chords)
{
    std::size_t capacity = std::max(fewestPlaces, places.size());
    while (capacity < 2 * std::size_t(std::max(chords, 0)))
        capacity *= 2;
    if (capacity > places.size())
        grow(capacity);
}

inline std::size_t StemTally::home(const NBarSlot *chord) const
{
    // Addresses share their low bits and their high ones: the product's
    // high bits mix them all.
    const std::uint64_t key = std::uint64_t(reinterpret_cast<std::uintptr_t>(chord));
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (places.size() - 1);
}

inline std::size_t StemTally::find(const NBarSlot *chord) const
{
    const std::size_t mask = places.size() - 1;
    std::size_t at = home(chord);
    while (places[at].chord() && places[at].chord() != chord)
        at = (at + 1) & mask;
    return at;
}

bool StemTally::contains(const NBarSlot *chord) const
{
    return chord && !places.empty() && places[find(chord)].chord() == chord;
}

void StemTally::count(const NBarSlot *chord, bool up)
{
    if (!chord)
        return;
    if (2 * std::size_t(held + 1) > places.size())
        grow(std::max(fewestPlaces, 2 * places.size()));
    Place &place = places[find(chord)];
    if (!place.chord()) {
        place = Place(chord, up);
        ++held;
        upCount += up ? 1 : 0;
    } else if (place.up() != up) {
        place = Place(chord, up);
        upCount += up ? 1 : -1;
    }
}

void StemTally::drop(const NBarSlot *chord)
{
    if (!contains(chord))
        return;
    const std::size_t mask = places.size() - 1;
    std::size_t open = find(chord);
    upCount -= places[open].up() ? 1 : 0;
    --held;
    // The chords after it in its run move back into the opened place when
    // it lies between their home and where they stand, so that every chord
    // is still found from its home without a gap.
    for (std::size_t next = (open + 1) & mask; places[next].chord(); next = (next + 1) & mask) {
        const std::size_t wanted = home(places[next].chord());
        const bool passesOpen =
            open <= next ? (wanted <= open || wanted > next) : (wanted <= open && wanted > next);
        if (passesOpen) {
            places[open] = places[next];
            open = next;
        }
    }
    places[open] = Place();
}

void StemTally::grow(std::size_t capacity)
{
    std::vector<Place> before(capacity);
    before.swap(places);
    held = 0;
    upCount = 0;
    for (const Place &place : before)
        if (place.chord())
            count(place.chord(), place.up());
}

} // namespace NObjects
