#pragma once

#include <QString>

// Scores whose pages have what real files have and the generator's scores
// do not: a first line under the titles that its heading takes down, many
// pages, time signatures at the start of lines. Each is the text as it is
// written once built (SpannerEdits opens and saves it as a user's file).
namespace PageShapes {

// Four parts of eight bars of 4/4 as another program exports them, read
// through the MusicXML import with what the window does after it: a title
// and a composer and lyricist; over the first part's first bar a tempo
// mark and two heading words; the first part under lyrics and high over
// its staff in bars 4 and 5 (under the composer), with a slur from bar 2
// to bar 4; a hairpin in the second part from bar 3 to bar 5.
QString headingWords();

// One staff of 100 bars of mixed values with lyrics, beams, and slurs,
// tuplets and hairpins over lines: some 25 lines on four pages.
QString longPiece();

// A piano part of 30 bars: 4/4, 6/8 from bar 12 and 3/4 from bar 20 (each
// counted from 0), each change at a line break's start.
QString timeChanges();

} // namespace PageShapes
