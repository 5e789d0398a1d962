#!/bin/sh
# Installs, from Debian's packages, what the build and every test need and
# is not there yet: the compilers and build tools, the test and benchmark
# libraries, the argument, JSON and checksum libraries, plain TeX for the
# document checks, Graphviz for diagrams, KaTeX for the mathematics of the
# web pages, Chromium for the web pages, man for the manual pages' check,
# Neovim for the language server's client test (with tmux and aha for the
# README's picture of it), and dpkg-dev and file for the Debian package.
# With --fuzz also clang and its sanitizer runtime, for scripts/fuzz.sh.
# This is the one list of the project's packages: CI installs through it.
set -e
packages="g++ cmake ninja-build libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
          libxxhash-dev texlive-base graphviz libjs-katex fonts-katex chromium man-db neovim tmux
          aha dpkg-dev file"
if [ "$1" = "--fuzz" ]; then
  packages="$packages clang libclang-rt-14-dev"
fi
need=""
for pkg in $packages; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
[ -z "$need" ] && exit 0
echo "Installing:$need"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# shellcheck disable=SC2086
$sudo apt-get install -y $need
