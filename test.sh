#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs
# every test. Exits non-zero on any failure.
set -euo pipefail
started=$(date +%s)
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/install-deps.sh"
kuvo_install_all "$root"

build="$root/build/test"
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKUVO_SANITIZE=ON -DKUVO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
echo "test.sh finished in $(( $(date +%s) - started )) s"
exit $status
