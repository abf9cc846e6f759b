#!/usr/bin/env bash
# Memory of many prepared pages: brixtal-template prepares the report page
# of report-pdf.sh 500, 1000 and 2000 times (every page with text and photos
# of its own) and writes no file. Prints CPU time, peak memory and memory per
# page; the memory should grow by a constant amount per page.
set -euo pipefail
generator=$1 tool=$2 folder=$3

"$generator" "$folder" 200 >/dev/null
distinct=()
for values in "$folder"/distinct/page-*.values; do distinct+=(--values "$values"); done
echo "Prepared pages held until the export (brixtal-template --times N):"
previous_pages=0 previous_kb=0
for pages in 500 1000 2000; do
  log="$folder/times-$pages.time"
  /usr/bin/time -v -o "$log" "$tool" --times "$pages" "${distinct[@]}" "$folder/bench.fr3" >/dev/null
  kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$log")
  awk -F: -v p="$pages" -v kb="$kb" -v pp="$previous_pages" -v pk="$previous_kb" '
    /User time|System time/ {gsub(/ /, "", $2); cpu += $2}
    END {
      printf "  %5d pages  CPU %5.2f s  peak %6.1f MB", p, cpu, kb / 1024
      if (pp > 0) printf "  (%.0f KB more per page than at %d)", (kb - pk) / (p - pp), pp
      printf "\n"
    }' "$log"
  previous_pages=$pages previous_kb=$kb
done
