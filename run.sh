#!/usr/bin/env bash
# Installs what is missing, builds a release binary and starts Kuvo with the
# given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/install-deps.sh"
kuvo_install_all "$root"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/src/kuvo" "$@"
