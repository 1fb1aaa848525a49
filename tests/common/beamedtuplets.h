#pragma once

#include <QString>

// A piano part of two staves and two voices in beamed triplets of eighths,
// as a hand-written score has them, for the edits that erase a chord's
// notes inside a beam.
namespace BeamedTuplets {

// Eight bars of 4/4. On the upper staff, voice 0: two triplets of eighths,
// each beamed alone (the second of each bar starts with a chord of two
// notes), a beam of two eighths and a quarter; voice 1: quarters, stems
// down. On the lower staff: a beamed triplet, a beam of two eighths and a
// half. A slur runs from the first bar's first triplet into the fifth bar
// and a hairpin from the third bar's first triplet to the sixth bar. The
// text as the generator writes it, all bars on one line; SpannerEdits
// opens and saves it as a user's file.
QString text();

} // namespace BeamedTuplets
