// Whole tabfill runs on generated reference files with 1000 forms, from
// reading rfb1.tex to writing book1 and book2, against the sweep as the
// rules state it on the same file and against writing the two tables alone
// (the floor). Literal reports, beside its own time, the best of three whole
// runs and floors measured in the same process, and how many times faster
// the whole run is. The literal sweep on densest_chain runs for well over a
// quarter of an hour and is left out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "builder/sweep.h"
#include "builder/table_output.h"
#include "builder/tabfill.h"
#include "builder/testing/literal_sweep.h"
#include "common/codes.h"
#include "common/tables.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

ReferenceOptions file(OrderShape shape, double equivalent, double shortcuts,
                      double non_implications, uint64_t seed) {
  ReferenceOptions o;
  o.last = kMaxForms - 1;
  o.shape = shape;
  o.equivalent = equivalent;
  o.shortcuts = shortcuts;
  o.non_implications = non_implications;
  o.open_questions = 0.5;
  o.seed = seed;
  return o;
}

// A few implications per form, as a young database has them.
ReferenceOptions sparse() { return file(OrderShape::sparse, 0.1, 0.3, 1.5, 11); }

// Eight layers, each class implying a twentieth of the next layer's: about
// a quarter of a million implied pairs.
ReferenceOptions layered() {
  ReferenceOptions o = file(OrderShape::layered, 0.0, 0.0, 1.0, 12);
  o.layers = 8;
  o.layer_density = 0.05;
  return o;
}

// One line of forms: half a million implied pairs.
ReferenceOptions chain() { return file(OrderShape::chain, 0.0, 0.0, 1.0, 13); }

// The line with classes of equivalent forms and a shortcut per form.
ReferenceOptions chain_with_classes() { return file(OrderShape::chain, 0.1, 1.0, 2.0, 14); }

// The line with six shortcuts per form: the most entries to process.
ReferenceOptions densest_chain() { return file(OrderShape::chain, 0.1, 6.0, 2.0, 15); }

using Clock = std::chrono::steady_clock;

template <typename Work>
double best_seconds(int times, Work work) {
  double best = 1e30;
  for (int i = 0; i < times; ++i) {
    Clock::time_point start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// A folder holding the generated rfb1.tex, and the tables its sweep ends
// with.
struct Database {
  explicit Database(const ReferenceOptions& options) : reference(generate_reference(options)) {
    folder.write("rfb1.tex", reference.text);
    im = reference.im;
    r1.assign(im.size(), std::vector<int16_t>(im.size(), 0));
    consistent = !closure_sweep(im, r1);
  }

  bool run_whole() const {
    std::istringstream in("y\n");
    std::ostringstream screen;
    run_tabfill(in, screen, folder.path());
    return screen.str().ends_with("\nDone\n");
  }

  bool write_floor() const {
    return write_table_pair(folder.path(), im, r1, {}).status ==
           ReplacementOutcome::Status::replaced;
  }

  double implied_pairs() const {
    double count = 0;
    for (const std::vector<char>& row : im) {
      count += static_cast<double>(std::count_if(row.begin(), row.end(), is_implication));
    }
    return count;
  }

  GeneratedReference reference;
  TempFolder folder;
  CodeTable im;
  NumberTable r1;
  bool consistent = false;
};

void BM_WholeRun(benchmark::State& state, const ReferenceOptions& options) {
  Database db(options);
  for (auto _ : state) {
    if (!db.run_whole()) state.SkipWithError("the run did not end in Done");
  }
  state.counters["implied_pairs"] = db.implied_pairs();
}

void BM_Sweep(benchmark::State& state, const ReferenceOptions& options) {
  Database db(options);
  for (auto _ : state) {
    state.PauseTiming();
    CodeTable im = db.reference.im;
    NumberTable r1(im.size(), std::vector<int16_t>(im.size(), 0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(closure_sweep(im, r1));
  }
}

void BM_Floor(benchmark::State& state, const ReferenceOptions& options) {
  Database db(options);
  if (!db.consistent) state.SkipWithError("the generated file contradicts itself");
  for (auto _ : state) {
    if (!db.write_floor()) state.SkipWithError("book1 and book2 were not written");
  }
}

void BM_Literal(benchmark::State& state, const ReferenceOptions& options) {
  Database db(options);
  double literal = 0;
  for (auto _ : state) {
    CodeTable im = db.reference.im;
    NumberTable r1(im.size(), std::vector<int16_t>(im.size(), 0));
    Clock::time_point start = Clock::now();
    std::optional<Problem> problem = literal_sweep(im, r1);
    literal = std::chrono::duration<double>(Clock::now() - start).count();
    if (problem || im != db.im || r1 != db.r1) state.SkipWithError("the sweeps differ");
  }
  double whole = best_seconds(3, [&] { db.run_whole(); });
  double floor = best_seconds(3, [&] { db.write_floor(); });
  state.counters["literal_s"] = literal;
  state.counters["whole_run_ms"] = whole * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["times_faster"] = literal / whole;
  state.counters["whole_over_floor"] = whole / floor;
}

}  // namespace

#define KESTAN_FILES(bench, unit)                                             \
  BENCHMARK_CAPTURE(bench, sparse, sparse())->Unit(unit);                     \
  BENCHMARK_CAPTURE(bench, layered, layered())->Unit(unit);                   \
  BENCHMARK_CAPTURE(bench, chain, chain())->Unit(unit);                       \
  BENCHMARK_CAPTURE(bench, chain_with_classes, chain_with_classes())->Unit(unit); \
  BENCHMARK_CAPTURE(bench, densest_chain, densest_chain())->Unit(unit)

KESTAN_FILES(BM_WholeRun, benchmark::kMillisecond);
KESTAN_FILES(BM_Sweep, benchmark::kMillisecond);
KESTAN_FILES(BM_Floor, benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Literal, sparse, sparse())->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Literal, layered, layered())->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Literal, chain, chain())->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Literal, chain_with_classes, chain_with_classes())
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
