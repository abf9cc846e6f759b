#!/usr/bin/env bash
# Custom texts against a word processor: every RTF file of a folder printed
# through our reader (brixtal-template with the custom-text template, as
# the program prints a custom text) and converted by LibreOffice, both to
# PDF. Compares the words pdftotext finds: per file the words LibreOffice
# shows that our PDF lacks ("lost"), and the words our PDF's text layer
# holds outside the visible page body ("clipped"). A measurement, not a
# test: it prints figures and fails only when a tool is missing.
#
#   bench/rtf-words.sh FOLDER [OUT] [TOOL]
#
# FOLDER holds the *.rtf files; OUT (default: a temporary folder) receives
# both PDFs and the word lists of each file; TOOL defaults to
# build/tools/brixtal-template/brixtal-template. Needs LibreOffice
# (soffice), pdftotext (poppler-utils) and python3.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "$1" && pwd)
out=${2:-$(mktemp -d)}
tool=${3:-$here/build/tools/brixtal-template/brixtal-template}
template=$here/templates/RTF_Import.fr3
for needed in soffice pdftotext python3 "$tool"; do
  command -v "$needed" >/dev/null || { echo "rtf-words: $needed is missing" >&2; exit 2; }
done
mkdir -p "$out/ours" "$out/lo"
out=$(cd "$out" && pwd)
export QT_QPA_PLATFORM=offscreen BRIXTAL_NO_OPEN=1

# The visible body of the custom-text template on A4, in PDF points: the
# margins (left 20 mm, top 15 mm, right 15 mm) down to the footer's end.
body=(-x 56 -y 42 -W 498 -H 800)

shopt -s nullglob
files=("$folder"/*.rtf "$folder"/*.RTF)
[ ${#files[@]} -gt 0 ] || { echo "rtf-words: no RTF files in $folder" >&2; exit 2; }
for rtf in "${files[@]}"; do
  name=$(basename "${rtf%.*}")
  printf 'Rich.rtf = %s\n' "$rtf" >"$out/ours/$name.values"
  if ! timeout 120 "$tool" --values "$out/ours/$name.values" --pdf "$out/ours/$name.pdf" "$template" \
      >/dev/null 2>"$out/ours/$name.log"; then
    echo "rtf-words: $name: our print failed (see $out/ours/$name.log)" >&2
  fi
  timeout 180 soffice -env:UserInstallation="file://$out/lo-profile" --headless --convert-to pdf \
    --outdir "$out/lo" "$rtf" >/dev/null 2>&1 || echo "rtf-words: $name: LibreOffice failed" >&2
  [ -f "$out/ours/$name.pdf" ] && pdftotext "$out/ours/$name.pdf" "$out/ours/$name.txt"
  [ -f "$out/ours/$name.pdf" ] && pdftotext "${body[@]}" "$out/ours/$name.pdf" "$out/ours/$name.body.txt"
  [ -f "$out/lo/$name.pdf" ] && pdftotext "$out/lo/$name.pdf" "$out/lo/$name.txt"
done

python3 - "$out" "${files[@]}" <<'PY'
import collections, os, re, sys

out, files = sys.argv[1], sys.argv[2:]
word = re.compile(r"\w", re.UNICODE)

def words(path):
    if not os.path.exists(path):
        return None
    text = open(path, encoding="utf-8", errors="replace").read()
    # Words are compared without their hyphens: where a line breaks after
    # a hyphen, the two halves cannot be told from a compound word.
    found = collections.Counter()
    for token in re.split(r"[\s\-\u2010\u2011\u00ad]+", text):
        token = token.strip(".,;:!?()[]{}\"'«»„“”‚‘’–—-•·*")
        if word.search(token):
            found[token] += 1
    return found

# Our footer, which the source does not have.
footer = collections.Counter()
total = {"files": 0, "lo": 0, "lost": 0, "clipped": 0, "losing": 0, "clipping": 0}
print(f"{'file':32} {'LO words':>8} {'ours':>6} {'lost':>5} {'clipped':>7}  lost words (first ten)")
for rtf in files:
    name = os.path.splitext(os.path.basename(rtf))[0]
    ours = words(f"{out}/ours/{name}.txt")
    body = words(f"{out}/ours/{name}.body.txt")
    lo = words(f"{out}/lo/{name}.txt")
    if ours is None or lo is None:
        print(f"{name[:32]:32} {'-':>8} {'-':>6} {'-':>5} {'-':>7}  (no PDF)")
        continue
    lost = lo - ours
    clipped = ours - body
    total["files"] += 1
    total["lo"] += sum(lo.values())
    total["lost"] += sum(lost.values())
    total["clipped"] += sum(clipped.values())
    total["losing"] += bool(lost)
    total["clipping"] += bool(clipped)
    shown = " ".join(sorted(lost.elements())[:10])
    print(f"{name[:32]:32} {sum(lo.values()):8} {sum(ours.values()):6} {sum(lost.values()):5} "
          f"{sum(clipped.values()):7}  {shown}")
print(f"\n{total['files']} files, {total['lo']} words in LibreOffice's PDFs; "
      f"{total['lost']} lost in ours ({total['losing']} files), "
      f"{total['clipped']} clipped words in our text layers ({total['clipping']} files)")
print(f"PDFs and word lists in {out}")
PY
