// The command-line answers on a generated database of 1000 forms, each set
// against its floor measured in the same run: why, form and models against
// loading the tables (and reading rfb1.tex where they cite it); open's
// ranking whole and its first 20 alone (the whole-process figures of open
// are in site/site_command_bench.cpp); export against writing the same
// bytes to a file.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include "tabfill/tabfill.h"
#include "common/codes.h"
#include "common/tables.h"
#include "common/testing/transcript.h"
#include "kestan/command_data.h"
#include "kestan/commands.h"
#include "kestan/database_export.h"
#include "kestan/form_facts.h"
#include "kestan/most_wanted.h"
#include "tools/reference_generator.h"

namespace {

constexpr int kModels = 200;

// Models stating a few random forms true and false.
std::string models_file(int last) {
  // A fixed seed gives the same file on each run, so timings can be compared. Forms 0 and 1 are
  // not drawn: by the fixed entries each form implies 0 and form 1 implies each form.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> form(2, last);
  std::string text;
  for (int m = 1; m <= kModels; ++m) {
    std::string name = "M" + std::to_string(m);
    text += "\\bigskip\\noindent\r\n$\\Cal " + name + "$ A generated model.\r\n";
    text += "$\\Cal " + name + "\\models$ " + std::to_string(form(random)) + ", " +
            std::to_string(form(random)) + " but forms " + std::to_string(form(random)) + " and " +
            std::to_string(form(random)) + " are false.\r\n";
  }
  return text;
}

// A folder with rfb1.tex, book1, book2 and models.tex of 1000 forms.
struct DatabaseFolder {
  DatabaseFolder() {
    // The order of the steps matters: run_tabfill needs rfb1.tex in the folder, and load_database
    // needs the tables that it makes. The text in `answers` is the input tabfill reads, and its
    // screen output is dropped. value() throws when the load fails, so no benchmark runs on an
    // empty database.
    ReferenceOptions o;
    o.last = kMaxForms - 1;
    o.shape = OrderShape::layered;
    o.layers = 8;
    o.layer_density = 0.05;
    o.equivalent = 0.05;
    o.non_implications = 1.5;
    o.open_questions = 0.5;
    o.seed = 21;
    folder.write("rfb1.tex", generate_reference(o).text);
    std::istringstream answers("y\n");
    std::ostringstream screen;
    run_tabfill(answers, screen, folder.path());
    folder.write("models.tex", models_file(o.last));
    std::ostringstream err;
    db = load_database(folder.path(), err).value();
  }
  TempFolder folder;
  Database db;
};

const DatabaseFolder& database() {
  // Built on the first call and kept to the end of the process, so the costly setup is done once
  // and the benchmarks share the same data.
  static const DatabaseFolder made;
  return made;
}

// Times a whole command inside this process, loading of the files included. Output goes to
// strings, so no terminal is measured, and a non-zero status marks the benchmark with the error
// text in place of a time.
void run(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    std::ostringstream out, err;
    if (run_kestan_command(args, out, err, database().folder.path()) != 0)
      state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().data());
  }
}

// A floor: the share of a command's time that goes into load_database alone.
void BM_CommandLoadTables(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream err;
    std::optional<Database> db = load_database(database().folder.path(), err);
    benchmark::DoNotOptimize(db->table1.data());
  }
}
BENCHMARK(BM_CommandLoadTables)->Unit(benchmark::kMillisecond);

// The floor for why, which needs the citations too; the gap between it and BM_Why covers the
// search for the steps, the form names and the printing.
void BM_LoadTablesAndReferenceFile(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream err;
    std::optional<Database> db = load_database(database().folder.path(), err);
    std::unique_ptr<Citations> citations =
        Citations::read(database().folder.path(), db->table1, err);
    benchmark::DoNotOptimize(citations.get());
  }
}
BENCHMARK(BM_LoadTablesAndReferenceFile)->Unit(benchmark::kMillisecond);

void BM_Why(benchmark::State& state) { run(state, {"why", "0", "999"}); }
BENCHMARK(BM_Why)->Unit(benchmark::kMillisecond);

// Row 1 is fixed, so this pair can be answered by one fixed entry, while the loading and the
// reading of rfb1.tex are the same as for 0,999.
void BM_WhyImplication(benchmark::State& state) { run(state, {"why", "1", "998"}); }
BENCHMARK(BM_WhyImplication)->Unit(benchmark::kMillisecond);

void BM_Form(benchmark::State& state) { run(state, {"form", "500"}); }
BENCHMARK(BM_Form)->Unit(benchmark::kMillisecond);

