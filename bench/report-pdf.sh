#!/usr/bin/env bash
# Times brixtal-template preparing a one-page template N times into one
# document and writing it as PDF; reports pages per second, peak memory
# and bytes per page. Two runs: every page with the same two photos, and
# every page with two photos of its own.
set -euo pipefail
generator=$1 tool=$2 folder=$3 pages=${4:-200}

"$generator" "$folder" "$pages"
# One warm-up run so that fonts and libraries come from the page cache.
"$tool" --times 2 --values "$folder/bench.values" --pdf "$folder/warmup.pdf" "$folder/bench.fr3" >/dev/null
# The photos just generated (some 50 MB) go to the disk now, not while a
# run is measured.
sync

measure() {
  local label=$1; shift
  local pdf="$folder/$label.pdf" log="$folder/$label.time"
  local start end
  sync
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$log" "$tool" --times "$pages" "$@" --pdf "$pdf" "$folder/bench.fr3" >"$folder/$label.pages"
  end=$(date +%s.%N)
  local prepared pdf_pages bytes peak_kb user system
  prepared=$(cat "$folder/$label.pages")
  pdf_pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  bytes=$(stat -c %s "$pdf")
  peak_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$log")
  user=$(awk -F: '/User time/ {gsub(/ /, "", $2); print $2}' "$log")
  system=$(awk -F: '/System time/ {gsub(/ /, "", $2); print $2}' "$log")
  # On a shared machine the wall time depends on what else runs; the CPU
  # time of the process is the steadier figure. It counts both threads
  # (the file is compressed and written beside the painting), so it can
  # exceed the wall time.
  awk -v l="$label" -v s="$start" -v e="$end" -v p="$prepared" -v pp="$pdf_pages" -v b="$bytes" \
      -v k="$peak_kb" -v u="$user" -v y="$system" 'BEGIN {
    t = e - s
    c = u + y
    printf "%s: %d pages prepared, %d in the PDF\n", l, p, pp
    printf "  wall time     %.2f s (%.1f pages/s, whole process)\n", t, p / t
    printf "  CPU time      %.2f s (%.1f pages/s)\n", c, p / c
    printf "  PDF size      %d bytes (%.1f KB per page)\n", b, b / pp / 1024
    printf "  peak memory   %.1f MB\n", k / 1024
  }'
}

measure report-pdf-shared-photos --values "$folder/bench.values"
distinct=()
for values in "$folder"/distinct/page-*.values; do distinct+=(--values "$values"); done
measure report-pdf-own-photos "${distinct[@]}"
