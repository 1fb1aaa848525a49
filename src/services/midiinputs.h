#pragma once

#include <QStringList>
#include <functional>

// The MIDI input ports as the preferences list them. The MIDI recorder
// installs itself here when it exists; until then there are no ports and
// opening one does nothing.
namespace MidiInputs {

using PortNames = std::function<QStringList()>;
using OpenPort = std::function<void(int index)>;

// Installs the recorder's two operations; empty functions remove them.
void install(PortNames names, OpenPort open);
// The input port names, asked afresh on every call; empty without a recorder.
QStringList portNames();
void openPort(int index);

} // namespace MidiInputs
