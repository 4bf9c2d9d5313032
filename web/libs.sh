#!/usr/bin/env bash
# Builds the libraries the game needs for wasm from Debian's source packages:
# zlib, libpng, libjpeg-turbo, giflib, SDL2 and SDL2_mixer (WAV and dr_mp3 only).
# Usage: web/libs.sh BUILD_DIR [--check]   (prints the install prefix on its last line)
#
# The result is cached by the source versions and the flags below, in the first
# writable of $SKIVVLE_WEB_CACHE, /var/cache/skivvle-web, $XDG_CACHE_HOME/skivvle-web
# (~/.cache/skivvle-web) and BUILD_DIR/wasm-libs, so a fresh clone on the same
# machine builds only the game. Sources come from the Debian archive only, through
# a private apt configuration (the machine's own sources are left alone).
set -euo pipefail
build=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
jobs=${WEB_JOBS:-$(nproc)}
libflags="-O2"
# Bump when the steps below change what they build.
recipe=1

mirror=${SKIVVLE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=${SKIVVLE_DEBIAN_SUITE:-bookworm}
apt_dir="$build/wasm-apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
printf 'deb-src %s %s main\ndeb-src %s %s-updates main\n' "$mirror" "$suite" "$mirror" "$suite" > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
packages=(zlib libpng1.6 libjpeg-turbo giflib libsdl2 libsdl2-mixer)

# The source index is refreshed once a day at most.
if [ -z "$(find "$apt_dir/lists" -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
  apt-get "${apt_opts[@]}" -q update >&2
fi
versions="" pinned=()
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web: no Debian source package $p" >&2; exit 1; }
  versions+="$p=$v "
  pinned+=("$p=$v")
done
key=$(printf '%s|%s|%s|%s' "$versions" "$libflags" "$(emcc --version | head -1)" "$recipe" |
      sha256sum | cut -c1-16)

cache=""
for c in "${SKIVVLE_WEB_CACHE:-}" /var/cache/skivvle-web "${XDG_CACHE_HOME:-$HOME/.cache}/skivvle-web" "$build/wasm-libs"; do
  [ -n "$c" ] || continue
  if mkdir -p "$c" 2>/dev/null && [ -w "$c" ]; then cache=$c; break; fi
done
prefix="$cache/$key"
# --check: only say whether the cache holds them (exit 0) or not (exit 1).
if [ "${2:-}" = --check ]; then [ -f "$prefix/.complete" ]; exit; fi
# One builder at a time for this key; a second one waits and then uses its result.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "web: wasm libraries from the cache $prefix" >&2
  echo "$prefix"
  exit 0
fi

echo "web: building the wasm libraries ($versions) into $prefix" >&2
src="$build/wasm-src"
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
(cd "$src" && apt-get "${apt_opts[@]}" -q source "${pinned[@]}" >&2)
folder() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

export CFLAGS="$libflags" CXXFLAGS="$libflags"
cmake_lib() {  # folder, then options
  local dir=$1; shift
  emcmake cmake -S "$dir" -B "$dir/wasm-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  emmake cmake --build "$dir/wasm-build" -j"$jobs" >&2
  cmake --install "$dir/wasm-build" >&2
}

# Debian's zlib source leaves out the Windows files that its CMake list names.
(cd "$(folder zlib)" && emconfigure ./configure --static --prefix="$prefix" >&2 && emmake make -j"$jobs" install >&2)
cmake_lib "$(folder libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_lib "$(folder libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4  # its type-size probe misreads wasm32

# giflib has only a Makefile: its library is eight C files.
gif=$(folder giflib)
mkdir -p "$gif/wasm-build"
for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  emcc $libflags -c "$gif/$f.c" -o "$gif/wasm-build/$f.o"
done
emar rcs "$prefix/lib/libgif.a" "$gif"/wasm-build/*.o
cp "$gif/gif_lib.h" "$prefix/include/"

cmake_lib "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_lib "$(folder libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# SDL2_mixer's CMake build installs no pkg-config file for a static library.
mixer_version=$(sed -n 's/^libsdl2-mixer=\([0-9.]*\).*/\1/p' <<<"${versions// /$'\n'}")
cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SDL2_mixer
Description: mixer library for SDL2 (WAV and MP3)
Version: $mixer_version
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
echo "$versions" > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$src"
echo "$prefix"
