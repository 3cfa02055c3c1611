#!/usr/bin/env bash
# Installs the Debian packages Chipfall needs that this machine lacks (build, run, test).
# --web adds the browser build's (emscripten, chromium, node, what fetches and builds the
# libraries from Debian's source packages) and playwright-core from npm into build/web-test;
# --test adds what the tests need, the browser build's included.
set -euo pipefail
cd "$(dirname "$0")/.."
need=(cmake ninja-build g++ pkg-config libpugixml-dev libsqlite3-dev libsdl2-dev libsdl2-ttf-dev
      libsdl2-image-dev libcli11-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev)
web=0
case "${1:-}" in
  --test) need+=(chrony xvfb xdotool clang-14 libclang-rt-14-dev); web=1 ;;
  --web) web=1 ;;
esac
if [ $web -eq 1 ]; then
  need+=(emscripten chromium dpkg-dev tcl make xz-utils googletest)
  # nodejs comes with emscripten; npm is its own package unless node came from elsewhere.
  command -v npm > /dev/null 2>&1 || need+=(npm)
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $web -eq 1 ] && [ ! -d build/web-test/node_modules/playwright-core ]; then
  echo "Installing playwright-core into build/web-test"
  mkdir -p build/web-test
  [ -f build/web-test/package.json ] || echo '{"private": true}' > build/web-test/package.json
  npm install --prefix build/web-test --no-audit --no-fund --loglevel=error playwright-core@1
fi
exit 0
