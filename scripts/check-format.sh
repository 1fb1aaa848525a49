#!/usr/bin/env bash
# Fails when clang-format (with .clang-format) would change a C++ file that
# git tracks; with --fix it formats them in place instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Some files are not formatted: scripts/check-format.sh --fix formats them." >&2
  exit 1
fi
