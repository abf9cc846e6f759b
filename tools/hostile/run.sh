#!/usr/bin/env bash
# Hostile run: replays against the built brixtal-report the cases that once
# crashed it, lost content without a word, hung, or misled: a full disk, a
# file size limit, no fonts, a huge report file, wide tables, broken
# pictures, PdfA=false, a file name that is no UTF-8, outputs inside the
# installation, 3,000 entries, CR-only line ends, a missing key, a text
# beyond the memo limit and thousands of fonts.
#
#   tools/hostile/run.sh [BUILD_DIR]        (default: build)
#
# Needs the staged installation in BUILD_DIR (cmake --build build --target
# stage brixtal-report). Each case runs with a timeout of 60 s in a copy of
# the installation and is checked for: no crash (exit code below 128), the
# expected exit code, German messages on stderr where the run fails or
# something is missing, the old output file kept where a write failed, and
# the case's own check (every cell in the PDF, no file where none may be).
# The full disk is a small tmpfs where the machine lets us mount one (root);
# otherwise those cases are skipped and the file size limit stands in.
# Prints one line per case and ends with 1 when any case failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
tool=$build/bin/brixtal-report
[[ -x $tool && -d $build/data ]] || {
  echo "no staged installation in $build (cmake --build $build --target stage brixtal-report)" >&2
  exit 2
}
inputs=$here/make-inputs.py
work=$(mktemp -d "${TMPDIR:-/tmp}/brixtal-hostile-XXXXXX")
full=$work/full
mounted=0
cleanup() {
  ((mounted)) && umount "$full" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the installation: the cases write into it and change its pictures.
R=$work/R
mkdir -p "$R/bin" "$work/out" "$work/home"
for dir in Programm images data reports customRTFs hyphen; do
  [[ -d $build/$dir ]] && cp -r "$build/$dir" "$R/"
done
cp "$tool" "$R/bin/"
[[ -e $build/bin/_useDevPath.txt ]] && cp "$build/bin/_useDevPath.txt" "$R/bin/"
tool=$R/bin/brixtal-report
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=offscreen BRIXTAL_NO_OPEN=1
out=$work/out

# Windows-1252 with CR LF, as the program's own files are.
crlf() { sed 's/$/\r/'; }
report_file() { # file items [extra lines]
  { printf '[Report]\nItems=%s\n[Druckoptionen]\nOptionenauswahl=0\nLayout=1\nSchriftgroesse=10\nISFP=1\n' "$2"
    printf '%s' "${3:-}"; } | crlf >"$1"
}
# Custom texts of our own, listed in the custom-text index under one group.
add_custom_text() { # name, maker arguments...
  local name=$1
  shift
  python3 "$inputs" "$1" "$R/customRTFs/$name.rtf" "${@:2}"
  printf '  %s, %s;\r\n' "$name" "$name" >>"$R/customRTFs/index.txt"
}
printf '{Feindselig}\r\n' >>"$R/customRTFs/index.txt"

measures=$(cd "$R/data" && ls -d */ | tr -d / | tr '\n' ';')
report_file "$work/all.ini" "${measures}Foerderung_BEG_2026;GEG_Anforderungen;Hinweise_Luftdichtheit;Lueftungskonzept_DIN1946"

failures=0
printf '%-44s %-8s %4s %7s  %s\n' "case" "expected" "rc" "seconds" "result"

# run_case NAME EXPECTED SAYS [keep=FILE] [check=FUNCTION] -- ARGUMENTS...
#   EXPECTED: allowed exit codes ("1", "0|3"); SAYS: a text stderr must hold
#   (may be empty); keep: a file that must be unchanged afterwards; check: a
#   function called with the stderr file that prints a reason on failure.
#   CASE_LIMIT (KiB, ulimit -f) and CASE_ENV (array of NAME=VALUE) apply to
#   this run only.
run_case() {
  local name=$1 expected=$2 says=$3
  shift 3
  local keep="" check=""
  while [[ $1 != -- ]]; do
    case $1 in
    keep=*) keep=${1#keep=} ;;
    check=*) check=${1#check=} ;;
    esac
    shift
  done
  shift
  local before=""
  [[ -n $keep && -e $keep ]] && before=$(sha256sum <"$keep")
  local err=$work/stderr start end rc
  start=$(date +%s.%N)
  (
    [[ -n ${CASE_LIMIT:-} ]] && ulimit -f "$CASE_LIMIT"
    exec env ${CASE_ENV[@]+"${CASE_ENV[@]}"} timeout -k 5 60 "$tool" --root "$R" "$@"
  ) >/dev/null 2>"$err"
  rc=$?
  end=$(date +%s.%N)
  local problems=()
  if ((rc == 124)); then
    problems+=("no end within 60 s")
  elif ((rc >= 128)); then
    problems+=("crashed (signal $((rc - 128)))")
  elif ! [[ "|$expected|" == *"|$rc|"* ]]; then
    problems+=("exit code $rc")
  fi
  if ((rc != 0)) && ! [[ -s $err ]]; then
    problems+=("nothing on stderr")
  fi
  # English system or library messages (Qt's start with their class's name)
  # that must not reach the user.
  if grep -Eiq '\b(error|warning|cannot|could not|failed|no such|denied|invalid|qpainter|libpng|file name too long|not supported)\b' "$err" ||
    grep -Eq '^Q[A-Za-z]+(::[A-Za-z]+)?: ' "$err"; then
    problems+=("English on stderr")
  fi
  if [[ -n $says ]] && ! grep -Fq -- "$says" "$err"; then
    problems+=("stderr lacks \"$says\"")
  fi
  if [[ -n $before ]] && [[ ! -e $keep || $(sha256sum <"$keep") != "$before" ]]; then
    problems+=("old file not kept")
  fi
  if [[ -n $check ]]; then
    local reason
    case_rc=$rc
    reason=$($check "$err")
    [[ -n $reason ]] && problems+=("$reason")
  fi
  local seconds
  seconds=$(echo "$end - $start" | bc)
  if ((${#problems[@]})); then
    ((failures++))
    printf '%-44s %-8s %4s %7.1f  FAIL: %s\n' "$name" "$expected" "$rc" "$seconds" "$(IFS=';'; echo "${problems[*]}")"
    sed 's/^/      | /' "$err" | head -5
  else
    printf '%-44s %-8s %4s %7.1f  ok %s\n' "$name" "$expected" "$rc" "$seconds" "$(head -c 90 "$err" | head -1)"
  fi
  CASE_LIMIT=""
  CASE_ENV=()
}
CASE_LIMIT=""
CASE_ENV=()

old_file() { # path: an earlier export the failed write must leave as it was
  printf 'alte Fassung %s\n' "$1" >"$1"
}

# --- A full disk: a 10 MB tmpfs filled to the last few KB. ------------------
if mkdir -p "$full" && mount -t tmpfs -o size=10m tmpfs "$full" 2>/dev/null; then
  mounted=1
  for free in 0 16 48; do
    for format in pdf rtf docx; do
      target=$full/b.$format
      old_file "$target"
      dd if=/dev/zero of="$full/fill" bs=4k 2>/dev/null
      truncate -s "-${free}K" "$full/fill"
      run_case "full disk, ${free} KB free, whole report $format" 1 "Speicherplatz" keep="$target" -- \
        "$work/all.ini" "--$format" "$target"
      rm -f "$full/fill" "$target"
    done
  done
else
  printf '%-44s %s\n' "full disk" "skipped: no tmpfs can be mounted here (needs root)"
fi

# --- A file size limit (ulimit -f): EFBIG, not SIGXFSZ. ----------------------
for format in pdf rtf docx; do
  target=$out/limit.$format
  old_file "$target"
  CASE_LIMIT=64
  run_case "file size limit 64 KB, whole report $format" 1 "überschreitet die erlaubte Dateigröße" keep="$target" -- \
    "$work/all.ini" "--$format" "$target"
done

# --- No usable font at all. ---------------------------------------------------
mkdir -p "$work/nofonts" "$work/fccache"
cat >"$work/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/nofonts</dir><cachedir>$work/fccache</cachedir></fontconfig>
XML
old_file "$out/nofont.pdf"
CASE_ENV=("FONTCONFIG_FILE=$work/fonts.conf")
run_case "no fonts, PDF" 1 "" keep="$out/nofont.pdf" -- --measure awm5 --pdf "$out/nofont.pdf"
CASE_ENV=("FONTCONFIG_FILE=$work/fonts.conf")
run_case "no fonts, RTF" 0 "" -- --measure awm5 --rtf "$out/nofont.rtf"

# --- A huge report file: refused by its size before it is read. -------------
truncate -s 1500M "$work/riesig.ini"
run_case "report file of 1.5 GB" 2 "riesig.ini" -- "$work/riesig.ini" --pdf "$out/riesig.pdf"
rm -f "$work/riesig.ini"

# --- Wide tables in a custom text: every cell on the page or the loss named. -
cells_in() { # file kind count: prints a reason unless every marker Z1Z..Z<count>Z is there once or more
  python3 - "$@" <<'PY'
import re, subprocess, sys
path, kind, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True).stdout if kind == "pdf" \
    else open(path, encoding="utf-8", errors="replace").read()
found = set(re.findall(r"Z(\d+)Z", text))
missing = [n for n in range(count) if str(n) not in found]
if missing:
    print(f"{len(missing)} of {count} cells missing in {kind} (first: Z{missing[0]}Z)")
PY
}
libreoffice_reads() { # file count: LibreOffice opens it within 60 s and shows every cell
  local lo=$work/lo
  rm -rf "$lo"
  mkdir -p "$lo"
  if ! timeout -k 5 60 soffice "-env:UserInstallation=file://$lo/profile" --headless --norestore \
    --convert-to "txt:Text (encoded):UTF8" --outdir "$lo" "$1" >/dev/null 2>&1; then
    echo "LibreOffice did not read $(basename "$1") within 60 s"
    return
  fi
  cells_in "$lo/$(basename "${1%.*}").txt" txt "$2"
}
# (The checks are called from run_case: their variables must not be its names.)
for shape in "47 1" "64 1" "200 1" "200 5" "5000 1"; do
  read -r columns rows <<<"$shape"
  add_custom_text "Breit${columns}x${rows}" table "$columns" "$rows"
  report_file "$work/Breit${columns}x${rows}.ini" "Breit${columns}x${rows}"
done
for shape in "47 1" "64 1" "200 1" "200 5" "5000 1"; do
  read -r columns rows <<<"$shape"
  table=Breit${columns}x${rows}
  cells=$((columns * rows + 2))
  check_pdf() { cells_in "$out/$table.pdf" pdf "$cells"; }
  run_case "table of $columns x $rows cells, PDF" "0|3" "" check=check_pdf -- \
    "$work/$table.ini" --pdf "$out/$table.pdf" --no-title --no-index
  check_rtf() { libreoffice_reads "$out/$table.rtf" "$cells"; }
  run_case "table of $columns x $rows cells, RTF in LibreOffice" "0|3" "" check=check_rtf -- \
    "$work/$table.ini" --rtf "$out/$table.rtf" --no-title --no-index
  check_docx() { libreoffice_reads "$out/$table.docx" "$cells"; }
  run_case "table of $columns x $rows cells, DOCX in LibreOffice" "0|3" "" check=check_docx -- \
    "$work/$table.ini" --docx "$out/$table.docx" --no-title --no-index
done

# --- Pictures that cannot be decoded: named, exit code 3. --------------------
# The photo of awm5's page.
photo=$R/data/awm5/RpIsfpAs.jpg
cp "$photo" "$work/photo.jpg"
for kind in badpng-crc badpng-huge badjpeg-scan badjpeg-half wmf empty; do
  case $kind in
  empty) : >"$photo" ;;
  *) python3 "$inputs" "$kind" "$photo" "$work/photo.jpg" ;;
  esac
  run_case "picture: $kind" 3 "RpIsfpAs.jpg" -- --measure awm5 --pdf "$out/bild-$kind.pdf"
done
cp "$work/photo.jpg" "$photo"

# --- PdfA=false and its other spellings write no PDF/A claim. ----------------
mkdir -p "$XDG_CONFIG_HOME/Brixtal"
for value in false no off 0; do
  printf '[Export]\nPdfA=%s\n' "$value" >"$XDG_CONFIG_HOME/Brixtal/Brixtal.conf"
  check_no_pdfa() {
    qpdf --qdf --object-streams=disable "$out/pdfa-$value.pdf" "$work/qdf.pdf" 2>/dev/null
    grep -aq "pdfaid:part" "$work/qdf.pdf" && echo "still claims PDF/A"
  }
  run_case "PdfA=$value" 0 "" check=check_no_pdfa -- --measure awm5 --pdf "$out/pdfa-$value.pdf"
done
rm -f "$XDG_CONFIG_HOME/Brixtal/Brixtal.conf"

# --- A file name that is not UTF-8: refused, or written under exactly its bytes.
badname=$out/bad$'\xff\xfe'name.pdf
check_badname() {
  local written
  written=$(cd "$out" && ls | grep -a '^bad.*name\.pdf$')
  if ((case_rc == 0)); then
    [[ $written == "bad"$'\xff\xfe'"name.pdf" ]] || echo "not written under exactly its bytes"
  elif [[ -n $written ]]; then
    echo "refused, yet written"
  fi
}
run_case "file name not UTF-8" "0|1|2" "" check=check_badname -- --measure awm5 --pdf "$badname"

# --- Outputs inside the installation's folders: refused, existing or not. ----
for target in Programm/_enableTextEditing.txt bin/_useDropboxData.txt data/neu.pdf reports/Neu.fr3 \
  images/neu.pdf customRTFs/Neu.rtf; do
  option=--pdf
  [[ $target == *.rtf ]] && option=--rtf
  check_absent() { [[ -e $R/$target ]] && echo "$target was created"; rm -f "$R/$target"; }
  run_case "output into $target" 1 "" check=check_absent -- --measure awm5 "$option" "$R/$target"
done

# --- A report of 3,000 entries. -----------------------------------------------
python3 - "$R/customRTFs" <<'PY'
import sys
folder = sys.argv[1]
with open(folder + "/index.txt", "ab") as index:
    for i in range(3000):
        name = "Kurz%04d" % i
        with open(f"{folder}/{name}.rtf", "wb") as f:
            f.write(b"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Kurzer Text %d.\\par}" % i)
        index.write(b"  %s, %s;\r\n" % (name.encode(), name.encode()))
PY
report_file "$work/dreitausend.ini" "$(printf 'Kurz%04d;' $(seq 0 2999))"
run_case "report of 3,000 entries, RTF" 0 "" -- "$work/dreitausend.ini" --rtf "$out/dreitausend.rtf"

# --- Report files as people write them, and as they should not. --------------
report_file "$work/cr.ini" "awm5;Foerderung_BEG_2026"
tr -d '\n' <"$work/cr.ini" >"$work/cr-only.ini"
run_case "report file with CR-only line ends" 0 "" -- "$work/cr-only.ini" --pdf "$out/cr.pdf"
printf '[Report]\r\nItems=awm5;\r\n[Druckoptionen]\r\nOptionenauswahl=0\r\nLayout=1\r\nISFP=1\r\n' >"$work/ohne.ini"
run_case "report file without Schriftgroesse" 2 "Schriftgroesse" -- "$work/ohne.ini" --pdf "$out/ohne.pdf"

# --- Texts beyond what a page should hold. -------------------------------------
add_custom_text Lang longtext 1100000
report_file "$work/lang.ini" "Lang"
run_case "custom text of 1.1 million characters" 3 "" -- "$work/lang.ini" --pdf "$out/lang.pdf" --no-title --no-index
add_custom_text Schriften fonts 20000
report_file "$work/schriften.ini" "Schriften"
run_case "custom text of 20,000 fonts" 0 "" -- "$work/schriften.ini" --pdf "$out/schriften.pdf" --no-title --no-index

echo
if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case held"
