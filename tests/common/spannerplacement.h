#pragma once

#include <QString>

namespace NObjects {
class NPaper;
}

// Whether every slur and tuplet stands by its chords, measured against the
// chords' own ink (note heads, stems, rests, the marks inside, and for a
// slur the tuplet brackets it clears) rather than against another layout:
// a drawing that is wrong alike at opening and after a rebuild is caught.
// The distances are the layout's own rules, in the page's units:
// - a slur lies on the side its chords' stems give (above where any stem
//   points down) unless flipped; its ends stand where its end chords are
//   along the line (or at the staff's ends where it runs on), never inside
//   the chord its end stands by, and at most an offset and a margin beyond
//   the chord of the line that stands out most; its curve rises at most the
//   base height beyond that, or as far as its shortest arms (a share of
//   its length) lift it, comes near that chord unless it stands by another,
//   and keeps clear of its inner chords;
// - a tuplet's bracket lies on the side most of its stems point to, its
//   hooks at its end chords' stems (or at the staff's ends), with one chord
//   of the line, the one that stands out most, four units inside the line
//   of its hook tips.
namespace SpannerPlacement {

// One line for each fault: which spanner, on which line, what was found and
// what the rules allow; empty when every slur and tuplet stands by its
// chords.
QString faults(const NObjects::NPaper *paper);

} // namespace SpannerPlacement
