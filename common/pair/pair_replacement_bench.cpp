// The shared lock that a reader of book1 and book2 takes, with its look for
// the leftovers of an interrupted replacement, in a folder of 1000-form
// tables without any: with the argument 1 the pair has its stamp, whose
// check (both files' checksums) is then timed too.

#include <benchmark/benchmark.h>

#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "common/tables.h"
#include "common/testing/random_tables.h"
#include "common/testing/transcript.h"

namespace {

void BM_LockForReading(benchmark::State& state) {
  TempFolder folder;
  Files files = random_table_files(kMaxForms, 1);
  if (state.range(0) == 1) files[kPairStamp] = stamp_text(files.at("book1"), files.at("book2"));
  folder.write(files);
  for (auto _ : state) {
    benchmark::DoNotOptimize(lock_pair_for_reading(folder.path()));
  }
}
BENCHMARK(BM_LockForReading)->ArgName("stamp")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
