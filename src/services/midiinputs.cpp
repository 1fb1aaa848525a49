/*
 * Forwards the listing and opening of ports to two installed functions kept in function-local
 * statics; each is tested before use, because calling an empty std::function throws.
 */
#include "services/midiinputs.h"

namespace {
MidiInputs::PortNames &installedNames()
{
    static MidiInputs::PortNames names;
    return names;
}

MidiInputs::OpenPort &installedOpen()
{
    static MidiInputs::OpenPort open;
    return open;
}
} // namespace

void MidiInputs::install(PortNames names, OpenPort open)
{
    installedNames() = std::move(names);
    installedOpen() = std::move(open);
}

QStringList MidiInputs::portNames()
{
    return installedNames() ? installedNames()() : QStringList();
}

void MidiInputs::openPort(int index)
{
    if (installedOpen())
        installedOpen()(index);
}
