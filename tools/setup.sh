#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds into build/ (or $DEEPWAKE_BUILD_DIR). Arguments name
# the targets to build (./play builds only the game); none builds everything.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libx11-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev
  libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth appstream desktop-file-utils)
# Tools that need more (the fuzz build needs clang) name their packages here.
packages+=(${DEEPWAKE_EXTRA_PACKAGES:-})

"$root/tools/install-packages" "${packages[@]}"

build=${DEEPWAKE_BUILD_DIR:-$root/build}
build_type=${DEEPWAKE_BUILD_TYPE:-RelWithDebInfo}
jobs=${DEEPWAKE_JOBS:-$(nproc)}
targets=()
for t in "$@"; do targets+=(--target "$t"); done
[ -f "$build/CMakeCache.txt" ] || echo "Configuring the build in $build"
# ./run-tests asks for warnings as errors and the engine's misuse asserts; ./play leaves both as they are.
development=()
[ -z "${DEEPWAKE_WERROR:-}" ] || development+=(-DDEEPWAKE_WERROR="$DEEPWAKE_WERROR")
[ -z "${DEEPWAKE_ASSERTS:-}" ] || development+=(-DDEEPWAKE_ASSERTS="$DEEPWAKE_ASSERTS")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$build_type" "${development[@]}" ${DEEPWAKE_CMAKE_ARGS:-} >/dev/null
echo "Building ${*:-everything} with $jobs jobs (the first build takes a few minutes; later ones only what changed)"
cmake --build "$build" -j "$jobs" "${targets[@]}"
