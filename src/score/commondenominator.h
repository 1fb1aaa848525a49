#pragma once

#include <QString>

// The search key of a text: Turkish and circumflexed letters folded to ASCII,
// lower case, and only "a" to "z", "0" to "9" and "_" kept. Mode 1 (the
// identifier mode) first turns "#" into "c" and blanks into "_", and at the
// end halves runs of underscores; any other mode is the search mode.
QString makeCommonDenominator(const QString &text, int mode);

// The search-mode key.
QString commonDenominator(const QString &text);
