#!/usr/bin/env bash
# Installs what is missing, checks the formatting, compiles the library once
# as every file stands on its own, builds with AddressSanitizer and UBSan
# (warnings are errors) and runs every test. Exits non-zero on any failure.
set -euo pipefail
started=$(date +%s)
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/install-deps.sh"
kuvo_install_all "$root"
jobs=$(nproc)

"$root/scripts/check-format.sh"

# Include honesty: no unity build and no precompiled header, so a file that
# does not include what it uses fails; every header is compiled on its own
# too. Compile only, unoptimised and without debug information.
honest="$root/build/honest"
cmake -S "$root" -B "$honest" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O0" \
  -DKUVO_UNITY=OFF -DKUVO_PCH=OFF -DKUVO_HEADER_CHECK=ON -DKUVO_WERROR=ON -DKUVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$honest" -j "$jobs" --target kuvocore kuvo_headercheck

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKUVO_SANITIZE=ON -DKUVO_WERROR=ON -DKUVO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
echo "test.sh finished in $(( $(date +%s) - started )) s"
exit $status
