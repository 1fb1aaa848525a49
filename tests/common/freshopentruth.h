#pragma once

#include <QString>

namespace NObjects {
class NPaper;
}

// Whether a score's page is what a fresh open of its saved text draws: an
// edit, and its undo and redo, must leave the page a user gets by saving
// and opening the score again.
namespace FreshOpenTruth {

// Writes the score's text, opens it afresh in a scene of its own as a file
// is opened (laid out and settled) and compares the two pages: the number
// of lines; each column's place, width and line and each bar's rectangle;
// each chord's place and bounding rectangle; each beam (BeamPicture); each
// slur, tuplet and dynamic, matched by kind and by its end chords' places
// in the score (SpannerPicture); and that a spanner taken out of the score
// draws nothing. Returns how many differences there are and the first
// `most` of them, one a line, naming each item by line, column, staff,
// voice and chord; empty when the pages agree.
QString differences(NObjects::NPaper *paper, int most = 8);

} // namespace FreshOpenTruth
