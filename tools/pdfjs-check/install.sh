#!/usr/bin/env bash
# Brings pdf.js (npm package pdfjs-dist, the version package-lock.json names,
# checked against its integrity hash) beside check.mjs, for the test that
# reads our tagged PDFs as pdf.js does. Never fails the build: without a
# recent node or without the npm registry the test reports itself skipped.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wanted=$(sed -n 's/.*"pdfjs-dist": *"\([0-9.]*\)".*/\1/p' "$here/package.json")
have=$(sed -n 's/^ *"version": *"\([0-9.]*\)".*/\1/p' "$here/node_modules/pdfjs-dist/package.json" 2>/dev/null | head -n1)
[[ -n $wanted && $have == "$wanted" ]] && exit 0
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "pdf.js check: node and npm not found, the test is skipped." >&2; exit 0
fi
major=$(node -p 'process.versions.node.split(".")[0]')
if (( major < 20 )); then
  echo "pdf.js check: pdfjs-dist needs node 20 or newer (found $(node --version)), the test is skipped." >&2; exit 0
fi
# Only what the check runs: no optional native canvas, no install scripts.
if ! (cd "$here" && npm ci --omit=optional --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null); then
  echo "pdf.js check: pdfjs-dist $wanted could not be installed from the npm registry, the test is skipped." >&2
fi
exit 0
