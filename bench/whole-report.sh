#!/usr/bin/env bash
# The whole report of every sample measure (iSFP, or BBSR with "bbsr" as
# fourth argument): our PDF and DOCX exports against the road a user would otherwise
# take, LibreOffice turning our RTF into a PDF, in the same run. Then the
# report with every measure twice and four times, to show how the cost grows
# with the pages. Prints wall time, CPU time, peak memory and bytes per page of each.
set -euo pipefail
tool=$1 root=$2 out=$3 base=${4:-isfp}
mkdir -p "$out"
# The outputs lie inside the staged installation, whose files the program
# does not overwrite: those of an earlier run go first.
rm -f "$out"/*.pdf "$out"/*.rtf "$out"/*.docx "$out"/lo/*.pdf
run() { # label, command...
  local label=$1; shift
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$out/$label.time" "$@" >"$out/$label.log" 2>&1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.2f", e - s}' >"$out/$label.wall"
}
cpu() { # label: user + system seconds
  awk -F: '/User time|System time/ {gsub(/ /, "", $2); t += $2} END {printf "%.2f", t}' "$out/$1.time"
}
peak() { # label: MB
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); printf "%.0f", $2 / 1024}' "$out/$1.time"
}
"$tool" "$root" pdf "$out/warmup.pdf" "$base" >/dev/null 2>&1 || true
run pdf "$tool" "$root" pdf "$out/report.pdf" "$base"
run rtf "$tool" "$root" rtf "$out/report.rtf" "$base"
run docx "$tool" "$root" docx "$out/report.docx" "$base"
run libreoffice libreoffice -env:UserInstallation=file://$out/lo-profile --headless \
    --convert-to pdf --outdir "$out/lo" "$out/report.rtf"
for copies in 2 4; do
  run "pdf-x$copies" "$tool" "$root" pdf "$out/report-x$copies.pdf" "$base" "$copies"
done

report() { # label, pdf file
  local pages bytes
  pages=$(pdfinfo "$2" | awk '/^Pages:/ {print $2}')
  bytes=$(stat -c %s "$2")
  printf '%-12s %6s s (CPU %5s s)  %4d pages  %6.1f pages/s  %5.0f KB/page  peak %4s MB\n' "$1" \
    "$(cat "$out/$1.wall")" "$(cpu "$1")" "$pages" "$(echo "$pages / $(cat "$out/$1.wall")" | bc -l)" \
    "$(echo "$bytes / $pages / 1024" | bc -l)" "$(peak "$1")"
}
if [ "$base" = bbsr ]; then name=BBSR; else name=iSFP; fi
echo "Whole $name report of every sample measure:"
report pdf "$out/report.pdf"
printf '%-12s %6s s (CPU %5s s)  RTF %s KB, peak %s MB\n' "rtf" "$(cat "$out/rtf.wall")" "$(cpu rtf)" \
  "$(( $(stat -c %s "$out/report.rtf") / 1024 ))" "$(peak rtf)"
printf '%-12s %6s s (CPU %5s s)  DOCX %s KB, peak %s MB\n' "docx" "$(cat "$out/docx.wall")" "$(cpu docx)" \
  "$(( $(stat -c %s "$out/report.docx") / 1024 ))" "$(peak docx)"
awk -v a="$(cat "$out/pdf.wall")" -v b="$(cat "$out/docx.wall")" \
    'BEGIN {printf "DOCX export takes %.2f times as long as the PDF export.\n", b / a}'
report libreoffice "$out/lo/report.pdf"
# The photos as the PDF stores them, each once: the floor for both files.
photos_kb=$(pdfimages -list "$out/report.pdf" | awk 'NR > 2 && !seen[$11]++ {
  v = $15; u = substr(v, length(v)); n = v + 0
  if (u == "K") n *= 1024; else if (u == "M") n *= 1048576
  t += n } END {printf "%.0f", t / 1024}')
echo "Photos in the report: ${photos_kb} KB; the RTF is $(echo "$(stat -c %s "$out/report.rtf") / 1024 / $photos_kb" | bc -l | cut -c1-4) times that."
pages=$(pdfinfo "$out/report.pdf" | awk '/^Pages:/ {print $2}')
echo "Our PDF beyond its photos: $(echo "($(stat -c %s "$out/report.pdf") / 1024 - $photos_kb) / $pages" | bc -l | cut -c1-4) KB per page."
awk -v a="$(cat "$out/pdf.wall")" -v b="$(cat "$out/libreoffice.wall")" -v c="$(cpu pdf)" -v d="$(cpu libreoffice)" \
    'BEGIN {printf "LibreOffice RTF->PDF takes %.1f times as long as our PDF export (CPU time: %.1f times).\n", b / a, d / c}'
echo "Growth with the pages (every measure 2 and 4 times):"
report pdf-x2 "$out/report-x2.pdf"
report pdf-x4 "$out/report-x4.pdf"
