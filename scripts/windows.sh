#!/usr/bin/env bash
# The Windows builds: Questor.dll for x86-64 and i686 with MinGW-w64, each with the reference host,
# questor-run and every test, and the tests run under Wine (x86-64 under wine64; i686 under 32-bit
# Wine when it installs cleanly on this machine). Lua 5.1 is built from Debian's lua5.1 source package
# and GoogleTest from Debian's sources; both are built once into the build folder and kept there.
#   scripts/windows.sh            install, build both, run the tests
#   scripts/windows.sh deps       install and build the dependencies only
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${QUESTOR_JOBS:-$(nproc)}"
out="$root/build/windows"
deps="$out/deps"
mkdir -p "$deps"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
apt_install() {
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "$@"
}

# The cross compilers, Wine, and dpkg-dev for unpacking a source package.
packages=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 wine dpkg-dev cmake make binutils-mingw-w64-x86-64
  binutils-mingw-w64-i686 googletest diffutils)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  apt_install "${missing[@]}"
fi

# 32-bit Wine needs the i386 architecture. It is installed only when apt would add packages and
# neither remove nor upgrade any installed one; otherwise the i686 build is built but not run. The
# decision is kept, so a machine is asked once.
wine32_ok() { dpkg -s wine32:i386 >/dev/null 2>&1; }
if ! wine32_ok && [ ! -f "$deps/wine32.refused" ]; then
  added_i386=0
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
    added_i386=1
  fi
  $SUDO apt-get update
  plan="$(apt-get install -s --no-install-recommends wine32:i386 2>&1 || true)"
  changed="$(grep -cE '^(Remv|Inst [^ ]+ \[)' <<<"$plan" || true)"
  if grep -q '^Inst ' <<<"$plan" && [ "$changed" -eq 0 ]; then
    apt_install wine32:i386
  else
    echo "windows.sh: wine32:i386 would remove or upgrade $changed installed packages; i686 tests are not run" >&2
    echo "$changed" >"$deps/wine32.refused"
    if [ "$added_i386" -eq 1 ]; then
      $SUDO dpkg --remove-architecture i386
      $SUDO apt-get update
    fi
  fi
fi

# Lua 5.1 from Debian's source package: a deb-src entry is added for the download and removed again.
lua_src="$deps/lua5.1-source"
if [ ! -d "$lua_src/src" ]; then
  list=/etc/apt/sources.list.d/questor-lua-source.sources
  cleanup_list() { $SUDO rm -f "$list"; $SUDO apt-get update >/dev/null; }
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $SUDO tee "$list" >/dev/null
  trap cleanup_list EXIT
  $SUDO apt-get update >/dev/null
  rm -rf "$deps/lua-download" && mkdir -p "$deps/lua-download"
  (cd "$deps/lua-download" && apt-get source lua5.1)
  cleanup_list
  trap - EXIT
  mv "$(find "$deps/lua-download" -mindepth 1 -maxdepth 1 -type d -name 'lua5.1-*' | head -1)" "$lua_src"
  rm -rf "$deps/lua-download"
fi

# Per architecture: Lua 5.1 as lua51.dll (the module and the host share one Lua, as they share
# liblua5.1 on Linux) with its headers and a pkg-config file, and GoogleTest, in the build folder.
build_deps() {
  local arch="$1" prefix="$deps/$1"
  local triple="$arch-w64-mingw32"
  if [ ! -f "$prefix/lib/pkgconfig/lua5.1.pc" ]; then
    local objs="$deps/$arch-lua-objects"
    rm -rf "$objs" && mkdir -p "$objs" "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include"
    local f
    for f in lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate lstring ltable ltm lundump \
      lvm lzio lauxlib lbaselib ldblib liolib lmathlib loslib ltablib lstrlib loadlib linit; do
      "$triple-gcc-posix" -O2 -DLUA_BUILD_AS_DLL -c "$lua_src/src/$f.c" -o "$objs/$f.o" &
    done
    wait
    "$triple-gcc-posix" -shared -static-libgcc -o "$prefix/bin/lua51.dll" "$objs"/*.o \
      -Wl,--out-implib,"$prefix/lib/liblua51.dll.a"
    cp "$lua_src"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h} "$lua_src/etc/lua.hpp" "$prefix/include/"
    cat >"$prefix/lib/pkgconfig/lua5.1.pc" <<PC
prefix=$prefix
dll=\${prefix}/bin/lua51.dll
Name: Lua
Description: Lua 5.1 for $triple
Version: 5.1.5
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -llua51
PC
    rm -rf "$objs"
  fi
  if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$deps/$arch-googletest" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON >/dev/null
    cmake --build "$deps/$arch-googletest" -j"$jobs" >/dev/null
    cmake --install "$deps/$arch-googletest" >/dev/null
    rm -rf "$deps/$arch-googletest"
  fi
}
build_deps x86_64
build_deps i686
[ "${1:-}" = deps ] && exit 0

# Both DLLs with the reference host, questor-run and the tests; warnings are errors.
build_arch() {
  local arch="$1"
  cmake -S . -B "$out/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUESTOR_WERROR=ON -DQUESTOR_WINDOWS_DEPS="$deps/$arch" >/dev/null
  cmake --build "$out/$arch" -j"$jobs"
}
build_arch x86_64
build_arch i686

# Every test under Wine, in a prefix of the build folder. Wine's first process starts background
# services that would keep ctest's output open for the whole run: the server is started and one
# process run with its output closed before ctest, and the server stopped after.
export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"  # the first process fills a new prefix
run_tests() {
  local arch="$1" loader="$2"
  wineserver -k 2>/dev/null || true  # a server left by an earlier run
  wineserver -p
  "$loader" cmd /c exit >/dev/null 2>&1 </dev/null
  local rc=0
  ctest --test-dir "$out/$arch" -j"$jobs" --output-on-failure || rc=$?
  wineserver -k || true
  return "$rc"
}
run_tests x86_64 /usr/lib/wine/wine64
if wine32_ok; then
  run_tests i686 wine
else
  echo "windows.sh: the i686 build is built and not run (no 32-bit Wine on this machine)"
fi
