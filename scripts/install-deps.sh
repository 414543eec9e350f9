#!/usr/bin/env bash
# Installs every Debian package that building, running and testing scenotron needs.
# Idempotent: packages already present are left alone. Runs as root or through sudo.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  # platform layer
  libsdl2-dev libgtk-3-dev libepoxy-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri
  libstb-dev libopenmpt-dev libkissfft-dev libjpeg62-turbo-dev zlib1g-dev fonts-dejavu-core
  # comparison readers for the scene benchmarks and tests
  libassimp-dev lib3ds-dev
  # desktop and tools used by the end-to-end tests
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick openmpt123 ffmpeg sox desktop-file-utils
  # the Debian package's checker, used by the package test
  lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available:" >&2
  echo "  ${missing[*]}" >&2
  echo "install-deps: install them as root (apt-get install ...) and run again." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
