#!/usr/bin/env bash
# Builds the outside libraries the desktop game takes from Debian's source packages instead of
# their -dev packages, into build/native-libs (the top CMakeLists.txt looks there):
#   - cpp-httplib as its single header, without OpenSSL, zlib and brotli. Debian's shared library is
#     built with OpenSSL and loads and starts it (3.5 MB resident), while the game's requests are plain
#     http.
#   - SDL_mixer as a static library that plays WAV only. Debian's links fluidsynth and with it glib,
#     jack, readline and more (2.5 MB resident) for formats the game never plays.
#   - SDL_image as a static library that reads and writes PNG only, through Debian's libpng as
#     Debian's own build does; that one also links the JPEG, TIFF and WebP libraries.
# Called by scripts/setup.sh; a finished build is kept (build/native-libs/.done-VERSION).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/native-libs
stamp=$out/.done-2
[ -f "$stamp" ] && exit 0
start=$(date +%s)
source scripts/packages.sh
src=$root/build/sources
fetch_sources "$src" cpp-httplib libsdl2-mixer libsdl2-image

rm -rf "$out"
mkdir -p "$out/include"
httplib=$(source_dir "$src" cpp-httplib)
cp "$httplib/httplib.h" "$httplib/LICENSE" "$out/include/"
mv "$out/include/LICENSE" "$out/include/httplib.LICENSE"

work=$(mktemp -d)
log=$out/build.log
trap 'status=$?; rm -rf "$work"
    [ $status -eq 0 ] || { echo "native-libs: failed; the last lines of $log:" >&2; tail -n 20 "$log" >&2; }' EXIT
cm() { # cm NAME SOURCE-PACKAGE [cmake options...]: one static library with its own CMake
    local name=$1 dir
    dir=$(source_dir "$src" "$2")
    shift 2
    cmake -S "$dir" -B "$work/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >>"$log" 2>&1
    cmake --build "$work/$name" -j"${CITYLOOM_JOBS:-$(nproc)}" >>"$log" 2>&1
    cmake --install "$work/$name" >>"$log" 2>&1
}
cm sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
cm sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
touch "$stamp"
echo "native-libs: cpp-httplib, SDL_mixer and SDL_image built in $(($(date +%s) - start)) s"
