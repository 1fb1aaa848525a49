#pragma once

// What every fuzz target needs before its first input: an offscreen
// application with the test fonts, message boxes answered at once, and
// the readers' warnings kept off the output (a run reads millions of
// broken files).
namespace FuzzSupport {

void initialise(int *argc, char ***argv);

} // namespace FuzzSupport
