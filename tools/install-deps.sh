#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages missing for a build: `install-deps.sh` (or `build`) for the
# trainer and the vocabulary tool, `install-deps.sh check` for the tests as well.
set -e
set_name=${1:-build}

# The trainer (with its spoken words), the vocabulary tool and the deck import; python3
# writes the HTML5 entity table and, from iso-codes, the ISO 639 language table at build time.
build_packages="cmake g++ make pkg-config python3 iso-codes libncurses-dev libutf8proc-dev libcsv-dev
  libzip-dev libsqlite3-dev libzstd-dev libxml2-dev libespeak-ng-dev espeak-ng-data libpulse-dev"

# The sanitizer runtime that matches the release's clang: the unversioned package where the
# release has one, otherwise the one named after clang's version.
sanitizer_runtime() {
  # A fresh machine's package lists may be empty until the first update.
  if ! apt-cache show clang >/dev/null 2>&1 && [ "$(id -u)" = 0 ]; then
    apt-get update -q >&2
  fi
  if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
    echo libclang-rt-dev
    return
  fi
  version=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
  if [ -n "$version" ] && apt-cache show "libclang-rt-$version-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$version-dev"
  elif [ -n "$version" ]; then
    echo "libclang-common-$version-dev"
  fi
}

case $set_name in
  build) packages=$build_packages ;;
  check)
    packages="$build_packages libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev clang
      $(sanitizer_runtime) groff-base lintian tidy chromium zlib1g-dev dict-freedict-deu-eng" ;;
  *) echo "usage: $0 [build|check]" >&2; exit 2 ;;
esac

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
