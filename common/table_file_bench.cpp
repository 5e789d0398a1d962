// The table-file reader on a database of 1000 forms (about 8 MB of table
// files), set against merely reading the same bytes: book1 counted and read
// as codes, book2 read as numbers with book1's count, each a piece at a time
// from its file, the rows allocated one by one.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/file_io.h"
#include "common/table_file_reader.h"
#include "common/tables.h"
#include "common/testing/random_tables.h"
#include "common/testing/transcript.h"

namespace {

struct TableFolder {
  TableFolder() { folder.write(random_table_files(kMaxForms, 1)); }
  TempFolder folder;
};

// Made once for all the benchmarks, removed when they end.
const TempFolder& tables() {
  static const TableFolder made;
  return made.folder;
}

int64_t table_bytes() {
  const std::filesystem::path& folder = tables().path();
  return static_cast<int64_t>(std::filesystem::file_size(folder / "book1") +
                              std::filesystem::file_size(folder / "book2"));
}

void BM_ReadTableBytes(benchmark::State& state) {
  const std::filesystem::path& folder = tables().path();
  for (auto _ : state) {
    std::optional<std::string> book1 = read_file(folder / "book1");
    std::optional<std::string> book2 = read_file(folder / "book2");
    benchmark::DoNotOptimize(book1->data());
    benchmark::DoNotOptimize(book2->data());
  }
  state.SetBytesProcessed(state.iterations() * table_bytes());
}
BENCHMARK(BM_ReadTableBytes)->Unit(benchmark::kMillisecond);

void BM_ReadTableFiles(benchmark::State& state) {
  const std::filesystem::path& folder = tables().path();
  for (auto _ : state) {
    CodeTable table1;
    TableFileRead book1 = read_table_file(folder / "book1", table1, {});
    if (book1.status != TableStatus::complete) state.SkipWithError("book1 not read");
    NumberTable table2;
    TableFileRead book2 = read_table_file(folder / "book2", table2, {}, book1.last);
    if (book2.status != TableStatus::complete) state.SkipWithError("book2 not read");
    benchmark::DoNotOptimize(table1.data());
    benchmark::DoNotOptimize(table2.data());
  }
  state.SetBytesProcessed(state.iterations() * table_bytes());
}
BENCHMARK(BM_ReadTableFiles)->Unit(benchmark::kMillisecond);

}  // namespace
