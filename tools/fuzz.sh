#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with CMake (clang, libFuzzer and the sanitizers, in a
# build folder of their own) and runs each for a bounded time.
# Usage: tools/fuzz.sh [build folder, default build/fuzz]; FUZZ_SECONDS (default 20)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
# A folder given is taken from where the script was started; without one, the
# project's own build/fuzz, wherever it is started from.
out="${1:-$root/build/fuzz}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"  # targets may change directory while they run
cd "$root"
seconds="${FUZZ_SECONDS:-20}"
cxx="${CXX_FUZZ:-clang++}"
jobs="${JOBS:-$(nproc)}"

echo "fuzz: building the targets in $out"
if ! log="$(cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
      -DKELVARON_FUZZ=ON -DKELVARON_TESTS=OFF -DKELVARON_BENCH=OFF -DKELVARON_WERROR=ON 2>&1 &&
    cmake --build "$out" -j "$jobs" --target fuzz_targets 2>&1)"; then
  printf '%s\n' "$log" >&2
  exit 1
fi

status=0
for target_source in fuzz/*_fuzz.cpp; do
  [ -e "$target_source" ] || continue
  name="$(basename "$target_source" .cpp)"
  mkdir -p "$out/$name.corpus"
  echo "fuzz: running $name for ${seconds}s"
  # Run from the build folder, so that the logs of -jobs workers stay beside the target.
  # Seed inputs kept with the sources (fuzz/seeds/NAME) are read beside the growing corpus.
  seeds=""
  [ -d "$root/fuzz/seeds/$name" ] && seeds="$root/fuzz/seeds/$name"
  if ! (cd "$out" && "./$name" -max_total_time="$seconds" -print_final_stats=1 "$name.corpus" $seeds) \
      >"$out/$name.log" 2>&1; then
    echo "fuzz: $name failed, see $out/$name.log" >&2
    tail -n 30 "$out/$name.log" >&2
    status=1
  fi
done
exit $status
