#!/usr/bin/env bash
# Builds the native libraries the browser build links (SDL2, Bullet) for WebAssembly from their
# Debian source packages, with Debian's emscripten, into a cache folder. emscripten's own ports
# would download them from the internet, which the build machines cannot reach.
#
#   tools/web-deps.sh            builds what is missing, prints the prefix
#   tools/web-deps.sh --prefix   only prints the prefix (no build)
#
# The prefix is $FAREBOLT_WEB_DEPS, or ${XDG_CACHE_HOME:-~/.cache}/farebolt/web-deps/<emscripten
# version>; a library whose stamp file is there is not built again. Header-only libraries (glm,
# nlohmann-json, stb, tinygltf, CLI11, fmt and spdlog in header-only mode) are used from the
# installed Debian -dev packages' include folders by the web CMake preset.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

em_version=$(emcc -dumpversion 2>/dev/null || echo unknown)
prefix=${FAREBOLT_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/farebolt/web-deps/emscripten-$em_version}
if [[ "${1:-}" == "--prefix" ]]; then
  echo "$prefix"
  exit 0
fi
jobs=${FAREBOLT_WEB_JOBS:-6}
work="$prefix/src"
mkdir -p "$prefix" "$work"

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

# fetch PACKAGE: unpacks the Debian source of PACKAGE under $work, prints its folder.
fetch() {
  local package=$1 dir
  dir=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  if [[ -z "$dir" ]]; then
    ensure_deb_src
    (cd "$work" && apt-get source -qq --download-only "$package" >&2 &&
      dpkg-source --no-check -x "$(ls "$package"_*.dsc | head -n 1)" >&2)
    dir=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  fi
  [[ -n "$dir" ]] || {
    echo "web-deps: could not unpack the source of $package" >&2
    exit 1
  }
  echo "$dir"
}

# build NAME PACKAGE CMAKE-ARGS...: configures, builds and installs one library into the prefix.
build() {
  local name=$1 package=$2
  shift 2
  if [[ -f "$prefix/$name.stamp" ]]; then
    return
  fi
  local src
  src=$(fetch "$package")
  echo "web-deps: building $name from $(basename "$src")"
  rm -rf "$work/build-$name"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/build-$name.log" 2>&1 || {
    tail -n 30 "$work/build-$name.log" >&2
    exit 1
  }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/build-$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1 || {
    tail -n 30 "$work/build-$name.log" >&2
    exit 1
  }
  touch "$prefix/$name.stamp"
}

# SDL2's own CMake knows emscripten (video, events and audio through the browser's APIs).
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# Bullet: only the collision, dynamics and math libraries the physics room uses.
build bullet bullet -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DUSE_DOUBLE_PRECISION=OFF -DBULLET2_MULTITHREADING=OFF

echo "$prefix"
