#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a Debian maintainer does, with dpkg-buildpackage
# in a clean copy of the source tree (the files git tracks or would add), and
# fails on any lintian error or warning. Exits 77 (a skip) naming what is
# missing when a tool or a build dependency is not installed.
# Usage: package-check.sh SOURCE_TREE SCRATCH_FOLDER
set -e
source=$1 scratch=$2
for tool in git dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (tools/install-deps.sh package)"; exit 77; }
done
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: $source is not a git checkout"; exit 77; }
if ! missing=$(cd "$source" && dpkg-checkbuilddeps 2>&1); then
  echo "skipped: $missing"
  exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch/kelvaron"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 sh -c 'dest=$0; for f; do [ ! -e "$f" ] || cp --parents -P "$f" "$dest"; done' "$scratch/kelvaron")
cd "$scratch/kelvaron"
if ! DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >../build.log 2>&1; then
  tail -n 40 ../build.log
  exit 1
fi
report=$(lintian --display-info ../kelvaron_*.changes 2>&1) || true
echo "$report"
if printf '%s\n' "$report" | grep -q '^[EW]: '; then
  echo "lintian: errors or warnings above"
  exit 1
fi
echo "ok: $(ls ../*.deb | xargs -n 1 basename | xargs)"
