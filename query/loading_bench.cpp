// Start-up reads book1 and book2 whole and parses them by hand; these
// figures set that against merely reading the same bytes, for a database of
// 1000 forms (about 8 MB of table files).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "common/codes.h"
#include "common/file_io.h"
#include "common/pair_replacement.h"
#include "common/table_file.h"
#include "common/tables.h"
#include "common/testing/transcript.h"
#include "query/kestan.h"
#include "query/session.h"
#include "query/table_loading.h"

namespace {

constexpr int kForms = kMaxForms;

// A folder holding book1 and book2 of 1000 forms with codes and reasons
// drawn at random.
struct TableFolder {
  TableFolder() {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> code(code::kUnknown, code::kOpen);
    std::uniform_int_distribution<int> form(0, kForms - 1);
    CodeTable im(kForms, std::vector<char>(kForms));
    NumberTable r1(kForms, std::vector<int16_t>(kForms));
    for (int n = 0; n < kForms; ++n) {
      for (int k = 0; k < kForms; ++k) {
        im[n][k] = static_cast<char>(code(random));
        r1[n][k] = static_cast<int16_t>(form(random));
      }
    }
    folder.write("book1", format_code_table(im));
    folder.write("book2", format_number_table(r1));
  }

  size_t bytes() const {
    return std::filesystem::file_size(folder.path() / "book1") +
           std::filesystem::file_size(folder.path() / "book2");
  }

  TempFolder folder;
};

// Made once for all the benchmarks, removed when they end.
const TableFolder& tables() {
  static const TableFolder made;
  return made;
}

void BM_ReadTableBytes(benchmark::State& state) {
  const std::filesystem::path& folder = tables().folder.path();
  for (auto _ : state) {
    std::optional<std::string> book1 = read_file(folder / "book1");
    std::optional<std::string> book2 = read_file(folder / "book2");
    benchmark::DoNotOptimize(book1->data());
    benchmark::DoNotOptimize(book2->data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tables().bytes()));
}
BENCHMARK(BM_ReadTableBytes)->Unit(benchmark::kMillisecond);

void BM_LoadTables(benchmark::State& state) {
  const std::filesystem::path& folder = tables().folder.path();
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream screen;
    Session s(in, screen, folder);
    if (!load_tables(s) || s.last != kForms - 1) state.SkipWithError("tables not loaded");
    benchmark::DoNotOptimize(s.im.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tables().bytes()));
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

// The whole start of kestan up to its end at once: the folder's shared lock
// and the look for an interrupted replacement, the loading, the copy-file
// question and the menu.
void BM_KestanStart(benchmark::State& state) {
  const std::filesystem::path& folder = tables().folder.path();
  for (auto _ : state) {
    std::istringstream in("n\n8\n");
    std::ostringstream screen;
    run_kestan(in, screen, folder);
    if (!screen.str().ends_with("type 8 <enter>\n\n\n")) state.SkipWithError("no start");
  }
}
BENCHMARK(BM_KestanStart)->Unit(benchmark::kMillisecond);

// The lock and the look for leftovers alone, in a folder without any.
void BM_LockForReading(benchmark::State& state) {
  const std::filesystem::path& folder = tables().folder.path();
  for (auto _ : state) {
    std::ostringstream screen;
    benchmark::DoNotOptimize(lock_pair_for_reading(folder, screen));
  }
}
BENCHMARK(BM_LockForReading)->Unit(benchmark::kMicrosecond);

}  // namespace
