#!/usr/bin/env bash
# "make check-windows": the Windows build checked under Wine, as far as Wine
# lets us see Windows.
#   1. the test suite's Windows build (tests that cannot run under Wine are
#      listed with their reason in tools/windows/wine-skips.txt);
#   2. a silent install into a fresh Wine prefix and the registry record;
#   3. a measure and a whole report exported with the installed
#      brixtal-report.exe, their PDF text compared with this machine's build;
#   4. brixtal.exe started: the main window appears (screenshot);
#   5. the silent uninstall removes the installation and the record, and
#      leaves the user's own files.
# Prints how long each step takes.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${BRIXTAL_WINDOWS_CACHE:-$HOME/.cache/brixtal/windows}
prefix=$cache/prefix
out=${BRIXTAL_WINDOWS_BUILD:-$root/build-windows}
host_build=${BRIXTAL_HOST_BUILD:-$root/build}
work=$(mktemp -d "${TMPDIR:-/tmp}/brixtal-windows-check.XXXXXX")
report_dir=$out/check-windows
mkdir -p "$report_dir"

export WINEDEBUG=-all
# No Mono or Gecko downloads: Brixtal needs neither, and there is no network.
export WINEDLLOVERRIDES="mscoree,mshtml="

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
step() { echo; echo "== $*"; step_start=$(date +%s.%N); }
elapsed() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }'; }
took() { echo "   $1: $(elapsed "$step_start") s"; }

# One virtual display for everything that lays out text: Windows' own Qt
# platform is the only one there that sees fonts, and under Wine it needs X.
display_number=99
while [[ -e /tmp/.X11-unix/X$display_number || -e /tmp/.X$display_number-lock ]]; do
  display_number=$((display_number + 1))
done
Xvfb ":$display_number" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$cache/wine-tests wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

new_prefix() {
  WINEPREFIX=$1 wineboot -i >/dev/null 2>&1
  WINEPREFIX=$1 wineserver -w
}

# A Windows machine has Arial, Times New Roman and Courier New, which our
# templates and many RTF texts name; Wine has none of them and would fall
# back to whatever font comes first. Their metric-compatible Liberation
# fonts stand in, as fontconfig lets them on Linux. A crashing test ends
# without a crash dialog waiting for someone to close it.
prefix_settings() {
  local reg=$work/fonts.reg link
  # Wine links the profile's Documents, Desktop and the like to the Unix home;
  # folders of their own keep what the program writes there (the user's
  # Brixtal folder) inside the prefix, out of the home of whoever checks.
  for link in "$1"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
    if [[ -L $link ]]; then rm "$link" && mkdir "$link"; fi
  done
  printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Arial"="Liberation Sans"' '"Times New Roman"="Liberation Serif"' '"Courier New"="Liberation Mono"' \
    '' '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]' '"ShowCrashDialog"=dword:00000000' > "$reg"
  WINEPREFIX=$1 wine regedit /S "$(WINEPREFIX=$1 winepath -w "$reg")" >/dev/null 2>&1
  WINEPREFIX=$1 wineserver -w
}

# Windows paths of the folders whose DLLs the uninstalled test programs need.
dll_path() {
  local dirs=("$prefix/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
              "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
              /usr/x86_64-w64-mingw32/lib)
  local joined="" d
  for d in "${dirs[@]}"; do joined+="Z:${d//\//\\};"; done
  echo "${joined%;}"
}

