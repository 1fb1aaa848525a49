#pragma once

// The editor windows that follow a change of language live in folders above
// this one (the score window, the MIDI studio), so the preferences window
// knows them by these names only; the test architecture.namedties checks the
// names against those classes.
namespace EditorSlots {

// The classes of the windows told.
constexpr const char *scoreWindowClass = "SorvanelMain";
constexpr const char *midiStudioClass = "MidiStudio";
// The method they are told through, without arguments: the bare name that
// QMetaObject::invokeMethod takes.
constexpr const char *retranslate = "retranslate";

} // namespace EditorSlots
