#!/usr/bin/env bash
# Installs the Debian packages Chipfall needs that this machine lacks (build, run, test).
set -euo pipefail
need=(cmake ninja-build g++ pkg-config libpugixml-dev libsqlite3-dev libsdl2-dev libsdl2-ttf-dev
      libsdl2-image-dev libcli11-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" = "--test" ]; then
  need+=(chrony xvfb xdotool clang-14 libclang-rt-14-dev)
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
