// A 1000-form table (840 pages) typeset as a user runs it, the reading of
// the table file included, against writing a file of the same size the way
// the document is written: beside its name, a megabyte at a time, then put
// in place. Typeset times both in the same run, each a mean of wall-clock
// time, and its counters give them and their ratio; WriteAsManyBytes gives
// the floor's spread, ReadTable and BuildDocument show where the time of a
// run goes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "common/file_io.h"
#include "common/tables.h"
#include "common/testing/transcript.h"
#include "common/table_file_reader.h"
#include "tabset/tabset.h"
#include "tabset/testing/sample_tables.h"
#include "tabset/tex_document.h"

namespace {

constexpr int kLast = kMaxForms - 1;
constexpr size_t kPiece = 1 << 20;
constexpr int kRepetitions = 15;

void run_once(const TempFolder& folder, const std::string& name) {
  std::istringstream in(name + "\nout.tex\ny\n5 May 1997\n1\n");
  std::ostringstream screen;
  run_tabset(in, screen, folder.path());
}

NumberTable table_of(const std::string& text) {
  TempFolder folder;
  folder.write("table", text);
  NumberTable table;
  read_table_file(folder.path() / "table", table, {});
  return table;
}

std::string document_of(const std::string& text) {
  std::string document;
  write_tex_document(table_of(text), 1, "5 May 1997", [&](std::string_view bytes) {
    document.append(bytes);
    return true;
  });
  return document;
}

void count_bytes(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Writes `document` as out.tex the way the document is written; false when
// it could not be.
bool write_as_many_bytes(const TempFolder& folder, const std::string& document) {
  PendingFile file(folder.path(), "out.tex");
  bool ok = file.open();
  for (size_t at = 0; ok && at < document.size(); at += kPiece) {
    ok = file.write(std::string_view(document).substr(at, kPiece));
  }
  return file.finish() && ok && file.commit();
}

using Clock = std::chrono::steady_clock;

void BM_Typeset(benchmark::State& state, const std::string& name, const std::string& table) {
  TempFolder folder;
  folder.write(name, table);
  folder.write("out.tex", "");
  Clock::time_point start = Clock::now();
  for (auto _ : state) run_once(folder, name);
  std::chrono::duration<double> typeset = Clock::now() - start;
  const std::string document = read_file(folder.path() / "out.tex").value_or("");
  count_bytes(state, document.size());
  TempFolder floor;
  start = Clock::now();
  for (int64_t run = 0; run < state.iterations(); ++run) {
    if (!write_as_many_bytes(floor, document)) state.SkipWithError("cannot write the file");
  }
  std::chrono::duration<double> write = Clock::now() - start;
  const double runs = static_cast<double>(state.iterations());
  state.counters["typeset_ms"] = typeset.count() / runs * 1e3;
  state.counters["write_ms"] = write.count() / runs * 1e3;
  state.counters["ratio"] = typeset.count() / write.count();
}

void BM_WriteAsManyBytes(benchmark::State& state, const std::string& document) {
  TempFolder folder;
  for (auto _ : state) {
    if (!write_as_many_bytes(folder, document)) state.SkipWithError("cannot write the file");
  }
  count_bytes(state, document.size());
}

void BM_ReadTable(benchmark::State& state, const std::string& table) {
  TempFolder folder;
  folder.write("table", table);
  for (auto _ : state) {
    NumberTable read;
    benchmark::DoNotOptimize(read_table_file(folder.path() / "table", read, {}));
  }
  count_bytes(state, table.size());
}

void BM_BuildDocument(benchmark::State& state, const NumberTable& table) {
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    write_tex_document(table, 1, "5 May 1997", [&](std::string_view piece) {
      bytes += piece.size();
      benchmark::DoNotOptimize(piece.data());
      return true;
    });
  }
  count_bytes(state, bytes);
}

const std::string kBook1 = sample_book1(kLast);
const std::string kBook2 = sample_book2(kLast);

#define TABSET_BENCHMARK(...)      \
  BENCHMARK_CAPTURE(__VA_ARGS__)   \
      ->Repetitions(kRepetitions)  \
      ->ReportAggregatesOnly(true) \
      ->Unit(benchmark::kMillisecond)

TABSET_BENCHMARK(BM_Typeset, book1, std::string("book1"), kBook1);
TABSET_BENCHMARK(BM_WriteAsManyBytes, book1, document_of(kBook1));
TABSET_BENCHMARK(BM_ReadTable, book1, kBook1);
TABSET_BENCHMARK(BM_BuildDocument, book1, table_of(kBook1));
TABSET_BENCHMARK(BM_Typeset, book2, std::string("book2"), kBook2);
TABSET_BENCHMARK(BM_WriteAsManyBytes, book2, document_of(kBook2));
TABSET_BENCHMARK(BM_ReadTable, book2, kBook2);
TABSET_BENCHMARK(BM_BuildDocument, book2, table_of(kBook2));

}  // namespace
