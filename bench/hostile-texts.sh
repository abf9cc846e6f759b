#!/usr/bin/env bash
# One memo filled with a text nobody expects, prepared and written as PDF:
# a paragraph of words, one single word, and a line beyond the memo limit
# (cut with a note). Prints time, peak memory and pages of each; the cost
# should grow with the text, not with its square.
set -euo pipefail
tool=$1 out=$2
mkdir -p "$out"
cat >"$out/long.fr3" <<'XML'
<report>
  <page name="Page1" width="210" height="297" left="20" top="15" right="15" bottom="12">
    <masterdata name="M" height="40">
      <memo name="MemoLong" left="0" top="0" width="661" height="20" size="10" align="justify">x</memo>
    </masterdata>
  </page>
</report>
XML
# yes ends on a broken pipe, which is no failure here.
words() { # bytes: justified words without a line break
  yes "Dämmung der Fassade verringert Wärmebrücken deutlich und spürbar" | tr '\n' ' ' | head -c "$1" || true
}
word() { # bytes: one word
  yes x | tr -d '\n' | head -c "$1" || true
}
measure() { # label, generator, bytes
  local label=$1 file=${1// /-}
  { printf 'MemoLong = '; $2 "$3"; echo; } >"$out/$file.values"
  /usr/bin/time -f "%e %M" -o "$out/$file.time" "$tool" --values "$out/$file.values" \
    --pdf "$out/$file.pdf" "$out/long.fr3" >"$out/$file.pages" 2>/dev/null
  read -r seconds kb <"$out/$file.time"
  printf '%-22s %6.2f s  peak %5.0f MB  %5d pages\n' "$label" "$seconds" "$(echo "$kb / 1024" | bc -l)" \
    "$(cat "$out/$file.pages")"
}
echo "One memo of hostile text to PDF:"
measure "paragraph 256 KB" words 262144
measure "paragraph 1 MB" words 1048576
measure "word 256 KB" word 262144
measure "word 1 MB" word 1048576
measure "line 50 MB (cut at 1M)" words 52428800
