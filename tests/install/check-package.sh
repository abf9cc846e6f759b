#!/usr/bin/env bash
# The Debian package on this machine: installed with apt-get, used from PATH,
# removed again. Needs root; "make check-package" builds the package first.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
deb=$(ls -t "$build"/brixtal_*.deb | head -1)
fail() { echo "FAIL: $*" >&2; exit 1; }
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
grep -qx "InstallDir=/usr/share/brixtal/" /etc/xdg/Brixtal.conf || fail "package did not write the record"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && HOME=$work BRIXTAL_NO_OPEN=1 QT_QPA_PLATFORM=offscreen brixtal-report --measure awm5 --pdf "$work/a.pdf") \
  || fail "brixtal-report from PATH"
[[ -s $work/a.pdf ]] || fail "no PDF"
desktop-file-validate /usr/share/applications/brixtal.desktop || fail "desktop entry"
"${sudo_cmd[@]}" apt-get remove -y -qq brixtal >/dev/null
[[ ! -e /usr/bin/brixtal && ! -e /usr/share/brixtal ]] || fail "package left files behind"
echo "package OK: $deb"
