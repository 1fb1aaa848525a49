#pragma once

// The preferences window lives in a folder beside this one, so the MIDI
// studio follows its changes by these names only; the test
// architecture.namedties checks them against the window and the studio.
namespace PreferencesSlots {

// The preferences window's signal that its preferences changed.
constexpr const char *appPrefsChanged = "appPrefsChanged()";
// The MIDI studio's slot that loads them again.
constexpr const char *loadAppPrefs = "loadAppPrefs()";

} // namespace PreferencesSlots
