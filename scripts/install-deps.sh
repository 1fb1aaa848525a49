#!/usr/bin/env bash
# Installs what Kuvo needs to build and test, and only what is missing, so a
# second run costs a few dpkg queries. Sourced by run.sh and test.sh.
set -euo pipefail

KUVO_DEB_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5sql5-sqlite libsqlite3-dev
  qttools5-dev qttools5-dev-tools
  librtaudio-dev librtmidi-dev zlib1g-dev libkf5archive-dev
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra libbenchmark-dev
  xvfb xdotool imagemagick tesseract-ocr tesseract-ocr-eng libx11-dev
  poppler-utils libxml2-utils librsvg2-bin python3-mido midicsv qttranslations5-l10n
  pulseaudio pulseaudio-utils jackd2 sox
  fluidsynth fluid-soundfont-gm
  nodejs npm
)

kuvo_as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

kuvo_install_debs() {
  local missing=()
  for pkg in "${KUVO_DEB_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  # node and npm may come with the machine instead of from Debian.
  if command -v node >/dev/null && command -v npm >/dev/null; then
    local keep=()
    for pkg in "${missing[@]}"; do
      [[ "$pkg" == nodejs || "$pkg" == npm ]] || keep+=("$pkg")
    done
    missing=("${keep[@]+"${keep[@]}"}")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    kuvo_as_root apt-get update -qq
    # jackd2 asks whether to allow real-time scheduling; the tests run it without.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | kuvo_as_root debconf-set-selections
    DEBIAN_FRONTEND=noninteractive kuvo_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# Data packages from the npm registry (the music font), kept under
# third_party/ and never committed.
kuvo_install_npm() {
  local root="$1"
  local marker="$root/third_party/node_modules/.kuvo-installed"
  if [ ! -f "$marker" ] || [ "$root/package.json" -nt "$marker" ]; then
    mkdir -p "$root/third_party"
    cp "$root/package.json" "$root/third_party/package.json"
    [ -f "$root/package-lock.json" ] && cp "$root/package-lock.json" "$root/third_party/package-lock.json"
    (cd "$root/third_party" && npm install --no-audit --no-fund --silent)
    touch "$root/third_party/node_modules/.kuvo-installed"
  fi
}

kuvo_install_all() {
  local root="$1"
  kuvo_install_debs
  if [ -f "$root/package.json" ]; then kuvo_install_npm "$root"; fi
}
