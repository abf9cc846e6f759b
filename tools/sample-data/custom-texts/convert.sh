#!/usr/bin/env bash
# Converts the custom texts (our own HTML) into the .rtf files of the sample
# installation with LibreOffice Writer, as a consultant's word processor would.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../../sample/customRTFs"
for f in "$here"/*.html; do
  libreoffice --headless --infilter="HTML (StarWriter)" --convert-to rtf:"Rich Text Format" --outdir "$out" "$f" >/dev/null
done
