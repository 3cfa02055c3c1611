#!/bin/sh
# Runs a program of the browser build under node, as the build and its tests need it: Debian's
# emscripten finds its node modules through NODE_PATH, and node's own fetch (on by default
# since node 18) clashes with the generated code's.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
exec node --no-experimental-fetch "$@"
