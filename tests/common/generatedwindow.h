#pragma once

#include <QString>

class SorvanelMain;

// A score window on a generated score of two staves with lyrics, slurs,
// dynamics and a second voice, in `bars` bars: written to `path` and opened
// from it as the user would open it, with every heading given, so that no
// placeholder stands in for one. Null when the file cannot be written.
namespace GeneratedWindow {
SorvanelMain *open(const QString &path, int bars, bool autobeam = false);
}
