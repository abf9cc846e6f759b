#!/usr/bin/env bash
# Opens the preview of a long report (every page with two photos of its
# own, as in report-pdf.sh) and turns pages: prints the time until the
# first page is shown and per turn of the page, and the peak memory.
set -euo pipefail
generator=$1 tool=$2 folder=$3 pages=${4:-200} turns=${5:-30}

"$generator" "$folder" "$pages"
distinct=()
for values in "$folder"/distinct/page-*.values; do distinct+=(--values "$values"); done
echo "Preview of $pages pages:"
/usr/bin/time -v -o "$folder/preview.time" "$tool" --times "$pages" "${distinct[@]}" \
    --preview-timing "$turns" "$folder/bench.fr3" 2>&1 >/dev/null | grep -v '^$' || true
awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); printf "  peak memory %.1f MB (preparing included)\n", $2 / 1024}' \
    "$folder/preview.time"
