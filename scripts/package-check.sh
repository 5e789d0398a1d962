#!/bin/sh
# Builds the Debian package as a user's Release build, installs it with
# apt-get, runs the installed programs from PATH on a copy of the installed
# sample database in a fresh folder, and removes the package again. Needs
# root (CI runs it as root) and what scripts/install-deps.sh installs.
set -e
cd "$(dirname "$0")/.."
build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTAN_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build"
(cd "$build" && rm -f kestan_*.deb && cpack -G DEB >/dev/null)
package=$(ls "$PWD/$build"/kestan_*.deb)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "$package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp /usr/share/doc/kestan/sample/* "$work"
cd "$work"
set -x
[ "$(command -v tabfill)" = /usr/bin/tabfill ]
tabfill --version
tabfill --build
kestan why 11 13
kestan form 4 >/dev/null
tabset book1 -o t.tex
tex -interaction=batchmode t.tex >/dev/null
[ -s t.dvi ]
man -w kestan
set +x
cd /
apt-get remove -y kestan
[ ! -e /usr/bin/kestan ] && [ ! -e /usr/share/man/man1/kestan.1 ]
echo "The package installs, runs and removes cleanly."
