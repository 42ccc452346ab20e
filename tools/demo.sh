#!/bin/sh
# Builds the sample Ostrel vocabulary into BUILD_DIR/demo and starts the trainer there.
# The vocabulary files are made afresh each time; learners' lesson files and logs stay.
set -e
build=${1:-build}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
demo="$build/demo"
mkdir -p "$demo"
"$build/kelvaron-vocab" build "$source_dir/data/ostrel.tsv" --dir "$demo" >/dev/null
cd "$demo"
exec ../kelvaron
