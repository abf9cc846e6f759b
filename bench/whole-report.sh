#!/usr/bin/env bash
# The whole report of every sample measure (iSFP, or BBSR with "bbsr" as
# fourth argument): our PDF export against the road a user would otherwise
# take, LibreOffice turning our RTF into a PDF.
# Prints wall time, peak memory and bytes per page of each.
set -euo pipefail
tool=$1 root=$2 out=$3 base=${4:-isfp}
mkdir -p "$out"
run() { # label, command...
  local label=$1; shift
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$out/$label.time" "$@" >"$out/$label.log" 2>&1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.2f", e - s}' >"$out/$label.wall"
}
"$tool" "$root" pdf "$out/warmup.pdf" "$base" >/dev/null 2>&1 || true
run pdf "$tool" "$root" pdf "$out/report.pdf" "$base"
run rtf "$tool" "$root" rtf "$out/report.rtf" "$base"
run libreoffice libreoffice -env:UserInstallation=file://$out/lo-profile --headless \
    --convert-to pdf --outdir "$out/lo" "$out/report.rtf"

report() { # label, pdf file
  local pages bytes peak
  pages=$(pdfinfo "$2" | awk '/^Pages:/ {print $2}')
  bytes=$(stat -c %s "$2")
  peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$out/$1.time")
  printf '%-12s %6s s  %4d pages  %7.0f KB/page  peak %6.0f MB\n' "$1" "$(cat "$out/$1.wall")" \
    "$pages" "$(echo "$bytes / $pages / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)"
}
if [ "$base" = bbsr ]; then name=BBSR; else name=iSFP; fi
echo "Whole $name report of every sample measure:"
report pdf "$out/report.pdf"
printf '%-12s %6s s  (RTF %s KB)\n' "rtf" "$(cat "$out/rtf.wall")" "$(( $(stat -c %s "$out/report.rtf") / 1024 ))"
report libreoffice "$out/lo/report.pdf"
awk -v a="$(cat "$out/pdf.wall")" -v b="$(cat "$out/libreoffice.wall")" \
    'BEGIN {printf "LibreOffice RTF->PDF takes %.1f times as long as our PDF export.\n", b / a}'
