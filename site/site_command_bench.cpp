// kestan open and kestan site as whole processes on a generated database of
// 1000 forms with 200 models, each against its floor timed in the same run:
// open against `cat book1 book2 > /dev/null` (bound 8 times), the site into
// a fresh folder and over its own against open plus `cp -r` of the site it
// wrote (bound 3 times), and the site's size (bound 20 MB). With
// KESTAN_BEFORE naming another kestan program, the same figures for it
// follow, from the same run and the same data.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/testing/transcript.h"
#include "site/testing/site_databases.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Seconds that argv takes from its start to its end, its output thrown
// away; negative when it could not be run or failed.
double timed_run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  std::chrono::duration<double> elapsed = Clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed.count() : -1;
}

const fs::path& data_folder() {
  static const TempFolder* folder = [] {
    auto* made = new TempFolder;
    made->write(generated_database(999, 200));
    return made;
  }();
  return folder->path();
}

struct Footprint {
  double megabytes = 0;
  double files = 0;
};

Footprint footprint(const fs::path& dir) {
  Footprint f;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    f.megabytes += static_cast<double>(entry.file_size()) / 1e6;
    f.files += 1;
  }
  return f;
}

// The figures of one kestan program, summed over the runs.
struct Times {
  double cat = 0, open = 0, fresh = 0, over = 0, copy = 0;
  bool failed = false;
  void add(double& into, double seconds) {
    if (seconds < 0) failed = true;
    into += seconds;
  }
};

void run_once(const std::string& kestan, const fs::path& work, Times& t) {
  std::string data = data_folder().string();
  fs::path site = work / "site", copy = work / "copy";
  t.add(t.cat, timed_run({"cat", data + "/book1", data + "/book2"}));
  t.add(t.open, timed_run({kestan, "--dir", data, "open"}));
  fs::remove_all(site);
  t.add(t.fresh, timed_run({kestan, "--dir", data, "site", site.string()}));
  t.add(t.over, timed_run({kestan, "--dir", data, "site", site.string()}));
  fs::remove_all(copy);
  t.add(t.copy, timed_run({"cp", "-r", site.string(), copy.string()}));
}

void report(benchmark::State& state, const std::string& prefix, const Times& t,
            const fs::path& site) {
  double runs = static_cast<double>(state.iterations());
  state.counters[prefix + "cat_ms"] = t.cat / runs * 1e3;
  state.counters[prefix + "open_ms"] = t.open / runs * 1e3;
  state.counters[prefix + "open_per_cat(<=8)"] = t.open / t.cat;
  state.counters[prefix + "site_ms"] = t.fresh / runs * 1e3;
  state.counters[prefix + "site_over_ms"] = t.over / runs * 1e3;
  state.counters[prefix + "cp_ms"] = t.copy / runs * 1e3;
  state.counters[prefix + "site_per_open+cp(<=3)"] = t.fresh / (t.open + t.copy);
  state.counters[prefix + "site_over_per_open+cp(<=3)"] = t.over / (t.open + t.copy);
  Footprint f = footprint(site);
  state.counters[prefix + "site_MB(<=20)"] = f.megabytes;
  state.counters[prefix + "site_files"] = f.files;
}

void BM_WholeProcesses(benchmark::State& state) {
  std::map<std::string, std::string> programs{{"", KESTAN_PROGRAM}};
  if (const char* before = std::getenv("KESTAN_BEFORE")) programs["before_"] = before;
  std::map<std::string, Times> times;
  std::map<std::string, TempFolder> work;
  data_folder();
  for (auto _ : state) {
    for (const auto& [prefix, program] : programs)
      run_once(program, work[prefix].path(), times[prefix]);
  }
  for (const auto& [prefix, t] : times) {
    if (t.failed) state.SkipWithError((programs[prefix] + " failed").c_str());
    report(state, prefix, t, work[prefix].path() / "site");
  }
}
BENCHMARK(BM_WholeProcesses)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
