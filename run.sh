#!/usr/bin/env bash
# Installs what building and running Kuvo needs and is missing, builds a
# release binary and starts Kuvo with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/install-deps.sh"
kuvo_install_all "$root" run

build="$root/build/release"
# Configured once: the build itself runs CMake again when a CMakeLists.txt,
# the layering table or the set of source files changes. A tree configured
# another way (the benchmarks' build of the same folder) keeps its options.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUVO_BUILD_TESTS=OFF >/dev/null
fi
# The program and its instrument samples, never the tests a tree may hold.
cmake --build "$build" -j "$(nproc)" --target kuvo kuvo_samples
exec "$build/src/kuvo" "$@"
