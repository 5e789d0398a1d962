#!/bin/sh
# Builds the libFuzzer targets (every */*_fuzz.cpp) with clang in
# build-fuzz and runs each for a bounded time on its seed corpus,
# fuzz/corpus/<target>/, with fuzz/dict/<target>.dict when there is one.
# Any finding (a failed property, a crash, a sanitizer report, a leak, an
# input that runs longer than the timeout) fails the script; the input that
# caused it is kept in build-fuzz/findings/.
#
# Installs nothing: clang and libclang-rt-14-dev must be there
# (scripts/install-deps.sh --fuzz installs them).
#
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS (60) each
#   scripts/fuzz.sh tabfill_fuzz    only the targets named
set -e
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(git ls-files "*_fuzz.cpp" | xargs -n1 basename | sed "s/\.cpp$//" | sort)
fi

CXX=clang++ cmake -S . -B "$build" -G Ninja -DKESTAN_FUZZ=ON -DKESTAN_BENCHMARKS=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
mkdir -p "$build/findings"
failed=""
for target in $targets; do
  binary=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
  seeds="fuzz/corpus/$target"
  work="$build/corpus/$target"
  mkdir -p "$work"
  set -- -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-"
  if [ -f "fuzz/dict/$target.dict" ]; then set -- "$@" -dict="fuzz/dict/$target.dict"; fi
  echo "== $target: $seconds s"
  # New inputs go to the work corpus; the committed seeds stay as they are.
  if "$binary" "$@" "$work" "$seeds" >"$build/$target.log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$build/$target.log" || true
  else
    tail -n 60 "$build/$target.log"
    failed="$failed $target"
  fi
done

if [ -n "$failed" ]; then
  echo "Findings in:$failed (inputs in $build/findings/)"
  exit 1
fi
echo "No findings."
