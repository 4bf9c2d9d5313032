#!/usr/bin/env bash
# CI's browser stage: installs emscripten and chromium when missing, then runs
# web/test on the CI build's content and runner (BUILD_DIR, default build-ci).
# A cold wasm library cache costs more than a 2-core machine's budget holds
# (README, "The browser build"): there it is skipped with a line saying so, unless
# CI_WEB=1; CI_WEB=0 always skips.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
mode="${CI_WEB:-auto}"
if [ "$mode" = 0 ]; then echo "ci: the browser stage is off (CI_WEB=0)"; exit 0; fi
if ! command -v apt-get >/dev/null; then echo "ci: the browser stage needs Debian's packages; skipped"; exit 0; fi

missing=()
command -v emcc >/dev/null || missing+=(emscripten)
command -v chromium >/dev/null || missing+=(chromium)
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  if ! $sudo apt-get install -y -q "${missing[@]}" >/dev/null; then
    echo "ci: could not install ${missing[*]}; the browser stage is skipped"
    exit 0
  fi
fi
if ! node --experimental-websocket -e 'new WebSocket("ws://127.0.0.1:1").onerror = () => {}' 2>/dev/null; then
  echo "ci: the browser test needs Node 20.10 or later (WebSocket); skipped"
  exit 0
fi

export BUILD_DIR="${BUILD_DIR:-build-ci}" WEB_BUILD_DIR="${WEB_BUILD_DIR:-build-ci-web}"
export NODE_PATH=/usr/share/nodejs
rm -rf "$WEB_BUILD_DIR/game" "$WEB_BUILD_DIR/site" "$WEB_BUILD_DIR/test"
if [ "$mode" = auto ] && [ "$(nproc)" -lt 4 ] && ! web/libs.sh "$WEB_BUILD_DIR" --check 2>/dev/null; then
  echo "ci: the wasm library cache is cold and this machine has $(nproc) cores: the browser stage is skipped" \
       "(web/build fills the cache once; CI_WEB=1 forces it)"
  exit 0
fi
web/test
status=$?
echo "ci: the browser stage took $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
exit $status
