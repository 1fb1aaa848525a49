#!/usr/bin/env bash
# Installs what Kuvo needs, and only what is missing: `kuvo_install_all ROOT`
# what building and running the program needs (run.sh), `kuvo_install_all
# ROOT test` that and what the tests need (test.sh). A second run costs one
# dpkg query. Sourced by run.sh, test.sh and the other scripts.
set -euo pipefail

# Compilers and build tools, the libraries and Qt tools the build links and
# runs, the fonts the glyphs and pictures are drawn from and the program
# substitutes, Qt's own Turkish texts, and fluidsynth with the General MIDI
# SoundFont that the instruments' samples are made from. RtAudio and RtMidi
# accept either JACK; apt would pick JACK 1, which the tests' jackd2 then
# removes together with them, so JACK 2's library is named beside them.
KUVO_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5sql5-sqlite libsqlite3-dev
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  librtaudio-dev librtmidi-dev libjack-jackd2-dev zlib1g-dev libkf5archive-dev
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  fluidsynth fluid-soundfont-gm
  nodejs npm
)

# What the tests use besides: the formatter and the benchmark library, a
# private X display with the tools that drive and read it, the PDF, SVG,
# XML, MIDI and audio tools that check the exports, and the sound servers
# the playback and MIDI tests run.
KUVO_TEST_PACKAGES=(
  ccache clang-format libbenchmark-dev
  xvfb xdotool imagemagick tesseract-ocr tesseract-ocr-eng libx11-dev
  poppler-utils libxml2-utils librsvg2-bin python3-mido midicsv
  pulseaudio pulseaudio-utils jackd2 sox
)

kuvo_as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# The packages of the arguments that are not installed, one a line. One
# query for all: dpkg-query lists the installed ones and exits non-zero
# when it knows some name not at all, which is as missing as any other.
kuvo_missing_debs() {
  local -A installed=()
  local name status
  while read -r name status; do
    [ "$status" = "install ok installed" ] && installed[$name]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true)
  local pkg
  for pkg in "$@"; do
    [ -n "${installed[$pkg]+x}" ] || echo "$pkg"
  done
}

kuvo_install_debs() {
  local requested=() missing=()
  local pkg
  for pkg in "$@"; do
    # node and npm may come with the machine instead of from Debian.
    if [[ "$pkg" == nodejs || "$pkg" == npm ]] && command -v node >/dev/null && command -v npm >/dev/null; then
      continue
    fi
    requested+=("$pkg")
  done
  while IFS= read -r pkg; do
    missing+=("$pkg")
  done < <(kuvo_missing_debs "${requested[@]}")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    kuvo_as_root apt-get update -qq
    # jackd2 asks whether to allow real-time scheduling; the tests run it without.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | kuvo_as_root debconf-set-selections
    # Every package asked for goes into the one call, installed or not, so
    # that apt settles on a set that keeps them all rather than removing one
    # that conflicts with a missing one.
    DEBIAN_FRONTEND=noninteractive kuvo_as_root apt-get install -y -qq --no-install-recommends "${requested[@]}" >/dev/null
    local still_missing
    still_missing=$(kuvo_missing_debs "${requested[@]}" | tr '\n' ' ')
    if [ -n "${still_missing// /}" ]; then
      echo "These packages are still not installed after apt-get: ${still_missing% }" >&2
      return 1
    fi
  fi
}

# Data packages from the npm registry, kept under third_party/ and never
# committed: the music font the build needs, and for the tests (package.json's
# devDependencies) the toolkit that reads the exported MusicXML.
kuvo_install_npm() {
  local root="$1" purpose="$2"
  local modules="$root/third_party/node_modules"
  local run_marker="$modules/.kuvo-installed" test_marker="$modules/.kuvo-installed-test"
  local fresh_run=false fresh_test=false
  [ -f "$run_marker" ] && [ ! "$root/package.json" -nt "$run_marker" ] && fresh_run=true
  [ -f "$test_marker" ] && [ ! "$root/package.json" -nt "$test_marker" ] && fresh_test=true
  if $fresh_test || { [ "$purpose" = run ] && $fresh_run; }; then
    return
  fi
  mkdir -p "$root/third_party"
  cp "$root/package.json" "$root/third_party/package.json"
  [ -f "$root/package-lock.json" ] && cp "$root/package-lock.json" "$root/third_party/package-lock.json"
  # Leaving out the tests' packages would remove them where the tests had
  # them: only a tree that never had them stays without.
  if [ "$purpose" = run ] && [ ! -f "$test_marker" ]; then
    (cd "$root/third_party" && npm install --omit=dev --no-audit --no-fund --silent)
    touch "$run_marker"
  else
    (cd "$root/third_party" && npm install --no-audit --no-fund --silent)
    touch "$run_marker" "$test_marker"
  fi
}

# kuvo_install_all ROOT [run|test]
kuvo_install_all() {
  local root="$1" purpose="${2:-run}"
  if [ "$purpose" = test ]; then
    kuvo_install_debs "${KUVO_RUN_PACKAGES[@]}" "${KUVO_TEST_PACKAGES[@]}"
  else
    kuvo_install_debs "${KUVO_RUN_PACKAGES[@]}"
  fi
  if [ -f "$root/package.json" ]; then kuvo_install_npm "$root" "$purpose"; fi
}