# 1. The test suite (BRIXTAL_WINDOWS_SUITE=0 leaves it out, for a quick look
# at the installer alone).
if [[ ${BRIXTAL_WINDOWS_SUITE:-1} != 0 ]]; then
step "Test suite under Wine"
export WINEPREFIX=$cache/wine-tests
[[ -d $WINEPREFIX/drive_c ]] || new_prefix "$WINEPREFIX"
prefix_settings "$WINEPREFIX"
# Nothing left over from an earlier run (a crashed test's debugger keeps
# the server alive), and every test program is asked afresh for its tests.
wineserver -k >/dev/null 2>&1 || true
find "$out/tests" -name '*_tests.cmake' -delete
# The first Windows program of a prefix starts Wine's server and services,
# and the first one with a window starts the desktop; they outlive it and
# keep its output open, so CTest would wait for them as for a hung test.
# Started here, they hold no test's output.
wineserver -p
wine cmd /c exit >/dev/null 2>&1 || true
wine "$out/forms_tests.exe" --gtest_list_tests >/dev/null 2>&1 || true
skips=$({ grep -v '^[[:space:]]*#' "$root/tools/windows/wine-skips.txt" || true; } | awk 'NF { print $1 }' | paste -sd'|')
ctest_args=(--test-dir "$out" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 900)
[[ -n $skips ]] && ctest_args+=(-E "$skips")
if ! WINEPATH=$(dll_path) BRIXTAL_NO_OPEN=1 ctest "${ctest_args[@]}" > "$report_dir/ctest.log" 2>&1; then
  tail -n 60 "$report_dir/ctest.log"
  fail "test suite under Wine (log: $report_dir/ctest.log)"
fi
grep -E 'tests passed|tests failed' "$report_dir/ctest.log" || true
took "test suite"
fi

# 2. Silent install into a fresh prefix.
export WINEPREFIX=$work/prefix
step "Fresh Wine prefix"
new_prefix "$WINEPREFIX"
prefix_settings "$WINEPREFIX"
took "wineboot"
setup=$(ls "$out"/Brixtal-*-win64-setup.exe | head -n1)
step "Silent install of $(basename "$setup") ($(du -h "$setup" | cut -f1))"
wine "$setup" /S
wineserver -w
took "install"
installed="$WINEPREFIX/drive_c/Program Files/Brixtal"
for f in brixtal.exe brixtal-report.exe qt.conf Programm/vInf.ini images/Muster.jpg data/dataset.ini \
         reports/iSFP.fr3 customRTFs/index.txt plugins/platforms/qwindows.dll translations/qtbase_de.qm \
         Uninstall.exe; do
  [[ -e "$installed/$f" ]] || fail "installed file missing: $f"
