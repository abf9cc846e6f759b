#!/usr/bin/env bash
# Reads a tagged PDF of ours with pdf.js (tools/pdfjs-check): every text
# item in tagged or artifact content, every page with its structure tree.
# Skipped (exit 77) where node or pdfjs-dist is missing: `make check` brings
# pdfjs-dist through tools/pdfjs-check/install.sh where it can.
set -euo pipefail
build=$1 source=$2
checker=$source/tools/pdfjs-check
command -v node >/dev/null && [ -d "$checker/node_modules/pdfjs-dist" ] || { echo "pdf.js not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fixtures=$source/tests/fixtures/engine
QT_QPA_PLATFORM=offscreen BRIXTAL_NO_OPEN=1 "$build/tools/brixtal-template/brixtal-template" \
  --values "$fixtures/description.values" --times 2 --pdf "$out/bericht.pdf" "$fixtures/description.fr3" >/dev/null
node "$checker/check.mjs" "$out/bericht.pdf"
