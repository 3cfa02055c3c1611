#!/usr/bin/env bash
# Builds the browser build: the libraries from Debian's source packages (scripts/web_deps.sh),
# then the page into build/web/. With --tests also the core tests and the run program for node
# (DESKTOP=path names the desktop program the determinism test compares with).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(chipfall_web)
[ "${1:-}" = "--tests" ] && targets+=(chipfall_web_tests chipfall_web_run)
command -v emcc > /dev/null || { echo "emcc not found: run scripts/setup.sh --web" >&2; exit 1; }
scripts/web_deps.sh build/web-deps
export EM_NODE_JS="$PWD/web/node.sh" NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# emscripten's compiled system libraries are made once and kept: in Debian's own cache folder
# when it can be written, else in the user's cache.
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$(em-config CACHE 2>/dev/null || echo /nonexistent)" ]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/chipfall-emscripten"
fi
args=()
[ -n "${DESKTOP:-}" ] && args+=("-DCHIPFALL_DESKTOP_BINARY=$(realpath "$DESKTOP")")
cmake --preset web "${args[@]}" > build/web-configure.log 2>&1 || { cat build/web-configure.log; exit 1; }
cmake --build --preset web -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
echo "The page is in build/web/ ($(du -sh build/web | cut -f1)); make web-serve serves it"
