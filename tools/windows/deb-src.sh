#!/usr/bin/env bash
# Makes Debian's source packages reachable: a deb-src entry beside every
# Debian archive the machine already uses (same addresses, suites and
# components), so `apt-get source` works without naming any host here.
set -euo pipefail

target=/etc/apt/sources.list.d/brixtal-deb-src.sources
if [[ -s $target ]] || apt-get indextargets 2>/dev/null | grep -q '^Identifier: Sources$'; then
  exit 0
fi

entries=$(
  {
    for f in /etc/apt/sources.list.d/*.sources; do [[ -e $f ]] && cat "$f" && echo; done
  } | awk '
    BEGIN { RS=""; FS="\n" }
    {
      types=""; uris=""; suites=""; comps=""; signed=""
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^Types:/)      { types = line }
        if (line ~ /^URIs:/)       { uris = line }
        if (line ~ /^Suites:/)     { suites = line }
        if (line ~ /^Components:/) { comps = line }
        if (line ~ /^Signed-By:/)  { signed = line }
      }
      if (types ~ /[[:space:]]deb([[:space:]]|$)/ && signed ~ /debian-archive-keyring/)
        printf "Types: deb-src\n%s\n%s\n%s\n%s\n\n", uris, suites, comps, signed
    }'
  # One-line format: every "deb" line of the Debian archive gets its "deb-src" twin.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    grep -E '^deb[[:space:]]' "$f" | grep -E '/debian(-security)?/?[[:space:]]' \
      | sed -E 's/^deb([[:space:]])/Types: deb-src\nURIs: /' \
      | awk '/^URIs:/ { n = split($0, w, /[[:space:]]+/); printf "URIs: %s\nSuites: %s\nComponents:", w[2], w[3]; for (i = 4; i <= n; i++) printf " %s", w[i]; printf "\n\n"; next } { print }'
  done
)
if [[ -z $entries ]]; then
  echo "No Debian archive found in the apt sources; cannot add source packages." >&2
  exit 1
fi
printf '%s\n' "$entries" > "$target"
apt-get update -qq
