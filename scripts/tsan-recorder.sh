#!/usr/bin/env bash
# Runs the MIDI recorder's tests under ThreadSanitizer, once, apart from the
# sanitizer suite of test.sh: the input callback on the MIDI library's thread
# while the GUI thread changes the recorder's settings, receivers and port.
# Builds its own tree (build/tsan) and starts its own JACK server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/install-deps.sh"
kuvo_install_all "$root" test
build="$root/build/tsan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" -DKUVO_SANITIZE=OFF -DKUVO_WERROR=ON \
  -DKUVO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "${KUVO_JOBS:-4}" --target tst_midi_midirecorder

export JACK_DEFAULT_SERVER="kuvo-tsan-$$" JACK_NO_START_SERVER=1
jack_log=$(mktemp)
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 >"$jack_log" 2>&1 &
jack_pid=$!
trap 'kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null; rm -f "$jack_log"' EXIT
for _ in $(seq 50); do
  jack_lsp >/dev/null 2>&1 && break
  sleep 0.1
done

# JACK's and Qt's own code is not instrumented: their internal handovers are
# not ours to judge (tests/tsan.supp).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp"
QT_QPA_PLATFORM=offscreen CI=true "$build/tests/tst_midi_midirecorder"
