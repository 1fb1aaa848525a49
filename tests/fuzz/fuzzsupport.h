#pragma once

// What every fuzz target needs before its first input: an offscreen
// application with the test fonts, message boxes answered at once, and
// the readers' warnings kept off the output (a run reads millions of
// broken files).
class QString;
namespace NObjects {
class NPaper;
}

namespace FuzzSupport {

void initialise(int *argc, char ***argv);

// A score document that has read nothing and lays nothing out.
NObjects::NPaper *emptyDocument();

// Aborts with the text when a score written from a document that was never
// laid out does not read back, without layout, into the same score file.
void checkReadsBack(const QString &written, const char *what);
// Aborts, naming the first line that differs, when a score text read back
// and written again is not the text first written.
void checkSameText(const QString &written, const QString &rewritten, const char *what);

} // namespace FuzzSupport
