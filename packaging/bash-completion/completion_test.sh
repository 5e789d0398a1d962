#!/bin/bash
# Completes a few command lines with the scripts of DIR and compares the
# words offered with the words expected.
dir=$1
failed=0
expect() {  # expect PROGRAM "WORDS TYPED" "WORDS OFFERED"
  local program=$1 line=$2 want=$3
  read -ra COMP_WORDS <<<"$program $line"
  [[ $line == *" " || -z $line ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "_$program"
  local got="${COMPREPLY[*]}"
  if [[ $got != "$want" ]]; then
    echo "$program $line: offered '$got', expected '$want'"
    failed=1
  fi
}
for program in tabfill kestan tabset; do
  # shellcheck disable=SC1090
  source "$dir/$program"
done
cd "$(mktemp -d)" || exit 1
touch rfb1.tex book1
expect tabfill "--ch" "--check"
expect tabfill "--check r" "rfb1.tex"
expect tabfill "--b" "--build"
expect tabfill "--check --format j" "json"
expect kestan "" "why form search refs open models export site help"
expect kestan "f" "form"
expect kestan "s" "search site"
expect kestan "r" "refs"
expect kestan "refs --" "--dir --json --help"
expect kestan "help se" "search"
expect kestan "--json fo" "form"
expect kestan "models --f" "--false"
expect kestan "export " "json csv dot"
expect kestan "help w" "why"
expect tabset "b" "book1"
expect tabset "book1 --t" "--table"
exit $failed
