#pragma once

#include "score/tuningrecord.h"

// The English texts the built-in tuning libraries are written with. The
// library generator writes them; a new score shows them in the interface
// language, so that a Turkish interface lists "Saf Akort" where an English
// one lists "Just Intonation". Names and descriptions a score already
// holds, or a user wrote, stay as they are.
namespace TuningLibraryTexts {

// The translation context of these texts.
extern const char *const context;

extern const char *const equalTemperament;
extern const char *const makamKeySignature;
extern const char *const goldenMeantoneName;
extern const char *const goldenMeantoneDescription;
extern const char *const justIntonationName;
extern const char *const justIntonationDescription;

// The tuning's name and description in the interface language where they
// are texts of the libraries, with the sort key of the name it then has.
void translate(TuningRecord &tuning);

} // namespace TuningLibraryTexts
