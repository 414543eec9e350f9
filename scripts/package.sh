#!/usr/bin/env bash
# Makes the Debian package: installs what is missing, builds what the package holds
# (the program, the launcher, the tools, the demo content, the icon, the manual pages;
# no test or benchmark) in build-package/, makes the .deb there and says how to
# install it. Runs as root or, for the install step, through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=$PWD/build-package
# Debian's hardening flags (stack protector, fortified calls, full RELRO, bind now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCN_TESTS=OFF -DSCN_BENCH=OFF \
  -DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build"  # all cores, or CMAKE_BUILD_PARALLEL_LEVEL
rm -f "$build"/scenotron_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/scenotron_*.deb)
[ -f "${debs[0]}" ] || { echo "package: cpack made no package in $build" >&2; exit 1; }
if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo "; fi
echo "package: made ${debs[0]}"
echo "package: install it with: ${as_root}apt-get install ${debs[0]}"
echo "package: then start the disk with: scenotron"
