#!/bin/sh
# Starts the trainer in a scratch folder.
set -e
build=${1:-build}
demo="$build/demo"
mkdir -p "$demo"
cd "$demo"
exec "../kelvaron"
