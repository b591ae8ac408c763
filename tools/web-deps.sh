#!/usr/bin/env bash
# Builds the native libraries the browser build links (SDL2, Bullet) for WebAssembly from their
# Debian source packages, with Debian's emscripten, into a cache folder. emscripten's own ports
# would download them from the internet, which the build machines cannot reach.
#
#   tools/web-deps.sh            builds what is missing, prints the prefix
#   tools/web-deps.sh --prefix   only prints the prefix (no build)
#
# The prefix is $FAREBOLT_WEB_DEPS, or ${XDG_CACHE_HOME:-~/.cache}/farebolt/web-deps/<emscripten
# version>; a library whose stamp file is there is not built again.
# The stamp is written last, after the install, and a source is unpacked beside its final folder and
# moved there whole, so a run that was killed leaves nothing the next run takes for finished; a lock
# on the prefix keeps two runs from building into it at once. $FAREBOLT_WEB_JOBS jobs (default: the
# machine's processors). Header-only libraries (glm,
# nlohmann-json, stb, tinygltf, CLI11, fmt and spdlog in header-only mode) are used from the
# installed Debian -dev packages' include folders by the web CMake preset.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "web-deps: $*" >&2
  exit 1
}

em_version=$(emcc -dumpversion 2>/dev/null) || em_version=unknown
prefix=${FAREBOLT_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/farebolt/web-deps/emscripten-$em_version}
if [[ "${1:-}" == "--prefix" ]]; then
  echo "$prefix"
  exit 0
fi
[[ "$em_version" != unknown ]] || fail "no working emcc (Debian's emscripten package, tools/install-deps.sh)"
jobs=${FAREBOLT_WEB_JOBS:-$(nproc)}
work="$prefix/src"
mkdir -p "$prefix" "$work"
# One run at a time per prefix: a second one waits for the first, then finds its stamps.
exec 9>"$prefix/.lock"
if ! flock -n 9; then
  echo "web-deps: another run is building into $prefix; waiting for it" >&2
  flock 9
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi

# apt-get source needs a deb-src entry; add one for the mirror and suites of the binary entries.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local sources=/etc/apt/sources.list.d/debian.sources
  [[ -f "$sources" ]] || {
    echo "web-deps: no deb-src entry and no $sources to derive one from" >&2
    exit 1
  }
  echo "web-deps: adding deb-src entries for $sources" >&2
  sed -e 's/^Types: deb$/Types: deb-src/' "$sources" | "${sudo[@]}" tee /etc/apt/sources.list.d/farebolt-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq >&2
}

# fetch PACKAGE: unpacks the Debian source of PACKAGE under $work, prints its folder. The download
# and the unpacking happen in a folder of their own; only a complete source is moved into $work.
fetch() {
  local package=$1 dir staging unpacked
  dir=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  if [[ -z "$dir" ]]; then
    ensure_deb_src
    rm -rf "$work/.fetch-$package"
    staging="$work/.fetch-$package"
    mkdir -p "$staging"
    (cd "$staging" && apt-get source -qq --download-only "$package" >&2) ||
      fail "apt-get source $package failed (is a Debian mirror reachable?)"
    (cd "$staging" && dpkg-source --no-check -x "$(ls "$package"_*.dsc | head -n 1)" >&2) ||
      fail "could not unpack the source of $package"
    unpacked=$(find "$staging" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
    [[ -n "$unpacked" ]] || fail "the source of $package unpacked into no $package-* folder"
    mv "$unpacked" "$work/"
    rm -rf "$staging"
    dir="$work/$(basename "$unpacked")"
  fi
  echo "$dir"
}

# build NAME PACKAGE CMAKE-ARGS...: configures, builds and installs one library into the prefix.
build() {
  local name=$1 package=$2
  shift 2
  local stamp="$prefix/$name.stamp"
  if [[ -f "$stamp" ]]; then
    return
  fi
  local src log="$work/build-$name.log"
  src=$(fetch "$package")
  echo "web-deps: building $name from $(basename "$src") with $jobs jobs (log: $log)" >&2
  rm -rf "$work/build-$name"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    fail "configuring $name failed (whole log: $log)"
  }
  { cmake --build "$work/build-$name" -j "$jobs" && cmake --install "$work/build-$name"; } >>"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    fail "building $name failed (whole log: $log)"
  }
  touch "$stamp"
}

# SDL2's own CMake knows emscripten (video, events and audio through the browser's APIs).
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# Bullet: only the collision, dynamics and math libraries the physics room uses.
build bullet bullet -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DUSE_DOUBLE_PRECISION=OFF -DBULLET2_MULTITHREADING=OFF

echo "$prefix"
