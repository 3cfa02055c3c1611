#!/usr/bin/env bash
# Fetches the browser build's libraries from Debian's own source packages into DIR (default
# build/web-deps): pugixml, and SQLite with its single-file amalgamation generated. It writes
# a source list of its own and keeps apt's state in DIR, so the machine's apt set-up is not
# touched. A second run with everything in place does nothing.
set -euo pipefail
dir="$(realpath -m "${1:-build/web-deps}")"
[ -f "$dir/ready" ] && exit 0
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
cat > "$dir/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt=(apt-get -q -o "Dir::Etc::SourceList=$dir/apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
     -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache" -o "Debug::NoLocking=1")
[ "$(id -u)" -eq 0 ] && apt+=(-o "APT::Sandbox::User=root")
echo "web deps: fetching Debian's source packages of pugixml and sqlite3 into $dir/src"
"${apt[@]}" update > "$dir/apt/update.log" 2>&1 || { cat "$dir/apt/update.log"; exit 1; }
(cd "$dir/src" && rm -rf pugixml-* sqlite3-* && "${apt[@]}" source pugixml sqlite3 > "$dir/apt/source.log" 2>&1) ||
  { cat "$dir/apt/source.log"; exit 1; }
ln -sfn "$(cd "$dir/src" && ls -d pugixml-*/ | head -1)" "$dir/src/pugixml"
sqlite_src="$(cd "$dir/src" && ls -d sqlite3-*/ | head -1)"
# SQLite's source tree makes its amalgamation (sqlite3.c, sqlite3.h) with the host compiler and tclsh.
echo "web deps: generating the SQLite amalgamation"
mkdir -p "$dir/sqlite-build"
(cd "$dir/sqlite-build" && "../src/$sqlite_src/configure" --disable-tcl > configure.log 2>&1 &&
   make -j "${JOBS:-4}" sqlite3.c > make.log 2>&1) ||
  { tail -30 "$dir/sqlite-build/"*.log; exit 1; }
mkdir -p "$dir/sqlite"
cp "$dir/sqlite-build/sqlite3.c" "$dir/sqlite-build/sqlite3.h" "$dir/sqlite/"
touch "$dir/ready"
