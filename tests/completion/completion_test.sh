#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell completions: bash's completes options, --format's values, the
# learners of the course in use (named on the line or not), and the tool's
# commands, options and kinds of list; each tool's and command's options are those its --help names; zsh's
# file parses. Exits 77 (a skip) naming what is missing without bash-completion.
# Usage: completion_test.sh SOURCE_TREE BUILD_FOLDER
source_tree=$1 build=$2
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "skipped: bash-completion is not installed (tools/install-deps.sh test)"; exit 77; }
# shellcheck disable=SC1090
source "$framework"
source "$source_tree/completion/kelvaron.bash"
PATH=$build:$PATH
failures=0

# The words offered for the command line $1 (its last word is completed).
offered() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$1 COMP_POINT=${#1}
  COMPREPLY=()
  local function
  function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

expect() {
  local got
  got=$(offered "$1")
  if [[ $got != "$2" ]]; then
    echo "'$1': offered '$got', expected '$2'"
    failures=$((failures + 1))
  fi
}

# The long options a --help text names in its usage lines and its list of
# options, with --help itself.
help_options() {
  { "$@" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z][-a-z]*|\[--[a-z][-a-z]*' | grep -oE -- '--[a-z][-a-z]*'
    echo --help; } | sort -u | xargs
}

scratch=$(mktemp -d) courses=$(mktemp -d)
trap 'rm -rf "$scratch" "$courses"' EXIT
cd "$scratch" || exit 1
kelvaron-vocab build "$source_tree/data/examples/pairs.txt" --dir . >/dev/null
touch annal.kv3 BERTL.KV3 words.tsv deck.apkg notes.pdf
mkdir lists
# A course of its own, whose learners are offered when the line names it.
export XDG_DATA_HOME=$courses
kelvaron-vocab build "$source_tree/data/examples/pairs.txt" --course german >/dev/null
touch "$XDG_DATA_HOME/kelvaron/german/carll.kv3"

expect "kelvaron --fo" "--format"
expect "kelvaron --report anna --format " "html text tsv"
expect "kelvaron --report " "BERT anna"
expect "kelvaron --undo a" "anna"
expect "kelvaron " "BERT anna"
expect "kelvaron --course german --report " "carl"
expect "kelvaron --course=german " "carl"
expect "kelvaron --vocabulary $XDG_DATA_HOME/kelvaron/german --undo c" "carl"
expect "kelvaron --course nosuch " ""
expect "kelvaron-vocab " "--help --version build check export"
expect "kelvaron-vocab build --enc" "--encoding"
expect "kelvaron-vocab build words.tsv --format " "apkg csv flashcards kvtml tsv"
expect "kelvaron-vocab build --columns foreign,e" "foreign,english"
expect "kelvaron-vocab build " "deck.apkg lists words.tsv"
expect "kelvaron-vocab check --" "--course --dir --help"

expect "kelvaron --" "$(help_options kelvaron)"
for command in build check export; do
  expect "kelvaron-vocab $command --" "$(help_options kelvaron-vocab "$command")"
done

if command -v zsh >/dev/null; then
  zsh -n "$source_tree/completion/_kelvaron" || failures=$((failures + 1))
else
  echo "zsh is not installed: its completion's syntax is not checked"
fi
[[ $failures == 0 ]] || { echo "$failures failures"; exit 1; }
echo "ok"
