// kestan's whole start on a database of 1000 forms, up to its end at once:
// the folder's shared lock and the look for an interrupted replacement, the
// loading, the copy-file question and the menu. The tables are those of
// table_loading_bench.cpp, whose figure is the loading alone.

#include <benchmark/benchmark.h>

#include <sstream>

#include "common/tables.h"
#include "common/testing/random_tables.h"
#include "common/testing/transcript.h"
#include "query/kestan.h"

namespace {

void BM_KestanStart(benchmark::State& state) {
  TempFolder folder;
  folder.write(random_table_files(kMaxForms, 1));
  for (auto _ : state) {
    std::istringstream in("n\n8\n");
    std::ostringstream screen;
    run_kestan(in, screen, folder.path());
    if (!screen.str().ends_with("type 8 <enter>\n\n\n")) state.SkipWithError("no start");
  }
}
BENCHMARK(BM_KestanStart)->Unit(benchmark::kMillisecond);

}  // namespace