done
record() { wine reg query 'HKLM\Software\Brixtal' /v "$1" /reg:64 2>/dev/null | tr -d '\r' | awk -v k="$1" '$1 == k { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }
[[ $(record InstallDir) == 'C:\Program Files\Brixtal' ]] || fail "record InstallDir is '$(record InstallDir)'"
[[ $(record DataDir) == '%LOCALAPPDATA%\Brixtal' ]] || fail "record DataDir is '$(record DataDir)'"
[[ $(record UserDir) == '%USERPROFILE%\Documents\Brixtal' ]] || fail "record UserDir is '$(record UserDir)'"
[[ $(record EditDir) == '%LOCALAPPDATA%\Brixtal\data' ]] || fail "record EditDir is '$(record EditDir)'"
ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Brixtal/"*.lnk >/dev/null 2>&1 ||
  ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Brixtal/*.lnk >/dev/null 2>&1 ||
  fail "no Start-menu entry"

# 3. Exports with the installed program, compared with this machine's build.
report_file=$work/Bericht.ini
printf '%s\r\n' '[Report]' 'Items=awm5;f3;da2;Foerderung_BEG_2026;' '[Daten Titelseite]' \
  'Objekt_Str_Nr=Lindenweg 7' 'Auftraggeber_Name=Familie Özdemir' '[Druckoptionen]' \
  'Optionenauswahl=0' 'Layout=1' 'Schriftgroesse=10' 'ISFP=1' | iconv -f utf-8 -t cp1252 > "$report_file"
# The words in the order they were written. Fonts measure a little
# differently on Windows, so lines may break elsewhere: a line that ends in a
# hyphen or slash ("EPS-" above "Granulat", "W/" above "(m²K)") is joined to
# the next as the word it is, and the index's dot leaders, as many dots as
# fit, count as one.
text_of() {
  pdftotext -raw -enc UTF-8 "$1" - |
    sed -e ':a' -e '/[-/]$/{N;s/\([-/]\)\n/\1/;ba' -e '}' -e 's/\.\{4,\}/ … /g' | tr -s '[:space:]' ' '
}
# compare_export NAME --measure ID | compare_export NAME REPORTFILE
compare_export() {
  local name=$1; shift
  local win_pdf="$work/$name-windows.pdf" linux_pdf="$work/$name-linux.pdf" status=0
  local win_args=("$@")
  [[ $1 == --measure ]] || win_args=("$(winepath -w "$1")")
  step "Export $name with the installed brixtal-report.exe"
  wine "$installed/brixtal-report.exe" "${win_args[@]}" --pdf "$(winepath -w "$win_pdf")" > "$work/$name.log" 2>&1 || status=$?
  took "export $name under Wine"
  [[ $status -eq 0 ]] || { cat "$work/$name.log"; fail "export $name ended with $status"; return; }
  local linux_start; linux_start=$(date +%s.%N)
  QT_QPA_PLATFORM=offscreen "$host_build/bin/brixtal-report" --root "$host_build" "$@" --pdf "$linux_pdf" >/dev/null 2>&1 ||
    fail "export $name on this machine"
  echo "   export $name on this machine: $(elapsed "$linux_start") s"
  cp "$win_pdf" "$report_dir/$name-windows.pdf"
  if [[ "$(text_of "$win_pdf")" != "$(text_of "$linux_pdf")" ]]; then
    diff <(text_of "$linux_pdf" | tr ' ' '\n') <(text_of "$win_pdf" | tr ' ' '\n') | head -n 30 || true
    fail "the PDF text of $name differs from this machine's"
  else
    echo "   PDF text equal to this machine's ($(text_of "$win_pdf" | wc -w) words, $(pdfinfo "$win_pdf" | awk '/^Pages:/ { print $2 }') pages)"
  fi
}
compare_export awm5 --measure awm5
compare_export bericht "$report_file"
# The whole catalogue in one report: every measure of the installation.
whole_report=$work/Gesamtbericht.ini
{ printf '[Report]\r\nItems='; find "$installed/data" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | tr '\n' ';'
  printf '\r\n%s\r\n' '[Druckoptionen]' 'Optionenauswahl=0' 'Layout=1' 'Schriftgroesse=10' 'ISFP=1'; } > "$whole_report"
compare_export gesamtbericht "$whole_report"

# 4. The main window.
step "brixtal.exe starts"
wine "$installed/brixtal.exe" > "$work/gui.log" 2>&1 &
gui_pid=$!
if window=$(timeout 120 xdotool search --sync --onlyvisible --name ' - Version ' 2>/dev/null | head -n1); then
  took "main window shown"
  sleep 3
  import -window root "$report_dir/main-window.png"
  echo "   screenshot: $report_dir/main-window.png"
  profile_data=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Brixtal 2>/dev/null | head -n1)
  [[ -n $profile_data && -f $profile_data/customRTFs/index.txt ]] ||
    fail "first start did not fill the user's folder (%LOCALAPPDATA%\\Brixtal\\customRTFs)"
  xdotool windowclose "$window" 2>/dev/null || true
else
  cat "$work/gui.log"
  fail "no main window within two minutes"
fi
kill "$gui_pid" >/dev/null 2>&1 || true
wineserver -k >/dev/null 2>&1 || true
# The same start on this machine, on the same display, for comparison.
linux_start=$(date +%s.%N)
(cd "$host_build/bin" && HOME=$work/linux-home QT_QPA_PLATFORM=xcb exec ./brixtal) >/dev/null 2>&1 &
linux_gui=$!
if timeout 60 xdotool search --sync --onlyvisible --name ' - Version ' >/dev/null 2>&1; then
  echo "   main window shown on this machine: $(elapsed "$linux_start") s"
fi
kill "$linux_gui" >/dev/null 2>&1 || true

# 5. Uninstall.
step "Silent uninstall"
wine "$installed/Uninstall.exe" /S
wineserver -w
sleep 2
took "uninstall"
[[ ! -e "$installed/brixtal.exe" && ! -e "$installed/data/dataset.ini" ]] || fail "the uninstaller left the program"
[[ -z $(record InstallDir) ]] || fail "the uninstaller left the record"
[[ -z ${profile_data:-} || -f $profile_data/customRTFs/index.txt ]] || fail "the uninstaller removed the user's files"

echo
if [[ $failures -gt 0 ]]; then
  echo "check-windows: $failures check(s) failed" >&2
  exit 1
fi
echo "check-windows: all checks passed"
