#!/bin/sh
# Builds the toolkit, makes the sample database in the folder demo/ with
# tabfill, and starts kestan there. Installs the missing build tools from
# Debian's packages first.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tabfill kestan tabset
mkdir -p demo
cp sample/rfb1.tex sample/models.tex sample/forms.tex readme.txt demo/
cd demo
echo "== tabfill, answering y =="
echo y | ../build/tabfill/tabfill || true
echo
echo "== kestan (type 8 at the main menu to leave) =="
../build/kestan/kestan || true
