// The shared lock that a reader of book1 and book2 takes, with its look for
// the leftovers of an interrupted replacement, in a folder of 1000-form
// tables without any.

#include <benchmark/benchmark.h>

#include "common/pair_replacement.h"
#include "common/tables.h"
#include "common/testing/random_tables.h"
#include "common/testing/transcript.h"

namespace {

void BM_LockForReading(benchmark::State& state) {
  TempFolder folder;
  folder.write(random_table_files(kMaxForms, 1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(lock_pair_for_reading(folder.path()));
  }
}
BENCHMARK(BM_LockForReading)->Unit(benchmark::kMicrosecond);

}  // namespace
