#!/usr/bin/env bash
# Rewrites the reference files under tests/data/ from what the program does
# now, by running every test that compares with a reference file with
# KUVO_UPDATE_REFERENCES set. Review the result with `git diff tests/data`
# before committing it: every changed line is a changed layout.
#
#   scripts/refresh-references.sh [build folder]   (default: build/test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "No build in $build: run ./test.sh first, or name a build folder." >&2
  exit 1
fi
cmake --build "$build" -j "$(nproc)"

# tests/score/items/tst_nlinelayout.cpp is the CTest test score.items.nlinelayout.
tests=()
while IFS= read -r file; do
  rel="${file#"$root/tests/"}"
  name="$(basename "$rel" .cpp)"
  tests+=("$(dirname "$rel" | tr / .).${name#tst_}")
done < <(grep -rl --include='tst_*.cpp' 'compareWithReference' "$root/tests" | sort)
if [ ${#tests[@]} -eq 0 ]; then
  echo "No test compares with a reference file." >&2
  exit 1
fi
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
KUVO_UPDATE_REFERENCES=1 ctest --test-dir "$build" -R "$regex" --output-on-failure
git -C "$root" status --short -- tests/data
