# Sourced by web/build: builds the libraries the game links, for WebAssembly, from
# their Debian source packages, into a prefix in the user's cache folder. The
# prefix is named after a hash of the recipes (this file, web/sdl.mk, SDL's
# settings), the emcc version and the flags, so a changed recipe or compiler
# builds afresh and an unchanged one is reused.

# Debian source packages, at the versions the desktop build links.
web_sources=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  box2d=2.4.1-3
  sqlite3=3.40.1-2+deb12u2
)
# No threads: a page served without cross-origin isolation headers cannot start any.
web_lib_flags="-O2"

web_recipes=("${BASH_SOURCE[0]}" "$root/web/sdl.mk" "$root/web/sdl/SDL_config.h")

web_libraries_key() {
  { cat "${web_recipes[@]}"; emcc --version | head -1; echo "$web_lib_flags"; } | sha256sum | cut -c1-16
}

# apt-get source through a private sources file and lists folder: the system's apt setup stays as it is.
web_fetch_sources() {
  local into=$1 apt=$1/apt
  mkdir -p "$apt/lists/partial"
  cat > "$apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
  local options=(-q -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts=/dev/null
                 -o Dir::State::Lists="$apt/lists" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" update >/dev/null
  (cd "$into" && apt-get "${options[@]}" source --download-only "${web_sources[@]}" >/dev/null)
  local dsc name
  for dsc in "$into"/*.dsc; do
    name=$(basename "$dsc" .dsc)
    (cd "$into" && dpkg-source --no-check -x "$(basename "$dsc")" "src-${name%%_*}" >/dev/null)
  done
}

web_cmake_library() {
  local name=$1 prefix=$2 work=$3
  shift 3
  echo "web: building $name"
  emcmake cmake -S "$work/src-$name" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$web_lib_flags" -DCMAKE_CXX_FLAGS="$web_lib_flags" \
    "$@" >"$work/$name.configure.log" 2>&1 || { tail -30 "$work/$name.configure.log"; return 1; }
  cmake --build "$work/build-$name" -j "$web_jobs" >"$work/$name.build.log" 2>&1 || { tail -30 "$work/$name.build.log"; return 1; }
  cmake --install "$work/build-$name" >/dev/null
}

# SQLite's Debian source is the full tree: its amalgamation is generated (by tclsh) and then compiled alone.
web_sqlite() {
  local prefix=$1 work=$2 tree=$2/src-sqlite3
  echo "web: building sqlite3"
  (cd "$tree" && ./configure >"$work/sqlite3.configure.log" 2>&1 && make sqlite3.c >"$work/sqlite3.build.log" 2>&1) ||
    { tail -30 "$work/sqlite3.build.log"; return 1; }
  # One page, one connection: exclusive locking keeps the write-ahead log's index in memory (no shared memory in a page).
  emcc $web_lib_flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -c "$tree/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$tree/sqlite3.h" "$tree/sqlite3ext.h" "$prefix/include/"
}

# Header-only libraries are the same on every target: their Debian -dev packages' headers serve as they are.
web_headers() {
  local prefix=$1 tree
  for tree in nlohmann spdlog fmt CLI; do cp -r "/usr/include/$tree" "$prefix/include/"; done
}

# The SDL libraries straight from their sources (web/sdl.mk), with no configuring: SDL's own CMake spent three
# minutes of a cold build on compiler checks. Everything builds side by side: none waits for another's archive.
web_sdl_libraries() {
  local prefix=$1 work=$2
  echo "web: building SDL2, SDL2_image, SDL2_mixer and SDL2_ttf"
  make -f "$root/web/sdl.mk" -j "$web_jobs" SOURCES="$work" OBJECTS="$work/build-sdl" PREFIX="$prefix" \
    FLAGS="$web_lib_flags" >"$work/sdl.build.log" 2>&1 || { tail -30 "$work/sdl.build.log"; return 1; }
}

web_build_libraries() {
  local prefix=$1 work
  work=$(mktemp -d "${prefix}.work.XXXXXX")
  mkdir -p "$prefix/include" "$prefix/lib"
  web_fetch_sources "$work"
  web_sdl_libraries "$prefix" "$work" &
  local sdl=$!
  web_cmake_library freetype "$prefix" "$work" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
  local freetype=$!
  web_cmake_library box2d "$prefix" "$work" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF &
  local box2d=$!
  web_sqlite "$prefix" "$work" || return 1
  wait "$sdl" && wait "$freetype" && wait "$box2d" || return 1
  web_headers "$prefix"
  rm -rf "$work"
}
