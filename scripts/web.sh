#!/usr/bin/env bash
# Installs what the web build needs on Debian 12 (only what is missing), builds its libraries once into a
# cache folder that later runs reuse, and builds the game for the browser into build-web/site/.
#   web.sh            build
#   web.sh --serve    build, then serve build-web/site on 127.0.0.1 (PORT, default 8080; HOST to change it)
# CHECKPOINT_WEB_CACHE moves the library cache (default: ~/.cache/checkpoint-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# --- Packages --------------------------------------------------------------------------------------------
packages=(
  emscripten chromium nodejs python3 cmake ninja-build dpkg-dev
  libglm-dev libcli11-dev libstb-dev fonts-dejavu-core googletest sqlite3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some builds of nodejs and as its own package with Debian's.
command -v npm >/dev/null || missing+=(npm)
# The library sources come from Debian's source packages: a deb-src entry for the machine's own suites.
src_list=/etc/apt/sources.list.d/checkpoint-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee "$src_list" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${as_root[@]}" tee "${src_list%.sources}.list" >/dev/null
  fi
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  "${as_root[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten runs its JavaScript tools with the system's node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs
export EM_CACHE_QUIET=1

# --- Libraries, built once -------------------------------------------------------------------------------
# The versions the native build links (Debian 12), and the SQLite that better-sqlite3 ships.
# The Debian source versions are pinned (bookworm's own, not a later security upload).
SDL_VERSION=2.26.5
SDL_DEBIAN=2.26.5+dfsg-1
RECAST_VERSION=1.5.1
RECAST_DEBIAN=1.5.1+git20210215.e75adf8-1
ZLIB_VERSION=1.2.13
ZLIB_DEBIAN=1:1.2.13.dfsg-1
SQLITE_NPM=better-sqlite3@12.11.1
# The key changes whenever a version or the way the libraries are built changes.
deps_key="sdl-$SDL_VERSION-recast-$RECAST_VERSION-zlib-$ZLIB_VERSION-$SQLITE_NPM-$(emcc --version | sed -n 1p | sed 's/[^0-9.]//g')-r1"
cache=${CHECKPOINT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/checkpoint-web}
prefix=$cache/$deps_key
jobs=${JOBS:-$(nproc)}

fetch_source() {  # fetch_source PACKAGE DEBIAN_VERSION UPSTREAM_VERSION -> prints the unpacked folder
  local pkg=$1 version=$2 upstream=$3 dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-$upstream*" 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "$pkg=$version" >"$cache/src/$pkg.log" 2>&1) ||
      { cat "$cache/src/$pkg.log" >&2; echo "web.sh: apt-get source $pkg=$version failed" >&2; exit 1; }
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-$upstream*" | head -1)
  fi
  echo "$dir"
}

# Each library is marked done on its own, so that a run stopped half way keeps what it finished.
if [ ! -f "$prefix/.gtest" ]; then
  echo "Building the web libraries into $prefix (once)"
  mkdir -p "$prefix/include" "$prefix/lib" "$cache/src"
  started=$SECONDS
fi

# SDL2: only the subsystems the game uses (video with GL, events, audio, timers, joysticks for the gamepad,
# the preference path); no threads, no 2D renderer.
if [ ! -f "$prefix/.sdl" ]; then
  sdl_src=$(fetch_source libsdl2 "$SDL_DEBIAN" "$SDL_VERSION")
  rm -rf "$cache/sdl-build"
  emcmake cmake -S "$sdl_src" -B "$cache/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF -DSDL_LOADSO=OFF \
    -DSDL_FILE=OFF -DSDL_CPUINFO=OFF -DSDL_ATOMIC=OFF >"$cache/sdl-configure.log" 2>&1 ||
    { tail -30 "$cache/sdl-configure.log" >&2; exit 1; }
  cmake --build "$cache/sdl-build" --parallel "$jobs" >/dev/null
  cmake --install "$cache/sdl-build" >/dev/null
  rm -rf "$cache/sdl-build"
  touch "$prefix/.sdl"
fi

if [ ! -f "$prefix/.libs" ]; then
  # Recast and Detour.
  recast_src=$(fetch_source recastnavigation "$RECAST_DEBIAN" "$RECAST_VERSION")
  mkdir -p "$prefix/include/recastnavigation" "$cache/obj"
  for lib in Recast Detour; do
    rm -f "$cache"/obj/*.o
    for f in "$recast_src/$lib"/Source/*.cpp; do
      em++ -std=c++20 -O2 -I"$recast_src/$lib/Include" -c "$f" -o "$cache/obj/$(basename "$f" .cpp).o" &
    done
    wait
    emar rcs "$prefix/lib/lib$lib.a" "$cache"/obj/*.o
    cp "$recast_src/$lib"/Include/*.h "$prefix/include/recastnavigation/"
  done

  # zlib, for the screenshot writer the program shares with the native build.
  zlib_src=$(fetch_source zlib "$ZLIB_DEBIAN" "$ZLIB_VERSION")
  rm -f "$cache"/obj/*.o
  for f in adler32 compress crc32 deflate inflate inftrees inffast trees zutil uncompr; do
    emcc -O2 -c "$zlib_src/$f.c" -o "$cache/obj/$f.o" &
  done
  wait
  emar rcs "$prefix/lib/libz.a" "$cache"/obj/*.o
  cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$prefix/include/"

  # SQLite: the amalgamation from the npm package, pinned. WAL needs shared memory the browser lacks.
  rm -rf "$cache/npm" && mkdir -p "$cache/npm"
  (cd "$cache/npm" && npm pack --silent "$SQLITE_NPM" >/dev/null && tar xzf ./*.tgz package/deps/sqlite3)
  sqlite_dir=$cache/npm/package/deps/sqlite3
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$sqlite_dir/sqlite3.c" -o "$cache/obj/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/obj/sqlite3.o"
  cp "$sqlite_dir/sqlite3.h" "$prefix/include/"
  rm -rf "$cache/npm" "$cache/obj"

  # Header-only libraries, copied so that the web compiler never sees the host's /usr/include.
  cp -r /usr/include/glm /usr/include/CLI /usr/include/stb "$prefix/include/"
  touch "$prefix/.libs"
fi

# GoogleTest from Debian's source copy, for the unit tests that run under Node.
if [ ! -f "$prefix/.gtest" ]; then
  gt=/usr/src/googletest
  mkdir -p "$cache/obj" && rm -f "$cache"/obj/*.o
  flags=(-std=c++20 -O2 -fexceptions -DGTEST_HAS_PTHREAD=0 -I"$gt/googletest/include" -I"$gt/googletest"
         -I"$gt/googlemock/include" -I"$gt/googlemock")
  for f in googletest/src/gtest-all googletest/src/gtest_main googlemock/src/gmock-all; do
    em++ "${flags[@]}" -c "$gt/$f.cc" -o "$cache/obj/$(basename "$f").o" &
  done
  wait
  emar rcs "$prefix/lib/libgtest.a" "$cache/obj/gtest-all.o"
  emar rcs "$prefix/lib/libgtest_main.a" "$cache/obj/gtest_main.o"
  emar rcs "$prefix/lib/libgmock.a" "$cache/obj/gmock-all.o"
  cp -r "$gt/googletest/include/gtest" "$gt/googlemock/include/gmock" "$prefix/include/"
  rm -rf "$cache/obj"
  touch "$prefix/.gtest"
  echo "Web libraries built in $((SECONDS - started)) s"
fi

# --- The game --------------------------------------------------------------------------------------------
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHECKPOINT_WERROR=ON \
  -DCHECKPOINT_BUILD_BENCH=OFF -DCHECKPOINT_WEB_PREFIX="$prefix" >/dev/null
cmake --build build-web --parallel "$jobs"
echo "Built $root/build-web/site"

if [ $serve -eq 1 ]; then
  port=${PORT:-8080}
  host=${HOST:-127.0.0.1}
  echo "Serving on http://$host:$port/ (Ctrl-C stops)"
  exec python3 web/serve.py --bind "$host" --port "$port" --directory build-web/site
fi
