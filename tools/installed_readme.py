#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the README as it is installed: without the passages between <!-- source tree --> and
<!-- /source tree -->, which speak of the source tree (make targets, build/, data/, HACKING.md).
Fails, naming the line, when a line left speaks of them all the same.
Usage: installed_readme.py README.md OUTPUT"""
import re
import sys

SOURCE_TREE_WORDS = re.compile(
    r"\bmake (demo|test|check|install|package|bench|fuzz)\b|\bbuild/|\bdata/|\bman/|\btools/|HACKING|"
    r"source tree|\bcmake\b|\bctest\b")


def main():
    source, output = sys.argv[1], sys.argv[2]
    kept, inside, faults = [], False, []
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            marker = line.strip()
            if marker == "<!-- source tree -->":
                inside = True
            elif marker == "<!-- /source tree -->":
                inside = False
            elif not inside:
                if SOURCE_TREE_WORDS.search(line):
                    faults.append("%s:%d: speaks of the source tree outside a source-tree passage: %s"
                                  % (source, number, line.strip()))
                kept.append(line)
    if faults:
        sys.exit("\n".join(faults))
    text = re.sub(r"\n{3,}", "\n\n", "".join(kept))
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