void BM_Models(benchmark::State& state) {
  run(state, {"models", "--true", "500", "--false", "600,700"});
}
BENCHMARK(BM_Models)->Unit(benchmark::kMillisecond);

void BM_ModelsMissing(benchmark::State& state) { run(state, {"models", "--missing"}); }
BENCHMARK(BM_ModelsMissing)->Unit(benchmark::kMillisecond);

// Works on the table already in memory, so this is the ranking without the loading; BM_OpenCommand
// adds the loading and the printing.
void BM_MostWanted(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(most_wanted(database().db.table1).ranked.data());
}
BENCHMARK(BM_MostWanted)->Unit(benchmark::kMillisecond);

void BM_MostWantedFirst20(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(most_wanted(database().db.table1, std::nullopt, 20).ranked.data());
  }
}
BENCHMARK(BM_MostWantedFirst20)->Unit(benchmark::kMillisecond);

// Where nothing is known but the fixed entries, every pair's bound is the
// same and tells nothing: the first 20 cost what counting all pairs costs.
const CodeTable& nothing_known() {
  static const CodeTable table = [] {
    CodeTable t(kMaxForms, std::vector<char>(kMaxForms, code::kUnknown));
    // Sets column 0, the diagonal and row 1, the fixed entries. They overlap at 0,0, at 1,0 and at
    // 1,1, so 2997 of the 1,000,000 entries are known and the rest stay unknown.
    for (int n = 0; n < kMaxForms; ++n) t[n][0] = t[n][n] = t[1][n] = code::kImplies;
    return t;
  }();
  return table;
}

void BM_MostWantedNothingKnown(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(most_wanted(nothing_known()).ranked.data());
}
BENCHMARK(BM_MostWantedNothingKnown)->Unit(benchmark::kMillisecond);

void BM_MostWantedFirst20NothingKnown(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(most_wanted(nothing_known(), std::nullopt, 20).ranked.data());
  }
}
BENCHMARK(BM_MostWantedFirst20NothingKnown)->Unit(benchmark::kMillisecond);

void BM_OpenCommand(benchmark::State& state) { run(state, {"open", "--all"}); }
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);

// Plain system calls with no stream buffer on top and no fsync, so the time is that of handing the
// bytes to the system. O_TRUNC lets each iteration write the same file anew.
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ssize_t written = write(fd, bytes.data(), bytes.size());
  benchmark::DoNotOptimize(written);
  close(fd);
}

const std::vector<ModelEntry>& models() {
  static const std::vector<ModelEntry> read =
      read_models(database().folder.path(), database().db.last).value();
  return read;
}

void BM_WriteJsonBytes(benchmark::State& state) {
  TempFolder out;
  // Made before the loop, so the floor times the writing alone; BM_ExportJson makes the same bytes
  // inside its loop, and the difference is the cost of database_json.
  std::string bytes = database_json(database().db, models());
  for (auto _ : state) write_bytes(out.path() / "db.json", bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteJsonBytes)->Unit(benchmark::kMillisecond);

void BM_ExportJson(benchmark::State& state) {
  TempFolder out;
  // Kept outside the loop because `bytes` is gone when an iteration ends and the throughput needs
  // its length.
  size_t size = 0;
  for (auto _ : state) {
    std::string bytes = database_json(database().db, models());
    write_bytes(out.path() / "db.json", bytes);
    size = bytes.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond);

// The same pair for CSV: here the text is ready before the loop, in BM_ExportCsv it is built in
// each iteration.
void BM_WriteCsvBytes(benchmark::State& state) {
  TempFolder out;
  std::string bytes = table1_csv(database().db.table1);
  for (auto _ : state) write_bytes(out.path() / "table1.csv", bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteCsvBytes)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
  TempFolder out;
  size_t size = 0;
  for (auto _ : state) {
    std::string bytes = table1_csv(database().db.table1);
    write_bytes(out.path() / "table1.csv", bytes);
    size = bytes.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// Adds the loading to the export, and the bytes go to a string stream, not to a file.
void BM_ExportJsonCommand(benchmark::State& state) { run(state, {"export", "json"}); }
BENCHMARK(BM_ExportJsonCommand)->Unit(benchmark::kMillisecond);

void BM_ExportDotCommand(benchmark::State& state) { run(state, {"export", "dot"}); }
BENCHMARK(BM_ExportDotCommand)->Unit(benchmark::kMillisecond);

}  // namespace
