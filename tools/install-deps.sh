#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages missing for the groups named (default: build), so
# that each make target installs only what it uses:
#   tools/install-deps.sh [GROUP...]         installs what is missing (as root), or
#                                            prints the apt-get line to run and fails
#   tools/install-deps.sh --list [GROUP...]  prints the groups' packages, one a line
#   tools/install-deps.sh --readme           prints the README's table of the groups
# GROUP is one of the groups below, or check for all of them.
set -e

# python3 writes the HTML5 entity table and, from iso-codes, the ISO 639 language table
# at build time. A group is a line here (its packages, then what uses it in the README's words)
# and a word of all_groups. "sanitizer-runtime" stands for the package of clang's
# sanitizer runtime, whose name depends on the Debian release.
all_groups="build test bench fuzz browser package"
# What the browser test runs Chromium with: installed by npm into the folder
# $KELVARON_NODE_DIR (build/node by default), never globally; Playwright's own
# browser download is never used (the test names Debian's chromium).
npm_packages="playwright-core@1.66.1 axe-core@4.14.1"
group_build="cmake g++ make pkg-config python3 iso-codes libncurses-dev libutf8proc-dev libcsv-dev
  libzip-dev libsqlite3-dev libzstd-dev libxml2-dev libespeak-ng-dev libpulse-dev"
used_build="\`make demo\`, \`make install\`; every other target too"
group_test="libgtest-dev libgmock-dev libvterm-dev espeak-ng-data groff-base tidy bash-completion zsh"
used_test="\`make test\` (the spoken-word tests need espeak-ng-data's voices, the HTML report's check tidy, the completion test bash-completion and zsh: without them they are skipped, naming what is missing)"
group_bench="libbenchmark-dev zlib1g-dev dict-freedict-deu-eng"
used_bench="\`make bench\` (the index rebuild on real words reads the dictionary)"
group_fuzz="clang sanitizer-runtime"
used_fuzz="\`make fuzz\`, \`make check\`"
group_browser="chromium nodejs npm"
used_browser="\`make check\`: the HTML report in a real browser, driven by the npm packages \`$npm_packages\` that it installs into the build folder's \`node/\` (skipped without them, naming what is missing)"
group_package="debhelper dpkg-dev lintian"
used_package="\`make package\`, and the test that builds the package and runs lintian on it"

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

# The packages of the groups named, "sanitizer-runtime" as it is.
listed() {
  for group in "$@"; do
    [ "$group" = check ] && { listed $all_groups; continue; }
    eval "echo \$group_$group"
  done
}

for group in "$@"; do
  case " $all_groups check --list --readme " in
    *" $group "*) ;;
    *) echo "unknown group: $group (one of: $all_groups check)" >&2; exit 2 ;;
  esac
done

case ${1:-} in
  --list)
    shift
    [ $# -eq 0 ] && set -- build
    for p in $(listed "$@"); do echo "$p"; done
    exit 0 ;;
  --readme)
    echo "| Group | Used by | Packages |"
    echo "|-------|---------|----------|"
    for group in $all_groups; do
      eval "used=\$used_$group"
      echo "| $group | $used | \`$(listed "$group" | xargs)\` |"
    done
    exit 0 ;;
  -*) echo "usage: $0 [--list] [GROUP...] | --readme" >&2; exit 2 ;;
esac

[ $# -eq 0 ] && set -- build
packages=""
for p in $(listed "$@"); do
  [ "$p" = sanitizer-runtime ] && p=$(sanitizer_runtime)
  packages="$packages $p"
done
missing=""
for p in $packages; do
  # Node.js and npm from elsewhere (a node on the PATH) serve as well as Debian's.
  case $p in
    nodejs) command -v node >/dev/null 2>&1 && continue ;;
    npm) command -v npm >/dev/null 2>&1 && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
fi

# The browser test's npm packages, into the build folder.
case " $* " in
  *" browser "*|*" check "*)
    node_dir=${KELVARON_NODE_DIR:-build/node}
    have=yes
    for package in $npm_packages; do
      [ -d "$node_dir/node_modules/${package%@*}" ] || have=no
    done
    if [ $have = no ]; then
      echo "Installing into $node_dir: $npm_packages"
      mkdir -p "$node_dir"
      # Without the registry the browser test is skipped, naming what is missing.
      npm install --prefix "$node_dir" --no-save --no-audit --no-fund --loglevel=error $npm_packages ||
        echo "npm could not install $npm_packages into $node_dir; the browser test will be skipped" >&2
    fi ;;
esac
exit 0
