# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for kelvaron and kelvaron-vocab (bash-completion's conventions;
# installed as completions/kelvaron, with kelvaron-vocab a link to it).

# The learners of the course in use: the NAMEl.kv3 files of the folder
# `kelvaron --where` names for the --course or --vocabulary of the command line.
_kelvaron_learners() {
  local i course=()
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --course | --vocabulary) course=("${words[i]}" "${words[i + 1]/#\~/$HOME}") ;;
      --course=* | --vocabulary=*) course=("${words[i]}") ;;
    esac
  done
  local folder
  # No folder (a course that is not there): no learners.
  folder=$("${COMP_WORDS[0]}" "${course[@]}" --where x 2>/dev/null) || return
  local file names=()
  for file in "$folder"/*[lL].[kK][vV]3; do
    [[ -f $file ]] || continue
    file=${file##*/}
    names+=("${file%[lL].[kK][vV]3}")
  done
  COMPREPLY=($(compgen -W "$(printf '%s\n' "${names[@]}" | sort -u)" -- "$1"))
}

# The courses `kelvaron --courses` lists: the first word of its lines that do
# not start with a blank.
_kelvaron_courses() {
  COMPREPLY=($(compgen -W "$(kelvaron --courses 2>/dev/null | awk '!/^ / { print $1 }')" -- "$1"))
}

_kelvaron() {
  local cur prev words cword
  _init_completion -s || return
  case $prev in
    --report | --undo | --where)
      _kelvaron_learners "$cur"
      return ;;
    --format)
      COMPREPLY=($(compgen -W "text tsv html" -- "$cur"))
      return ;;
    --course)
      _kelvaron_courses "$cur"
      return ;;
    --vocabulary)
      _filedir -d
      return ;;
    --voice)
      COMPREPLY=($(compgen -W "$(espeak-ng --voices 2>/dev/null | awk 'NR > 1 { print $4 }')" -- "$cur"))
      return ;;
  esac
  [[ $split == true ]] && return
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "--report --undo --where --format --speak --voice --course --courses
      --vocabulary --help --version" -- "$cur"))
    return
  fi
  _kelvaron_learners "$cur"
}
complete -F _kelvaron kelvaron

_kelvaron_vocab() {
  local cur prev words cword
  _init_completion -s || return
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      build | check | export) command=${words[i]}; break ;;
    esac
  done
  case $prev in
    --dir)
      _filedir -d
      return ;;
    --format)
      COMPREPLY=($(compgen -W "tsv csv flashcards apkg kvtml" -- "$cur"))
      return ;;
    --encoding)
      COMPREPLY=($(compgen -W "utf-8 latin1 cp1252" -- "$cur"))
      return ;;
    --columns)
      COMPREPLY=($(compgen -W "foreign english class clue def1 def2 tag -" -- "${cur##*,}"))
      [[ $cur == *,* ]] && COMPREPLY=("${COMPREPLY[@]/#/${cur%,*},}")
      compopt -o nospace 2>/dev/null
      return ;;
    --rejects)
      _filedir
      return ;;
    --course)
      _kelvaron_courses "$cur"
      return ;;
    --language | --description | --deck | --foreign-id | --english-id | --first)
      return ;;
  esac
  [[ $split == true ]] && return
  case $command in
    "")
      COMPREPLY=($(compgen -W "build check export --help --version" -- "$cur")) ;;
    build)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--dir --language --description --format --columns --html --encoding
          --fit --strict --header --no-header --deck --foreign-id --english-id --force --skip
          --rejects --first --dry-run --course --help" -- "$cur"))
      else
        # The kinds of list it reads; '-' is standard input.
        _filedir '@(tsv|txt|csv|apkg|colpkg|kvtml|xml)'
      fi ;;
    check | export)
      COMPREPLY=($(compgen -W "--dir --course --help" -- "$cur")) ;;
  esac
}
complete -F _kelvaron_vocab kelvaron-vocab
