#!/usr/bin/env bash
# Builds the libraries the Windows build needs, for MinGW-w64, from Debian's
# own source packages: Qt (the same version as the Linux build), HarfBuzz,
# libhyphen and libzip. Everything goes to a cache outside the work tree,
# reused by later runs: a part is built again only when its version or options change.
#
#   BRIXTAL_WINDOWS_CACHE   cache folder (default ~/.cache/brixtal/windows)
#
# Built once per machine: Qt takes about 50 minutes on two cores, the rest a
# few minutes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${BRIXTAL_WINDOWS_CACHE:-$HOME/.cache/brixtal/windows}
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}
toolchain=$here/mingw-w64.cmake
export BRIXTAL_WINDOWS_PREFIX=$prefix
# pkg-config answers for the Windows libraries only (our build asks it for
# HarfBuzz, zlib and libzip), never with this machine's headers.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
unset PKG_CONFIG_PATH
mkdir -p "$cache/src" "$cache/build" "$prefix"

log() { echo "[windows deps] $*"; }

# With arguments, only the parts named (qtbase harfbuzz hyphen libzip googletest).
wanted() { [[ ${#only[@]} -eq 0 ]] || [[ " ${only[*]} " == *" $1 "* ]]; }
only=("$@")

# Unpacks a Debian source package once; prints its folder.
source_of() {
  local pkg=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n1)
  if [[ -z $dir ]]; then
    bash "$here/deb-src.sh"
    (cd "$cache/src" && apt-get source -qq "$pkg" >/dev/null 2>&1 || apt-get source "$pkg" >&2)
    dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n1)
  fi
  [[ -n $dir ]] || { echo "Source package $pkg could not be fetched." >&2; exit 1; }
  # Our own fixes for building for Windows (tools/windows/patches/<pkg>-*.patch),
  # applied once.
  local patch
  for patch in "$here"/patches/"$pkg"-*.patch; do
    [[ -e $patch ]] || continue
    if patch -d "$dir" -p1 -R --dry-run -s -f < "$patch" >/dev/null 2>&1; then
      continue
    fi
    patch -d "$dir" -p1 -s -f < "$patch" >&2
  done
  echo "$dir"
}

# Runs "configure + build + install" of a CMake project unless the stamp
# (source folder + options) says the same build is already in the prefix.
cmake_part() {
  local name=$1 src=$2; shift 2
  wanted "$name" || return 0
  local stamp=$prefix/.stamp-$name
  local want
  want=$(printf '%s\n' "$(basename "$src")" "$@" "$(sha1sum < "$toolchain")")
  if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
    log "$name: up to date"
    return
  fi
  log "$name: building (log in $cache/build/$name.log)"
  # A build that was stopped half-way (Qt takes an hour; sessions end) goes on
  # where it stopped when its source and options are the same; otherwise it
  # starts afresh.
  local started=$cache/build/$name.want
  if [[ ! -f $started || $(cat "$started") != "$want" ]]; then
    rm -rf "$cache/build/$name"
    printf '%s\n' "$want" > "$started"
  fi
  {
    cmake -S "$src" -B "$cache/build/$name" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" &&
    cmake --build "$cache/build/$name" -j "$jobs" &&
    cmake --install "$cache/build/$name"
  } > "$cache/build/$name.log" 2>&1 || { tail -n 40 "$cache/build/$name.log" >&2; exit 1; }
  printf '%s\n' "$want" > "$stamp"
  rm -rf "$cache/build/$name" "$started"
}

if wanted qtbase; then qt_src=$(source_of qt6-base); fi
# (The Windows platform plugin of 6.4.2 does not build without OpenGL unless
# patches/qt6-base-windows-without-opengl.patch is applied.)
cmake_part qtbase "${qt_src:-}" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF -DFEATURE_system_libb2=OFF

# Font subsetting for the PDF writer.
if wanted harfbuzz; then harfbuzz_src=$(source_of harfbuzz); fi
# (Its CMake installs no DLL of harfbuzz-subset, so the DLLs are built
# straight into the prefix.)
cmake_part harfbuzz "${harfbuzz_src:-}" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$prefix/bin" -DBUILD_SHARED_LIBS=ON -DHB_BUILD_SUBSET=ON -DHB_HAVE_FREETYPE=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF

# German hyphenation: libhyphen from Debian's source package "hyphen". Its
# library is two C files; they are compiled straight into a static library
# (no DLL to ship, no autotools run for Windows). The pattern file is the
# same on every platform and comes from the build machine's hyphen-de.
hyphen_part() {
  wanted hyphen || return 0
  local src=$1 stamp=$prefix/.stamp-hyphen want build=$cache/build/hyphen
  want=$(printf '%s\n' "$(basename "$src")" "$(sha1sum < "$toolchain")")
  if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
    log "hyphen: up to date"
    return
  fi
  log "hyphen: building"
  rm -rf "$build"
  mkdir -p "$build" "$prefix/lib" "$prefix/include"
  local file
  for file in hyphen hnjalloc; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$src/$file.c" -I "$src" -o "$build/$file.o"
  done
  rm -f "$prefix/lib/libhyphen.a"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libhyphen.a" "$build/hyphen.o" "$build/hnjalloc.o"
  cp "$src/hyphen.h" "$prefix/include/hyphen.h"
  printf '%s\n' "$want" > "$stamp"
  rm -rf "$build"
}
if wanted hyphen; then hyphen_src=$(source_of hyphen); fi
hyphen_part "${hyphen_src:-}"

# The ZIP container of DOCX files. Only deflate is needed: no encryption
# (which would pull in a crypto library) and no other compression methods,
# nor the tools, tests and manual pages.
if wanted libzip; then libzip_src=$(source_of libzip); fi
cmake_part libzip "${libzip_src:-}" \
  -DBUILD_SHARED_LIBS=ON -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF

# The test framework, from the source Debian ships with its own package.
cmake_part googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_force_shared_crt=ON

log "all parts in $prefix"
