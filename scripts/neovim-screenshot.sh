#!/bin/sh
# Draws the README's picture of the language server at work,
# docs/neovim-diagnostic.png: Neovim, set up with the README's init.lua, on
# a copy of the sample's rfb1.tex with a contradiction planted at line 39,
# as tmux shows it, turned into HTML by aha and shot by headless Chromium.
set -e
cd "$(dirname "$0")/.."
top=$(pwd)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tabfill >/dev/null
work=$(mktemp -d)
session="tabfill-screenshot-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/home/.config/nvim"
sed '38a\\\\+2\&4\&3\&\\ref{Planted 2026}\\cr' sample/rfb1.tex >"$work/data/rfb1.tex"
# The README's Neovim set-up, as the reader copies it.
sed -n '/^\*\*Neovim\*\*/,/^```$/{/^```lua$/,/^```$/p}' README.md | sed '1d;$d' \
  >"$work/home/.config/nvim/init.lua"
test -s "$work/home/.config/nvim/init.lua"
tmux new-session -d -s "$session" -x 110 -y 30 \
  "cd '$work/data' && HOME='$work/home' XDG_STATE_HOME='$work/home' PATH='$top/build/tabfill:$PATH' \
   TERM=xterm-256color nvim -i NONE -n +39 rfb1.tex"
sleep 3
tmux send-keys -t "$session" zz ':lua vim.diagnostic.open_float()' Enter
sleep 1
tmux capture-pane -t "$session" -e -p >"$work/screen.ansi"
aha --black --title "rfb1.tex in Neovim" <"$work/screen.ansi" >"$work/screen.html"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
  --window-size=880,560 --screenshot="$top/docs/neovim-diagnostic.png" \
  "file://$work/screen.html" 2>/dev/null
