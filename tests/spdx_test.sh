#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file git tracks (code, scripts, build files, man pages, the
# completions and the package's files that take comments) names its licence in
# its first lines. Exits 77 (a skip) outside a git checkout.
# Usage: spdx_test.sh SOURCE_TREE
cd "$1" || exit 1
git rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
status=0
for file in $(git ls-files); do
  case $file in
    *.cpp | *.h | *.sh | *.py | *.mjs | *.cmake | *CMakeLists.txt | *.in | *.1 | Makefile | .ci/* | \
      completion/* | tools/layers | debian/control | debian/rules | debian/tests/*) ;;
    *) continue ;;
  esac
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || { echo "no licence line: $file"; status=1; }
done
[ $status = 0 ] && echo "ok"
exit $status
