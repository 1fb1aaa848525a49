#pragma once

// Whether a JACK server runs for this user, asked without JACK's library:
// a JACK client that finds no server prints a complaint on the terminal,
// so the audio output and the MIDI input turn to JACK only when this
// answers true.
namespace JackServer {

// True when the server named by "JACK_DEFAULT_SERVER" ("default" when
// unset) accepts connections on its socket.
bool running();

} // namespace JackServer
