#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Quick when everything is present: dpkg is asked first, apt only for what is missing.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-image-formats-plugins
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-tlwg-loma-ttf fonts-wqy-microhei
  fonts-urw-base35
  libharfbuzz-dev zlib1g-dev libzip-dev
  libhyphen-dev hyphen-de
  icc-profiles-free
  poppler-utils qpdf mupdf-tools python3-docx
  abiword  # tests: a second word processor that opens our Word exports
  libreoffice-writer-nogui
  xvfb xauth
  desktop-file-utils
)
# `install-deps.sh fuzz` adds the compiler and runtime of the libFuzzer targets.
if [[ "${1:-}" == "fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
# `install-deps.sh package` adds what building the Debian package needs.
if [[ "${1:-}" == "package" ]]; then
  packages+=(dpkg-dev file)
fi
# `install-deps.sh windows` adds the cross compiler, the installer maker, Wine
# and what building Qt and HarfBuzz from Debian's sources needs.
if [[ "${1:-}" == "windows" ]]; then
  packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis wine wine64 ninja-build
             dpkg-dev googletest perl xdotool imagemagick librsvg2-bin icoutils)
fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
    echo "Root rights are needed to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
