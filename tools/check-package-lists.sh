#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the package lists written elsewhere to tools/install-deps.sh's groups:
#   check-package-lists.sh SOURCE_TREE readme    the README's table is the script's --readme
#   check-package-lists.sh SOURCE_TREE control   debian/control's Build-Depends are the build
#                                                group, less build-essential's g++ and make
set -e
root=$1
deps="$root/tools/install-deps.sh"
case $2 in
  readme)
    expected=$(sh "$deps" --readme)
    actual=$(sed -n '/^<!-- tools\/install-deps.sh --readme -->$/,/^<!-- end of the package groups -->$/p' \
      "$root/README.md" | sed '1d;$d')
    what="README.md's table of package groups" ;;
  control)
    expected=$(sh "$deps" --list build | grep -vx -e g++ -e make | sort)
    actual=$(sed -n '/^Build-Depends:/,/^[A-Z][A-Za-z-]*:/p' "$root/debian/control" | sed '$d' |
      sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/^ *//;s/ *$//' | grep -v -e '^debhelper-compat' -e '^$' | sort)
    what="debian/control's Build-Depends" ;;
  *) echo "usage: $0 SOURCE_TREE readme|control" >&2; exit 2 ;;
esac
if [ "$expected" != "$actual" ]; then
  echo "$what differ from tools/install-deps.sh; they should read:"
  echo "$expected"
  exit 1
fi
