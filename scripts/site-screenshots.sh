#!/bin/sh
# Draws the README's pictures of the web site: docs/site-index.png and
# docs/site-table.png, the index and table pages of the sample database's
# site as headless Chromium shows them.
set -e
cd "$(dirname "$0")/.."
top=$(pwd)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tabfill kestan >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
cp sample/rfb1.tex sample/models.tex "$work/data/"
# tabfill ends with status 1 after every run; the tables tell whether it built.
(cd "$work/data" && echo y | "$top/build/tabfill/tabfill" >/dev/null) || true
test -f "$work/data/book1"
"$top/build/kestan/kestan" --dir "$work/data" site "$work/site"
shoot() {
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
    --window-size="$3" --screenshot="$top/docs/$2" "file://$work/site/$1" 2>/dev/null
}
shoot index.html site-index.png 1100,1500
shoot 'table.html?rows=0-36&cols=0-36' site-table.png 1100,1000
