#!/usr/bin/env bash
# Builds the libraries of the web build with emscripten, from Debian's source packages,
# into a cache: DEPS/src (the unpacked sources), DEPS/build, DEPS/prefix (headers and
# static libraries). Each library is built once; a stamp file marks it done, so delete
# DEPS (or its stamp) to build it again. Usage: deps.sh DEPS JOBS
set -euo pipefail
deps=$(realpath -m "$1")
jobs=$2
here=$(dirname "$(realpath "$0")")
prefix=$deps/prefix
mkdir -p "$deps/src" "$deps/build" "$prefix/lib" "$prefix/include"

# One exception model across every library of a link.
export CFLAGS="-O2 -fwasm-exceptions -ffp-contract=off"
export CXXFLAGS="$CFLAGS"
export LDFLAGS="-fwasm-exceptions"

# source NAME: the unpacked source folder of Debian's source package NAME.
source_of() {
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq "$1" >/dev/null)
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
  fi
  echo "$dir"
}

# once NAME COMMAND...: runs the build of NAME unless its stamp says it is done.
once() {
  local name=$1; shift
  [ -e "$deps/$name.done" ] && return 0
  echo "web: building $name (log: $deps/$name.log)"
  local start=$SECONDS status
  # Not under `if`, which would turn -e off inside the build steps.
  set +e
  (set -e; "$@") >"$deps/$name.log" 2>&1
  status=$?
  set -e
  if [ $status -ne 0 ]; then
    tail -n 40 "$deps/$name.log" >&2
    echo "web: building $name failed" >&2
    exit 1
  fi
  echo "web: $name built in $((SECONDS - start)) s"
  touch "$deps/$name.done"
}

build_openmpt() {
  local src; src=$(source_of libopenmpt)
  rm -rf "$deps/build/libopenmpt" && cp -a "$src" "$deps/build/libopenmpt"
  cd "$deps/build/libopenmpt"
  emconfigure ./configure -q --host=wasm32-unknown-none --prefix="$prefix" \
    --disable-shared --enable-static \
    --without-zlib --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile \
    --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sdl2 \
    --without-sndfile --without-flac --disable-openmpt123 --disable-examples --disable-tests \
    --disable-doxygen-doc
  emmake make -s -j"$jobs"
  emmake make -s install
}

build_jpeg() {
  local src; src=$(source_of libjpeg-turbo)
  emcmake cmake -S "$src" -B "$deps/build/libjpeg-turbo" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/node-run" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  cmake --build "$deps/build/libjpeg-turbo" --target jpeg-static --parallel "$jobs"
  cp "$deps/build/libjpeg-turbo/libjpeg.a" "$prefix/lib/"
  cp "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$deps/build/libjpeg-turbo/jconfig.h" "$prefix/include/"
}

# kissfft as the desktop's single-precision flavour, without Debian's -ffast-math.
build_kissfft() {
  local src; src=$(source_of kissfft)
  local out=$deps/build/kissfft
  mkdir -p "$out" "$prefix/include/kissfft"
  for file in kiss_fft kiss_fftr; do
    emcc $CFLAGS -Dkiss_fft_scalar=float -I"$src" -c "$src/$file.c" -o "$out/$file.o"
  done
  rm -f "$prefix/lib/libkissfft-float.a"  # emar adds to an archive that is there, broken or not
  emar rcs "$prefix/lib/libkissfft-float.a" "$out/kiss_fft.o" "$out/kiss_fftr.o"
  cp "$src"/*.h "$prefix/include/kissfft/"
}

build_googletest() {
  emcmake cmake -S /usr/src/googletest -B "$deps/build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/node-run" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -Dgtest_disable_pthreads=ON
  cmake --build "$deps/build/googletest" --parallel "$jobs"
  cmake --install "$deps/build/googletest"
}

once libopenmpt build_openmpt
once libjpeg-turbo build_jpeg
once kissfft build_kissfft
once googletest build_googletest
