#!/usr/bin/env bash
# Sets up the web build: the Debian packages of the toolchain (emscripten, chromium, chromium-driver,
# nodejs/npm, tcl for SQLite's amalgamation), then the libraries the game links, built for WebAssembly
# from Debian's own source packages into a sysroot.
# The sysroot is built once per machine, not once per checkout: it is kept in the machine's cache
# (CITYLOOM_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/cityloom) under a key made of this script, the
# source packages' versions, the compiler's version and the header packages' versions, and
# build/web-sysroot links to it. Only a sysroot whose key matches is reused; it is built in a folder
# of its own and renamed into place when complete, so a half-built one is never taken.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${CITYLOOM_JOBS:-$(nproc)}

packages=(emscripten chromium chromium-driver dpkg-dev xz-utils tcl
    libtomlplusplus-dev libcli11-dev libfmt-dev fonts-noto-cjk fonttools brotli)
# Node.js may come with its own npm (nodesource's package); only a missing command asks for Debian's.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
source scripts/packages.sh
install_missing web-setup --no-install-recommends -- "${packages[@]}"

sources=(zlib sqlite3 gmp freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d)
prepare_source_apt
versions=$(source_versions "${sources[@]}")
compiler=$(NODE_PATH=/usr/share/nodejs emcc --version | head -n 1)
headers=$(dpkg-query -W libtomlplusplus-dev libcli11-dev libfmt-dev)
key=$(printf '%s\n' "$(cat scripts/web-setup.sh)" "$versions" "$compiler" "$headers" | sha256sum | cut -c1-16)
cached=$cityloom_cache/web-sysroot-$key
link=$root/build/web-sysroot
mkdir -p "$root/build"
if [ -f "$cached/.done" ]; then
    [ "$(readlink "$link" 2>/dev/null)" = "$cached" ] || { rm -rf "$link" && ln -s "$cached" "$link"; }
    echo "web-setup: the sysroot is in the cache ($cached)"
    exit 0
fi
start=$(date +%s)
sysroot=$cityloom_cache/web-sysroot-$key.partial-$$
mkdir -p "$cityloom_cache/logs"
build_log=$cityloom_cache/logs/web-sysroot-$key.log
: >"$build_log"
trap 'status=$?; rm -rf "$sysroot"
    [ $status -eq 0 ] || { echo "web-setup: failed; the last lines of $build_log:" >&2; tail -n 20 "$build_log" >&2; }' EXIT
echo "web-setup: building the sysroot (key $key; a few minutes, once per machine); its log: $build_log"

# Debian's sources, shared with scripts/native-libs.sh.
src=$root/build/sources
fetch_sources "$src" "${sources[@]}"
for p in "${sources[@]}"; do # dir_zlib, dir_libsdl2_image, ...: the folders apt-get source made
    d=$(source_dir "$src" "$p")
    declare "dir_${p//-/_}=$d"
done

# Small, fast code without debug info: the page is built once per checkout and loaded once per test.
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules, which a Node.js
# from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cflags="-Os -g0"
# Only archives are made here, so nothing is ever linked but the configure checks' test programs:
# those link unoptimised, which spares each its optimiser passes (most of a configure's time).
ldflags="-O0"
prefix=$sysroot/usr
mkdir -p "$prefix/include" "$prefix/lib" "$sysroot/build"
cm() { # cm NAME SOURCE-DIR [cmake options...]: one library with its own CMake, installed into the prefix
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$sysroot/build/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags -fexceptions" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >>"$build_log" 2>&1
    cmake --build "$sysroot/build/$name" -j"$jobs" >>"$build_log" 2>&1
    cmake --install "$sysroot/build/$name" >>"$build_log" 2>&1
    echo "web-setup: $name built"
}

# zlib: its plain C files (the Debian source has no Windows folder, which its CMake wants).
if [ ! -f "$prefix/lib/libz.a" ]; then
    zb=$sysroot/build/zlib
    mkdir -p "$zb"
    cp "$dir_zlib/zconf.h.in" "$zb/zconf.h"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        emcc $cflags -DZ_HAVE_UNISTD_H -I"$zb" -c "$dir_zlib/$f.c" -o "$zb/$f.o" &
    done
    for job in $(jobs -p); do wait "$job"; done
    emar rcs "$prefix/lib/libz.a" "$zb"/*.o
    cp "$dir_zlib/zlib.h" "$zb/zconf.h" "$prefix/include/"
    echo "web-setup: zlib built"
fi

# SQLite: the amalgamation, made from the full source (needs tclsh), then one object.
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
    sq=$sysroot/build/sqlite3
    mkdir -p "$sq"
    (cd "$sq" && "$dir_sqlite3/configure" --disable-tcl >>"$build_log" 2>&1 && make -j"$jobs" sqlite3.c >>"$build_log" 2>&1)
    emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
        -c "$sq/sqlite3.c" -o "$sq/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
    cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"
    echo "web-setup: sqlite3 built"
fi

# GMP and its C++ interface, portable C only.
if [ ! -f "$prefix/lib/libgmpxx.a" ]; then
    gb=$sysroot/build/gmp
    mkdir -p "$gb"
    # The Debian source leaves out the manual; its folder only needs a Makefile that does nothing.
    gs=$dir_gmp
    [ -f "$gs/doc/Makefile.in" ] || { mkdir -p "$gs/doc" && printf '.DEFAULT:\n\t@:\nall:\n' >"$gs/doc/Makefile.in"; }
    (cd "$gb" && CC_FOR_BUILD=gcc emconfigure "$gs/configure" -C --host=none --disable-assembly \
        --enable-cxx --disable-shared --prefix="$prefix" CFLAGS="$cflags" CXXFLAGS="$cflags -fexceptions" LDFLAGS="$ldflags" \
        >>"$build_log" 2>&1 && emmake make -j"$jobs" >>"$build_log" 2>&1 && emmake make install >>"$build_log" 2>&1)
    echo "web-setup: gmp built"
fi

cm freetype "$dir_freetype" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
cm sdl2 "$dir_libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
cm sdl2_image "$dir_libsdl2_image" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cm sdl2_ttf "$dir_libsdl2_ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm sdl2_mixer "$dir_libsdl2_mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
cm box2d "$dir_box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# Header-only libraries come from their Debian -dev packages.
cp -r /usr/include/toml++ /usr/include/CLI /usr/include/fmt "$prefix/include/"

rm -rf "$sysroot/build"
touch "$sysroot/.done"
# Into place in one rename; a sysroot another set-up finished meanwhile is as good as this one.
mv -T "$sysroot" "$cached" 2>/dev/null || [ -f "$cached/.done" ]
rm -rf "$link" && ln -s "$cached" "$link"
echo "web-setup: sysroot built in $(($(date +%s) - start)) s ($(du -sh "$cached/usr/lib" | cut -f1) of libraries, in $cached)"
