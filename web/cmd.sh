#!/usr/bin/env bash
# The browser build.
#   web/build   the wasm libraries (cached, web/libs.sh), then the game and our page in build-web/site
#   web/serve   serves build-web/site on http://127.0.0.1:8023/ (PORT=...)
#   web/test    builds, then plays the page in headless chromium (web/client/browser_test.mjs)
# The native build (BUILD_DIR, default build/) supplies the content and the headless
# runner whose title shot the browser's title is compared with.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
native=$(realpath -m "${BUILD_DIR:-build}")
web=$(realpath -m "${WEB_BUILD_DIR:-build-web}")
site="$web/site"
jobs=${WEB_JOBS:-6}
# Debian's emcc needs Debian's own Node modules (acorn) on Node 20.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

need_tools() {
  local missing=()
  command -v emcc >/dev/null || missing+=(emscripten)
  command -v chromium >/dev/null || missing+=(chromium)
  command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
  [ ${#missing[@]} -eq 0 ] && return
  echo "web: installing ${missing[*]}" >&2
  local sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y -q "${missing[@]}" >&2
}

build_native() {
  if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
  fi
  cmake --build "$native" -j"$jobs" --target content skivvle-headless >&2
}

build_web() {
  need_tools
  build_native
  local prefix
  prefix=$(WEB_JOBS=$jobs "$root/web/libs.sh" "$web" | tail -1)
  # -msimd128: the renderer's blending loops vectorise as they do natively.
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
  CFLAGS="-msimd128" CXXFLAGS="-msimd128" \
    emcmake cmake -S "$root" -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DSKIVVLE_TESTS=OFF -DSKIVVLE_BENCHMARKS=OFF -DSKIVVLE_CONTENT=OFF \
      -DSKIVVLE_INSTALL_DATADIR=/content -DSKIVVLE_WEB_CONTENT="$native/data" >&2
  cmake --build "$web/game" -j"$jobs" --target skivvle >&2
  mkdir -p "$site"
  cp "$root"/web/page/* "$web"/game/skivvle.js "$web"/game/skivvle.wasm "$web"/game/skivvle.data "$site/"
  echo "web: the page is in $site ($(du -sh "$site" | cut -f1))" >&2
}

case "${1:-}" in
  build) build_web ;;
  serve)
    [ -f "$site/skivvle.wasm" ] || build_web
    port=${PORT:-8023}
    echo "web: http://127.0.0.1:$port/ (Ctrl+C ends)" >&2
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" ;;
  test)
    build_web
    exec node --experimental-websocket "$root/web/client/browser_test.mjs" --site "$site" --runner "$native/tools/headless/skivvle-headless" \
      --data "$native/data" --saves "$root/tests/fixtures/saves" --out "$web/test" ;;
  *) echo "usage: web/build, web/serve or web/test" >&2; exit 2 ;;
esac
