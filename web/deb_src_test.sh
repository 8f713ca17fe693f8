#!/usr/bin/env bash
# deb_src_test.sh: scripts/web's deb-src step against temporary apt source folders of each form
#
# A machine may list its mirrors in deb822 .sources files only (Debian 12's default), in
# one-line .list files only, or both. Each case must end with deb-src entries for the same
# mirrors and suites, and with no file in the folder but the sources and the added lists.
set -euo pipefail
cd "$(dirname "$0")/.."
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

deb822='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
oneline='deb http://deb.debian.org/debian-security bookworm-security main'

check() {  # name, folder, expected file list, then grep patterns that must be found
  local name=$1 dir=$2 files=$3; shift 3
  local out
  if ! out=$(MARIVELLE_APT_SOURCES="$dir" scripts/web --deb-src 2>&1); then
    echo "deb_src_test: $name: scripts/web --deb-src failed: $out"; failures=$((failures + 1)); return
  fi
  local found
  found=$(cd "$dir" && find . -type f | sort | tr '\n' ' ')
  if [ "$found" != "$files" ]; then
    echo "deb_src_test: $name: files are '$found', not '$files'"; failures=$((failures + 1))
  fi
  for pattern in "$@"; do
    if ! cat "$dir"/sources.list.d/marivelle-deb-src.* 2>/dev/null | grep -qxF -- "$pattern"; then
      echo "deb_src_test: $name: no line '$pattern' in the added entries"; failures=$((failures + 1))
    fi
  done
}

# deb822 only, no sources.list at all.
mkdir -p "$scratch/deb822/sources.list.d"
printf '%s\n' "$deb822" > "$scratch/deb822/sources.list.d/debian.sources"
check "deb822 only" "$scratch/deb822" \
  "./sources.list.d/debian.sources ./sources.list.d/marivelle-deb-src.sources " \
  "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates"

# One-line entries only, in sources.list.
mkdir -p "$scratch/oneline/sources.list.d"
printf '%s\n' "$oneline" > "$scratch/oneline/sources.list"
check "one-line only" "$scratch/oneline" \
  "./sources.list ./sources.list.d/marivelle-deb-src.list " \
  "deb-src http://deb.debian.org/debian-security bookworm-security main"

# Both forms, run twice: the second run reads not its own output.
mkdir -p "$scratch/both/sources.list.d"
printf '%s\n' "$deb822" > "$scratch/both/sources.list.d/debian.sources"
printf '%s\n' "$oneline" > "$scratch/both/sources.list.d/security.list"
for run in first second; do
  check "both forms, $run run" "$scratch/both" \
    "./sources.list.d/debian.sources ./sources.list.d/marivelle-deb-src.list ./sources.list.d/marivelle-deb-src.sources ./sources.list.d/security.list " \
    "Types: deb-src" "deb-src http://deb.debian.org/debian-security bookworm-security main"
done
if [ "$(grep -c '^Types: deb-src' "$scratch/both/sources.list.d/marivelle-deb-src.sources")" != 1 ]; then
  echo "deb_src_test: both forms: the second run doubled the deb-src stanza"; failures=$((failures + 1))
fi

if [ "$failures" -eq 0 ]; then echo "deb_src_test: 4 passed, 0 failed"; else echo "deb_src_test: $failures failed"; exit 1; fi
