// tabfill --check and --diff on generated reference files with 1000 forms,
// against tabfill's whole run (reading rfb1.tex to writing book1 and book2)
// on the same file in the same process. Each reports the best of three runs
// of each and the ratios: --check is to stay within twice the whole run,
// --diff within three times. The diffs compare the file with itself less
// every twentieth entry line (a release of the tables), and with a file of
// another seed (every pair may change). A last file holds two thousand
// contradictions, each printed with its chain.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tabfill/tabfill.h"
#include "tabfill/tabfill_command.h"
#include "check/testing/entry_lines.h"
#include "closure/testing/generated_shapes.h"
#include "common/file_io.h"
#include "common/reference_entries.h"
#include "common/tables.h"
#include "common/testing/best_time.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

ReferenceOptions contradicted() {
  ReferenceOptions o = shaped_file(OrderShape::layered, kMaxForms - 1, 0.0, 0.0, 1.0, 16);
  o.contradictions = 2000;
  return o;
}

struct Folder {
  explicit Folder(const ReferenceOptions& options) {
    ReferenceOptions other = options;
    other.seed += 100;
    std::string text = generate_reference(options).text;
    folder.write("rfb1.tex", text);
    folder.write("thinned.tex", without_lines(text, 19, 20));
    folder.write("other.tex", generate_reference(other).text);
  }

  std::string whole_run() const {
    std::istringstream in("y\n");
    std::ostringstream screen;
    run_tabfill(in, screen, folder.path());
    return screen.str();
  }

  // Runs tabfill with `args`, its standard output going to a file as from a
  // CI job's redirection.
  void command(const std::vector<std::string>& args) const {
    std::istringstream in;
    std::ostringstream err;
    std::ofstream out(output(), std::ios::binary);
    run_tabfill_command(args, in, out, err, folder.path());
  }
  std::filesystem::path output() const { return folder.path() / "output.txt"; }
  std::string last_output() const { return read_file(output()).value_or(""); }
  double last_output_mb() const {
    return static_cast<double>(std::filesystem::file_size(output())) / 1e6;
  }

  TempFolder folder;
};

void BM_CheckAndDiff(benchmark::State& state, const ReferenceOptions& options) {
  Folder f(options);
  bool consistent = options.contradictions == 0;
  for (auto _ : state) {
    bool done = f.whole_run().ends_with("\nDone\n");
    f.command({"--check"});
    bool contradictions = f.last_output().find("contradicted") != std::string::npos;
    if (done != consistent || contradictions == consistent)
      state.SkipWithError("unexpected outcome");
  }
  double whole = best_ms(3, [&] { f.whole_run(); });
  double check = best_ms(3, [&] { f.command({"--check"}); });
  state.counters["whole_run_ms"] = whole;
  state.counters["check_ms"] = check;
  state.counters["check_over_run"] = check / whole;
  state.counters["check_output_MB"] = f.last_output_mb();
  if (!consistent) return;
  double release = best_ms(3, [&] { f.command({"--diff", "thinned.tex", "rfb1.tex"}); });
  double release_mb = f.last_output_mb();
  double unrelated = best_ms(3, [&] { f.command({"--diff", "other.tex", "rfb1.tex"}); });
  state.counters["diff_other_output_MB"] = f.last_output_mb();
  state.counters["diff_release_ms"] = release;
  state.counters["diff_release_output_MB"] = release_mb;
  state.counters["diff_release_over_run"] = release / whole;
  state.counters["diff_other_ms"] = unrelated;
  state.counters["diff_other_over_run"] = unrelated / whole;
}

}  // namespace

BENCHMARK_CAPTURE(BM_CheckAndDiff, sparse, sparse_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckAndDiff, layered, layered_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckAndDiff, chain, chain_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckAndDiff, chain_with_classes, chain_with_classes_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckAndDiff, densest_chain, densest_chain_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckAndDiff, contradicted, contradicted())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
