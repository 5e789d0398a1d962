#!/bin/sh
# Builds everything and runs every test. Installs the missing build tools
# from Debian's packages first. With --sanitize the build and the tests run
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build
flags="-DKESTAN_WERROR=ON -DKESTAN_BENCHMARKS=ON"
if [ "$1" = "--sanitize" ]; then
  build=build-sanitize
  flags="$flags -DKESTAN_SANITIZE=ON -DKESTAN_BENCHMARKS=OFF"
fi
cmake -S . -B "$build" -G Ninja $flags >/dev/null
cmake --build "$build"
cd "$build" && ctest --output-on-failure -j "$(nproc)"
