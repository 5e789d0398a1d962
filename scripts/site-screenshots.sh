#!/bin/sh
# Draws the README's pictures of the web site: the index, a form page with
# its neighbourhood and the table in the order of implication, as headless
# Chromium shows them, for the sample database (docs/site-*.png) and for the
# tests' generated database of 1000 forms (docs/site-1000-*.png).
set -e
cd "$(dirname "$0")/.."
top=$(pwd)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tabfill kestan site_database >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sample"
cp sample/rfb1.tex sample/models.tex sample/forms.tex "$work/sample/"
# tabfill ends with status 1 after every run; the tables tell whether it built.
(cd "$work/sample" && echo y | "$top/build/tabfill/tabfill" >/dev/null) || true
test -f "$work/sample/book1"
"$top/build/site/site_database" "$work/large" 999 200
shoot() {
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
    --window-size="$3" --screenshot="$top/docs/$2" "file://$work/site/$1" 2>/dev/null
}
# site NAME FORM: the pictures of one database, FORM's page among them.
site() {
  rm -rf "$work/site"
  "$top/build/kestan/kestan" --dir "$work/$1" site "$work/site" >/dev/null
  shoot index.html "$2index.png" 1100,1400
  shoot "form/$3.html" "$2form.png" 1100,1200
  shoot table.html "$2table.png" 1100,1250
}
site sample site- 12
site large site-1000- 860
