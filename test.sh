#!/usr/bin/env bash
# Installs what is missing, checks the formatting, compiles the library once
# as every file stands on its own, builds with AddressSanitizer and UBSan
# (warnings are errors) and runs every test. Exits non-zero on any failure.
set -euo pipefail
started=$(date +%s)
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/install-deps.sh"
kuvo_install_all "$root" test
jobs=$(nproc)

# Wall and CPU time of each stage (CPU: user+sys of everything it started),
# so that a slow CI run shows where the time goes.
stage_wall=$(date +%s)
stage_cpu=0
kuvo_stage_done() {
  local now cpu times_file
  now=$(date +%s)
  # `times` must run in this shell (not in a pipe); its second line is the
  # children's user and system time.
  times_file=$(mktemp)
  times >"$times_file"
  cpu=$(sed -n 2p "$times_file" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/);
                                         printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')
  rm -f "$times_file"
  echo "test.sh stage $1: $(( now - stage_wall )) s wall, $(( cpu - stage_cpu )) s CPU"
  stage_wall=$now
  stage_cpu=$cpu
}

"$root/scripts/check-format.sh"
kuvo_stage_done "format check"

# Include honesty: no unity build and no precompiled header, so a file that
# does not include what it uses fails; every header is compiled on its own
# too. Compile only, unoptimised and without debug information.
honest="$root/build/honest"
cmake -S "$root" -B "$honest" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O0" \
  -DKUVO_UNITY=OFF -DKUVO_PCH=OFF -DKUVO_HEADER_CHECK=ON -DKUVO_WERROR=ON -DKUVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$honest" -j "$jobs" --target kuvocore_libraries kuvo_headercheck
kuvo_stage_done "include-honesty build"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKUVO_SANITIZE=ON -DKUVO_WERROR=ON -DKUVO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
kuvo_stage_done "sanitizer build"

# A sound server of our own with a null sink, for the test that plays through
# a real stream and records the sink's monitor; stopped by its PID.
pulse_dir=$(mktemp -d)
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
  --load="module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
  --load="module-null-sink sink_name=kuvo_null" >"$pulse_dir/log" 2>&1 &
pulse_pid=$!
kuvo_stop_pulse() {
  kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null || true
  rm -rf "$pulse_dir"
}
trap kuvo_stop_pulse EXIT
export PULSE_SERVER="unix:$pulse_dir/native"
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done

# A JACK server of our own with the dummy back end, for the MIDI input tests:
# a virtual keyboard port plays into the recorder. Stopped by its PID.
export JACK_DEFAULT_SERVER="kuvo-test-$$" JACK_NO_START_SERVER=1
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 >"$pulse_dir/jack.log" 2>&1 &
jack_pid=$!
kuvo_stop_jack() {
  kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null || true
}
trap 'kuvo_stop_jack; kuvo_stop_pulse' EXIT
for _ in $(seq 50); do
  jack_lsp >/dev/null 2>&1 && break
  sleep 0.1
done

status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
kuvo_stage_done "tests"
echo "test.sh finished in $(( $(date +%s) - started )) s"
exit $status
