#pragma once

#include <QString>

namespace NObjects {
class NPaper;
class NSpanner;
} // namespace NObjects

// Whether every spanner and beam of a score is what a whole rebuild of it
// makes: the line layouts rebuild a spanner's item of one line at a time,
// and edits move, add and take away its chords and lines in between.
namespace SpannerTruth {

// Rebuilds every slur, tuplet and dynamic of the score whole, one after
// another, and compares each with what it was before (SpannerPicture);
// then every beam of the score's chords (BeamPicture). Returns one line for
// each that differs, naming its first difference, or an empty text.
QString differencesFromWholeRebuilds(NObjects::NPaper *paper);

// "slur 2 from 1/0/0/2 to 5/0/0/1": a spanner by its place in the
// document's list and its end chords' places in the score.
QString named(const NObjects::NPaper *paper, int index, const NObjects::NSpanner *spanner);

} // namespace SpannerTruth
