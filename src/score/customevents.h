#pragma once

#include <QEvent>

// The custom events the program posts, each kind at most once pending per
// receiver (see postOnce). One table, so no two kinds share a number.
namespace CustomEvents {

// Rebuild: slot, beam, slur, dynamic, tuplet: rebuild geometry; document:
// rebuild the beams whose rebuilds it held (see NPaper::holdBeamRebuilds).
constexpr QEvent::Type Rebuild = QEvent::Type(1001);
constexpr QEvent::Type Reposition = QEvent::Type(1002);   // document, line: lay out or reposition the lines
constexpr QEvent::Type Repaint = QEvent::Type(1003);      // beam, column, slur, dynamic, tuplet: repaint
constexpr QEvent::Type ClearOldArea = QEvent::Type(1004); // beam, slur, dynamic, tuplet: repaint the old area
// UpdateNeighbours: column: update its ties and ending links, as a
// neighbour asked; document: do so for the columns whose asks it held (see
// NPaper::holdNeighbourUpdates).
constexpr QEvent::Type UpdateNeighbours = QEvent::Type(1005);
constexpr QEvent::Type LayoutBroken = QEvent::Type(1006); // document (priority -1): announce a broken layout
constexpr QEvent::Type OpenEmptyWindow = QEvent::Type(1009); // start-up, to the application
constexpr QEvent::Type BarNumbers = QEvent::Type(1010);      // document: refresh the bar numbers
constexpr QEvent::Type PlaceCue = QEvent::Type(1011);        // document: place the cue marker
constexpr QEvent::Type PlayPosition = QEvent::Type(1012);    // synthesizer, from the audio thread
constexpr QEvent::Type MidiInput = QEvent::Type(1013);   // MIDI recorder, to each MIDI studio (priority 10)
constexpr QEvent::Type PageNumbers = QEvent::Type(1014); // document: refresh the page numbers
constexpr QEvent::Type UpdateTies = QEvent::Type(1015);  // column: redraw the ties of its chords

} // namespace CustomEvents
