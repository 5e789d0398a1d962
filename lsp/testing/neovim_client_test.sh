#!/bin/sh
# Runs neovim_client.lua in headless Neovim against the tabfill given.
# Without Neovim the test is skipped (status 77), except in CI (CI set),
# where it fails.
#   neovim_client_test.sh TABFILL SAMPLE_FOLDER
if ! command -v nvim >/dev/null 2>&1; then
  echo "nvim is not installed (scripts/install-deps.sh installs it)"
  [ -n "$CI" ] && exit 1
  exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
TABFILL=$1 SAMPLE=$2 FOLDER=$folder HOME=$folder XDG_STATE_HOME=$folder XDG_DATA_HOME=$folder \
  timeout 60 nvim --headless --clean -u NONE -i NONE -n \
  -c "luafile $(dirname "$0")/neovim_client.lua" </dev/null
