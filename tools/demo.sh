#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the sample Ostrel vocabulary into BUILD_DIR/demo and starts the trainer there.
# The vocabulary files are made afresh each time; learners' lesson files and logs stay.
set -e
build=${1:-build}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/demo"
demo=$(cd "$build/demo" && pwd)
"$build/kelvaron-vocab" build "$source_dir/data/ostrel.tsv" --dir "$demo" >/dev/null
echo "Demo folder (vocabulary, learners' lesson files and logs): $demo"
cd "$demo"
status=0
../kelvaron || status=$?
echo "The demo folder is $demo"
exit $status
