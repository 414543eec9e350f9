#!/usr/bin/env bash
# Installs every Debian package that building, running and testing scenotron needs.
# Idempotent: packages already present are left alone. Runs as root or through sudo.
set -euo pipefail
source "$(dirname "$0")/apt_helpers.sh"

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

missing_packages "${packages[@]}"
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
find_root "${missing[*]}"

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
