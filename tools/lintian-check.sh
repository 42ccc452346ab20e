#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a build folder and fails on any lintian error or warning.
# Usage: lintian-check.sh CPACK BUILD_FOLDER LINTIAN
set -e
cpack=$1 build=$2 lintian=$3
out="$build/lintian-package"
rm -rf "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
deb=$(ls "$out"/*.deb)
report=$("$lintian" --display-info "$deb" 2>&1) || true
echo "$report"
if printf '%s\n' "$report" | grep -q '^[EW]: '; then
  echo "lintian: errors or warnings above"
  exit 1
fi
