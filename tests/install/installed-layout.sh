#!/usr/bin/env bash
# Installs the built program into a temporary prefix, as "cmake --install"
# does for a consultant's machine, and uses it from there: no marker file, no
# --root; everything is found through the installer's record.
# Usage: installed-layout.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
record=$prefix/etc/xdg/Brixtal.conf
[[ -f $record ]] || fail "no installer's record at $record"
grep -qx "InstallDir=$prefix/share/brixtal/" "$record" || fail "record does not name the installation: $(cat "$record")"
for f in bin/brixtal bin/brixtal-report bin/brixtal-template share/brixtal/Programm/vInf.ini \
         share/brixtal/reports/iSFP.fr3 share/brixtal/data/dataset.ini share/brixtal/data/awm5 \
         share/brixtal/images/Muster.jpg share/brixtal/customRTFs/index.txt \
         share/applications/brixtal.desktop share/icons/hicolor/scalable/apps/brixtal.svg; do
  [[ -e $prefix/$f ]] || fail "missing in the installation: $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/brixtal.desktop" || fail "desktop entry not valid"
fi

# A read-only installation, used by a user whose folders do not exist yet.
chmod -R a-w "$prefix"
touch "$work/before"
export HOME=$work/home XDG_CONFIG_DIRS=$prefix/etc/xdg BRIXTAL_NO_OPEN=1 QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/brixtal-report" --help >/dev/null || fail "brixtal-report --help"
"$prefix/bin/brixtal-report" --measure awm5 --pdf "$work/awm5.pdf" || fail "export from the installation"
pdftotext "$work/awm5.pdf" - | grep -q Kerndämmung || fail "the exported PDF lacks the measure"
[[ -f $HOME/.local/share/Brixtal/customRTFs/index.txt ]] || fail "first start did not copy the custom texts"
[[ -d $HOME/.local/share/Brixtal/Tmp && -d $HOME/Brixtal/Export ]] || fail "first start did not create the user folders"
"$prefix/bin/brixtal-report" --measure "GEG-Anforderungen bei der Sanierung" --rtf "$work/custom.rtf" \
  || fail "export of a delivered custom text from the user folder"
grep -q "^EditDir=" "$record" || fail "the record names no folder for the users' edits"
# A user's edit of awm5, where the program keeps it beside a read-only catalogue.
edits=$HOME/.local/share/Brixtal/data/awm5/ucd
mkdir -p "$edits"
cp "$prefix/share/brixtal/data/awm5/"*.txt "$edits/"
chmod u+w "$edits"/*
printf 'Eigene Fassung des Nutzers.\r\n' >"$edits/TxtKurz.txt"
"$prefix/bin/brixtal-report" --measure awm5 --pdf "$work/edited.pdf" || fail "export of an edited measure"
pdftotext "$work/edited.pdf" - | grep -q "Eigene Fassung des Nutzers" || fail "the user's edit was not printed"

# The window starts from the installation and stays up (an error at start-up would end it).
set +e
timeout 4 "$prefix/bin/brixtal"
status=$?
set -e
[[ $status -eq 124 ]] || fail "the program ended at start-up with status $status"

changed=$(find "$prefix" -newer "$work/before" | head -5)
[[ -z $changed ]] || fail "the program wrote below the installation: $changed"
echo "installed layout OK"
