// The loading of kestan's tables on a database of 1000 forms (about 8 MB of
// table files): book1 and book2 mapped, counted, allocated row by row and
// read. The tables are those of common/table_file_bench.cpp, whose figures
// for the reader alone and for merely reading the bytes set this one in
// proportion.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "common/tables.h"
#include "common/testing/random_tables.h"
#include "common/testing/transcript.h"
#include "kestan/session.h"
#include "kestan/table_loading.h"

namespace {

void BM_LoadTables(benchmark::State& state) {
  TempFolder folder;
  Files files = random_table_files(kMaxForms, 1);
  folder.write(files);
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream screen;
    Session s(in, screen, folder.path());
    if (!load_tables(s) || s.last != kMaxForms - 1) state.SkipWithError("tables not loaded");
    benchmark::DoNotOptimize(s.tables.table1.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files["book1"].size() + files["book2"].size()));
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace
