#!/usr/bin/env bash
# "make windows": the Windows build of Brixtal, cross-compiled with MinGW-w64,
# and its installer (build-windows/Brixtal-<version>-win64-setup.exe) and zip.
#
# Needs a build for this machine first (the pictures of the sample catalogue
# are drawn by a tool that runs where it is built) and the Windows libraries
# of tools/windows/build-deps.sh, which are built once into the cache.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${BRIXTAL_WINDOWS_CACHE:-$HOME/.cache/brixtal/windows}
prefix=$cache/prefix
host_build=${BRIXTAL_HOST_BUILD:-$root/build}
out=${BRIXTAL_WINDOWS_BUILD:-$root/build-windows}
jobs=${JOBS:-$(nproc)}

bash "$root/tools/install-deps.sh" windows
bash "$root/tools/windows/build-deps.sh"

export BRIXTAL_WINDOWS_PREFIX=$prefix
# pkg-config answers for the Windows libraries only.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
unset PKG_CONFIG_PATH

# This machine's rcc (Qt's resource compiler) compresses with zstd, which
# the Windows Qt is built without.
cmake -S "$root" -B "$out" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/tools/windows/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBRIXTAL_HOST_BUILD="$host_build" \
  -DCMAKE_AUTORCC_OPTIONS=--no-zstd \
  -DBRIXTAL_QT_TRANSLATIONS=/usr/share/qt6/translations \
  -DBRIXTAL_RUNTIME_DIRS="$prefix/bin;/usr/x86_64-w64-mingw32/lib" \
  -DCMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM=windows+pe \
  -DCMAKE_GET_RUNTIME_DEPENDENCIES_TOOL=objdump \
  -DCMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND=x86_64-w64-mingw32-objdump >/dev/null
cmake --build "$out" -j "$jobs"
(cd "$out" && cpack -G "NSIS;ZIP" >/dev/null)
ls -l "$out"/Brixtal-*-win64-setup.exe "$out"/Brixtal-*-win64.zip
