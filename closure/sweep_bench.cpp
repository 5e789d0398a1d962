// Whole tabfill runs on generated reference files with 1000 forms, from
// reading rfb1.tex to writing book1 and book2, each against what bounds it:
// - the floor: formatting and writing both tables, against writing the
//   same bytes from a prepared buffer with one write per file (both without
//   the syncs of replacing the pair, whose time is reported apart);
// - reading and scanning rfb1.tex, storing its codes, against reading its bytes;
// - the rest of the run (whole run less replacing the pair less the reading), against
//   the order-free closure of table 1 alone;
// - the whole run, against a run on a file whose one entry line names form
//   999, which allocates, formats and writes tables of the same size;
// - the sweep as the rules state it, where it takes less than a few
//   minutes: how many times faster the whole run is.
// Every time is the best of several in the same process, one thread.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "closure/final_closure.h"
#include "common/reference_file.h"
#include "closure/sweep.h"
#include "tabfill/tabfill.h"
#include "tabfill/table_output.h"
#include "closure/testing/generated_shapes.h"
#include "closure/testing/literal_sweep.h"
#include "common/codes.h"
#include "common/file_io.h"
#include "common/pair/pair_replacement.h"
#include "common/table_file.h"
#include "common/testing/best_time.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

constexpr int kTimes = 5;

bool run_whole(const TempFolder& folder) {
  std::istringstream in("y\n");
  std::ostringstream screen;
  run_tabfill(in, screen, folder.path());
  return screen.str().ends_with("\nDone\n");
}

// A run on a file whose only entry line names form 999.
double single_entry_ms() {
  TempFolder folder;
  folder.write("rfb1.tex", "\\+999 0 1\r\n");
  return best_ms(kTimes, [&] { run_whole(folder); });
}

// Writes `bytes` to `name` in `folder` with one write and no sync.
bool write_once(const TempFolder& folder, const char* name, std::string_view bytes) {
  int fd = ::open((folder.path() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && written;
}

void BM_Run(benchmark::State& state, const ReferenceOptions& options, bool literal) {
  GeneratedReference reference = generate_reference(options);
  TempFolder folder;
  folder.write("rfb1.tex", reference.text);
  CodeTable table1 = reference.table1;
  NumberTable table2(table1.size(), std::vector<int16_t>(table1.size(), 0));
  if (closure_sweep(table1, table2)) {
    state.SkipWithError("the generated file contradicts itself");
    return;
  }
  double single = single_entry_ms();
  for (auto _ : state) {
    double whole = best_ms(kTimes, [&] {
      if (!run_whole(folder)) state.SkipWithError("the run did not end in Done");
    });
    double floor = best_ms(kTimes, [&] {
      write_once(folder, "floor1", book1_text(table1).view());
      write_once(folder, "floor2", book2_text(table2).view());
    });
    std::string book1 = format_code_table(table1);
    std::string book2 = format_number_table(table2);
    double prepared = best_ms(kTimes, [&] {
      write_once(folder, "floor1", book1);
      write_once(folder, "floor2", book2);
    });
    double replace = best_ms(kTimes, [&] { write_table_pair(folder.path(), table1, table2, {}); });
    double bytes =
        best_ms(kTimes, [&] { benchmark::DoNotOptimize(read_file(folder.path() / "rfb1.tex")); });
    double scan = best_ms(kTimes, [&] {
      std::optional<std::string> text = read_file(folder.path() / "rfb1.tex");
      ReferenceScan reading = scan_reference(*text);
      size_t forms = static_cast<size_t>(reading.largest.value) + 1;
      CodeTable start(forms, std::vector<char>(forms, code::kUnknown));
      benchmark::DoNotOptimize(fill_codes(reading.entries, start));
    });
    double closure = best_ms(kTimes, [&] {
      FinalClosure c(reference.table1);
      benchmark::DoNotOptimize(c.consistent());
    });
    state.counters["whole_ms"] = whole;
    state.counters["floor_ms"] = floor;
    state.counters["replace_ms"] = replace;
    state.counters["read_scan_ms"] = scan;
    state.counters["closure_ms"] = closure;
    state.counters["floor/write"] = floor / prepared;
    state.counters["scan/read"] = scan / bytes;
    state.counters["rest/closure"] = (whole - replace - scan) / closure;
    state.counters["whole/single"] = whole / single;
    if (literal) {
      CodeTable literal_im = reference.table1;
      NumberTable literal_r1(table1.size(), std::vector<int16_t>(table1.size(), 0));
      std::optional<Problem> problem;
      double literal_ms = best_ms(1, [&] { problem = literal_sweep(literal_im, literal_r1); });
      if (problem || literal_im != table1 || literal_r1 != table2)
        state.SkipWithError("the sweeps differ");
      state.counters["literal_s"] = literal_ms / 1e3;
      state.counters["literal/whole"] = literal_ms / whole;
    }
  }
}

}  // namespace

// The literal sweep takes well over a quarter of an hour on the two densest
// files and is left out there.
#define KESTAN_RUN(shape, literal)                          \
  BENCHMARK_CAPTURE(BM_Run, shape, shape##_file(), literal) \
      ->Iterations(1)                                       \
      ->Unit(benchmark::kMillisecond)

KESTAN_RUN(sparse, true);
KESTAN_RUN(layered, true);
KESTAN_RUN(chain, true);
KESTAN_RUN(chain_with_classes, true);
KESTAN_RUN(densest_chain, false);
KESTAN_RUN(non_implication_chain, false);
