#pragma once

#include <QString>

namespace NObjects {
class NPaper;
}

// Whether every spanner of a score is what a whole rebuild of it makes: the
// line layouts rebuild a spanner's item of one line at a time, and edits
// move, add and take away its chords and lines in between.
namespace SpannerTruth {

// Rebuilds every slur, tuplet and dynamic of the score whole, one after
// another, and compares each with what it was before: its chords (the run
// and those it is attached to), its bounds on the page, the rectangle and
// path of each line's item on the page, and its visible children with the
// line index each is filed under (-1 for none). Returns one line for each
// spanner that differs, naming its first difference, or an empty text.
QString differencesFromWholeRebuilds(NObjects::NPaper *paper);

} // namespace SpannerTruth
