#!/usr/bin/env bash
# web/build_deps.sh: builds the game's libraries for wasm from Debian's sources into a cache prefix.
#
#   web/build_deps.sh CACHE_ROOT      prints the prefix (CACHE_ROOT/<key>) on its last line
# The key covers the source versions, the emscripten version and RECIPE, so a new version of
# any of them builds a fresh prefix beside the old one. Raise RECIPE when the steps change.
set -euo pipefail
RECIPE=2
root="$1"
here="$(cd "$(dirname "$0")" && pwd)"
packages=(zlib libpng1.6 freetype harfbuzz sqlite3 libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
jobs="${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"
export NODE_PATH=/usr/share/nodejs

versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ { print $2; exit }')
  [ -n "$v" ] || { echo "build_deps: no source for $p (is a deb-src entry there?)" >&2; exit 2; }
  versions+="$p=$v "
done
key=$( (echo "$versions recipe=$RECIPE"; emcc --version | head -1) | sha256sum | cut -c1-16)
prefix="$root/$key"
if [ -f "$prefix/.done" ]; then echo "$prefix"; exit 0; fi

echo "build_deps: building ${packages[*]} into $prefix (several minutes, once)" >&2
work="$root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/lib/pkgconfig" "$prefix/include"
cd "$work/src"
for p in "${packages[@]}"; do
  apt-get source --download-only -qq "$p" >/dev/null 2>&1
done
# apt checked the files against the signed index; dpkg-source has no keyring to check again.
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

CFLAGS="-O2"
pc() {  # name version cflags libs [requires]
  cat > "$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for wasm
Version: $2
Requires: ${5:-}
Cflags: -I$prefix/include $3
Libs: -L$prefix/lib $4
PC
}
# Compiles the given C files into one static library.
archive() {  # lib.a flags... -- files...
  local lib="$1"; shift
  local flags=(); while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  local objs=() n=0 f
  mkdir -p "$work/obj/$lib"
  for f in "$@"; do
    n=$((n + 1)); objs+=("$work/obj/$lib/$n.o")
  done
  n=0
  for f in "$@"; do
    n=$((n + 1)); echo "emcc $CFLAGS ${flags[*]} -c $f -o $work/obj/$lib/$n.o"
  done | xargs -P "$jobs" -I{} sh -c '{}'
  emar rcs "$prefix/lib/$lib" "${objs[@]}"
}

# zlib: its CMake build wants a Windows resource file Debian's tarball drops; configure works.
(cd "$(src zlib)" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
 emmake make -j"$jobs" libz.a >/dev/null && cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/")
pc zlib 1.2 "" "-lz"

d=$(src libpng1.6)
cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
archive libpng16.a -I"$d" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -- \
  "$d"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
cp "$d"/{png.h,pngconf.h,pnglibconf.h} "$prefix/include/"
ln -sf libpng16.a "$prefix/lib/libpng.a"
pc libpng 1.6 "" "-lpng16" zlib

# FreeType with PNG (the colour emoji are PNG bitmaps), without HarfBuzz (HarfBuzz uses it).
d=$(src freetype)
emcmake cmake -S "$d" -B "$work/freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
cmake --build "$work/freetype" -j"$jobs" >/dev/null
cmake --install "$work/freetype" >/dev/null

# HarfBuzz from its one-file build.
d=$(src harfbuzz)
em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$prefix/include/freetype2" \
  -c "$d/src/harfbuzz.cc" -o "$work/harfbuzz.o"
emar rcs "$prefix/lib/libharfbuzz.a" "$work/harfbuzz.o"
mkdir -p "$prefix/include/harfbuzz"
cp "$d"/src/hb.h "$d"/src/hb-*.h "$prefix/include/harfbuzz/"
pc harfbuzz 6.0.0 "-I$prefix/include/harfbuzz" "-lharfbuzz" freetype2

# SQLite: Debian ships the source tree; its makefile writes the one-file amalgamation.
d=$(src sqlite3)
mkdir -p "$work/sqlite"
(cd "$work/sqlite" && "$d/configure" >/dev/null && make sqlite3.c >/dev/null)
archive libsqlite3.a -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -- "$work/sqlite/sqlite3.c"
cp "$work/sqlite/sqlite3.h" "$prefix/include/"
pc sqlite3 3 "" "-lsqlite3"

# SDL converts text with its own UTF-8, UTF-16, UTF-32 and Latin-1 code: libc's iconv would bring
# into the page its tables for every CJK legacy encoding (125 KB gzip), which nothing here reads.
d=$(src libsdl2)
emcmake cmake -S "$d" -B "$work/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_SYSTEM_ICONV=OFF >/dev/null
cmake --build "$work/sdl2" -j"$jobs" >/dev/null
cmake --install "$work/sdl2" >/dev/null
sdlinc="-I$prefix/include/SDL2"

# The three companions are built from their sources directly: each has one feature set here.
d=$(src libsdl2-image)
archive libSDL2_image.a $sdlinc -I"$prefix/include" -DLOAD_PNG -DSDL_IMAGE_SAVE_PNG=1 \
  -DSDL_IMAGE_USE_COMMON_BACKEND -- "$d"/IMG*.c
cp "$d/SDL_image.h" "$prefix/include/SDL2/"
pc SDL2_image 2.6.3 "" "-lSDL2_image" "sdl2 libpng"

d=$(src libsdl2-ttf)
archive libSDL2_ttf.a $sdlinc -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" -DTTF_USE_HARFBUZZ=1 -- \
  "$d/SDL_ttf.c"
cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"
pc SDL2_ttf 2.20.1 "" "-lSDL2_ttf" "sdl2 freetype2 harfbuzz"

d=$(src libsdl2-mixer)
archive libSDL2_mixer.a $sdlinc -I"$d/src" -I"$d/src/codecs" -I"$d/include" -DMUSIC_WAV -- \
  "$d"/src/*.c "$d"/src/codecs/*.c
cp "$d/include/SDL_mixer.h" "$prefix/include/SDL2/"
pc SDL2_mixer 2.6.2 "" "-lSDL2_mixer" sdl2

echo "$versions" > "$prefix/versions"
touch "$prefix/.done"
rm -rf "$work"
echo "$prefix"
