#!/bin/sh
# Builds every fuzz/*_fuzz.cpp with libFuzzer and the sanitizers, straight from
# its sources (no CMake), and runs each for a bounded time.
# Usage: tools/fuzz.sh [output directory, default build/fuzz]
set -eu
cd "$(dirname "$0")/.."
out="${1:-build/fuzz}"
seconds="${FUZZ_SECONDS:-20}"
cxx="${CXX_FUZZ:-clang++}"

# The sources each target needs besides its own file: one line per target,
# the target's name first.
sources_table='
key_decoder_fuzz  platform/key_decoder.cpp platform/cp437.cpp
edit_form_fuzz  screen/*.cpp platform/console.cpp platform/clock.cpp app/program_state.cpp
storage_files_fuzz  storage/*.cpp screen/*.cpp platform/dos_files.cpp platform/cp437.cpp platform/console.cpp platform/clock.cpp lessons/random.cpp lessons/learning_model.cpp app/program_state.cpp
'
# ---- Other targets: add their lines to the table above, one per target. ----

mkdir -p "$out"
out="$(cd "$out" && pwd)"  # targets may change directory while they run
status=0
for target_source in fuzz/*_fuzz.cpp; do
  [ -e "$target_source" ] || continue
  name="$(basename "$target_source" .cpp)"
  line="$(printf '%s\n' "$sources_table" | awk -v n="$name" '$1 == n')"
  if [ -z "$line" ]; then
    echo "fuzz: no sources line for $name in tools/fuzz.sh" >&2
    status=1
    continue
  fi
  sources="$(printf '%s\n' "$line" | cut -d' ' -f2- )"
  echo "fuzz: building $name"
  # shellcheck disable=SC2086
  "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I. "$target_source" $sources -o "$out/$name"
  mkdir -p "$out/$name.corpus"
  echo "fuzz: running $name for ${seconds}s"
  if ! "$out/$name" -max_total_time="$seconds" -print_final_stats=1 "$out/$name.corpus" \
      >"$out/$name.log" 2>&1; then
    echo "fuzz: $name failed, see $out/$name.log" >&2
    tail -n 30 "$out/$name.log" >&2
    status=1
  fi
done
exit $status
