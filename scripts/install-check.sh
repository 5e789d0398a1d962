#!/bin/sh
# The toolkit installed as a user installs it, twice: with `cmake --install`
# into a fresh prefix, and as the Debian package that `cpack -G DEB` makes,
# installed with apt-get. Each time the installed programs run from PATH in
# a fresh folder on a copy of the installed sample database; the package is
# then removed and must leave none of its files. Needs root for the package
# (CI runs it as root) and what scripts/install-deps.sh installs. Builds in
# the folder BUILD given (CI passes its user's Release build), else in
# build-package.
set -e
cd "$(dirname "$0")/.."
source_dir=$PWD
build=${1:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTAN_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installed programs of PREFIX, found through PATH and MANPATH, on a
# copy of the installed sample.
run_installed() {
  prefix=$1
  folder=$(mktemp -d "$work/run.XXXXXX")/data
  mkdir "$folder"
  cp "$prefix"/share/doc/kestan/sample/* "$folder"
  # The README's rebuild script, which writes the site beside the folder.
  # shellcheck disable=SC2016
  sed -n '/^```sh$/,/^```$/p' "$source_dir/README.md" | sed '1d;$d' >"$folder/rebuild.sh"
  (
    set -ex
    export PATH="$prefix/bin:$PATH" MANPATH="$prefix/share/man"
    cd "$folder"
    [ "$(command -v tabfill)" = "$prefix/bin/tabfill" ]
    for program in tabfill kestan tabset; do
      [ "$($program --version)" = "$program $version" ]
      sh "$source_dir/packaging/check_man_page.sh" "$prefix/share/man/man1/$program.1"
      bash -c ". '$prefix/share/bash-completion/completions/$program' && complete -p $program"
    done
    built=$(tabfill --build)
    expr "$built" : 'book1 and book2 written: forms 0 to [0-9]*$' >/dev/null
    kestan why 11 13
    kestan --json form 4 >/dev/null
    tabset book1 -o t.tex
    tex -interaction=batchmode t.tex >/dev/null
    [ -s t.dvi ]
    [ "$(man -w kestan)" = "$prefix/share/man/man1/kestan.1" ]
    grep -q '^tabfill --build' rebuild.sh
    sh rebuild.sh >/dev/null 2>&1
    [ -s table1.dvi ]
    [ -s table2.dvi ]
    [ -s ../site/index.html ]
    # The sample has 2 imply 5 through 3 and 4: a contradiction, status 1,
    # the pair as it was, from --build and from the script.
    cp book1 book1.before
    printf '%s\r\n' '\+2 5 3' >>rfb1.tex
    status=0
    tabfill --build 2>/dev/null || status=$?
    [ "$status" -eq 1 ]
    cmp book1 book1.before
    status=0
    sh rebuild.sh >/dev/null 2>&1 || status=$?
    [ "$status" -eq 1 ]
  )
}

version=$(sed -n 's/.*kToolkitVersion = "\(.*\)";/\1/p' "$build/common/version.h")
[ -n "$version" ]

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
run_installed "$prefix"
echo "cmake --install: the programs run from the prefix."

(cd "$build" && rm -f kestan_*.deb && cpack -G DEB >/dev/null)
package=$(ls "$PWD/$build"/kestan_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
echo "$depends" | grep -q 'libc6'
echo "$depends" | grep -q 'libstdc++6'
recommends=$(dpkg-deb -f "$package" Recommends)
echo "Recommends: $recommends"
[ "$recommends" = "graphviz, libjs-katex, fonts-katex" ]
files=$(dpkg-deb -c "$package" | awk '{ print $6 }' | sed -n 's|^\./|/|p' | grep -v '/$')
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "$package" >/dev/null
run_installed /usr
apt-get remove -y kestan >/dev/null
[ "$(dpkg-query -W -f '${Status}' kestan 2>/dev/null)" != "install ok installed" ]
for file in $files; do
  [ ! -e "$file" ] || { echo "$file is left after the package's removal"; exit 1; }
done
echo "The Debian package installs, runs and removes cleanly."
