// kestan's whole start on a database of 1000 forms, up to its end at once:
// the folder's shared lock and the look for an interrupted replacement, the
// loading, the copy-file question and the menu. The tables are those of
// table_loading_bench.cpp, whose figure is the loading alone.
//
// The floor it is set against, timed in the same run: reading the bytes of
// book1 and book2 with ordinary reads into one buffer allocated and touched
// beforehand, so that no page fault of a fresh buffer slows the floor and
// flatters the ratio. The counters give both means and their ratio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

#include "common/pair/pair_stamp.h"
#include "common/tables.h"
#include "common/testing/random_tables.h"
#include "common/testing/transcript.h"
#include "kestan/kestan.h"

namespace {

using Clock = std::chrono::steady_clock;

// The bytes of the file read into `buffer` from its start; false when the
// file could not be read whole.
bool read_into(const std::filesystem::path& path, std::vector<char>& buffer, size_t at,
               size_t bytes) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes) {
    ssize_t n = ::read(fd, buffer.data() + at + done, bytes - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return done == bytes;
}

// Mean seconds of reading both table files into the one buffer.
double floor_seconds(const std::filesystem::path& folder, int64_t runs) {
  const size_t book1 = std::filesystem::file_size(folder / "book1");
  const size_t book2 = std::filesystem::file_size(folder / "book2");
  std::vector<char> buffer(book1 + book2, '\0');
  bool ok = true;
  Clock::time_point start = Clock::now();
  for (int64_t run = 0; run < runs; ++run) {
    ok = read_into(folder / "book1", buffer, 0, book1) && ok;
    ok = read_into(folder / "book2", buffer, book1, book2) && ok;
    benchmark::DoNotOptimize(buffer.data());
  }
  std::chrono::duration<double> elapsed = Clock::now() - start;
  return ok ? elapsed.count() / static_cast<double>(runs) : 0;
}

// With the argument 1 the pair has its stamp, which the start checks
// (both files' checksums); with 0 it has none, and the start reads the pair
// as it did before there were stamps: the two figures, side by side, are
// what the check costs.
void BM_KestanStart(benchmark::State& state) {
  TempFolder folder;
  Files files = random_table_files(kMaxForms, 1);
  if (state.range(0) == 1) files[kPairStamp] = stamp_text(files.at("book1"), files.at("book2"));
  folder.write(files);
  Clock::time_point start = Clock::now();
  for (auto _ : state) {
    std::istringstream in("n\n8\n");
    std::ostringstream screen;
    run_kestan(in, screen, folder.path());
    if (!screen.str().ends_with("type 8 <enter>\n\n\n")) state.SkipWithError("no start");
  }
  std::chrono::duration<double> elapsed = Clock::now() - start;
  const double start_seconds = elapsed.count() / static_cast<double>(state.iterations());
  const double read_seconds = floor_seconds(folder.path(), state.iterations());
  if (read_seconds <= 0) state.SkipWithError("the table files cannot be read");
  state.counters["start_ms"] = start_seconds * 1e3;
  state.counters["read_ms"] = read_seconds * 1e3;
  state.counters["ratio"] = read_seconds > 0 ? start_seconds / read_seconds : 0;
}
BENCHMARK(BM_KestanStart)->ArgName("stamp")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
