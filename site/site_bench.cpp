// kestan site on a generated database of 1000 forms against its floor,
// writing the same bytes to the same files, measured in the same run; and
// Graphviz's time for the index's diagram apart (the thousand forms have
// too many classes for a diagram, so the site's own figures leave it out).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "common/testing/transcript.h"
#include "kestan/command_data.h"
#include "kestan/commands.h"
#include "site/site.h"
#include "site/site_diagram.h"
#include "kestan/testing/command_fixture.h"
#include "site/testing/site_databases.h"

namespace fs = std::filesystem;

namespace {

struct DataFolder {
  explicit DataFolder(const Files& files) {
    for (const auto& [name, bytes] : files) folder.write(name, bytes);
    std::ostringstream err;
    db = load_database(folder.path(), err).value();
  }
  TempFolder folder;
  Database db;
};

const DataFolder& thousand_forms() {
  static const DataFolder made(generated_database(999));
  return made;
}

const DataFolder& sample() {
  static const DataFolder made(sample_database());
  return made;
}

struct MadeFile {
  std::string path;
  std::string bytes;
};

// Every file of the site with its bytes.
std::vector<MadeFile> thousand_form_site() {
  const DataFolder& data = thousand_forms();
  std::unique_ptr<Citations> citations =
      Citations::read(data.folder.path(), data.db.table1, std::cerr);
  SiteSource source = site_source(data.folder.path(), data.db.table1, citations.get());
  std::vector<MadeFile> made;
  for (const SiteFile& file : site_files(source)) {
    made.push_back({file.path, {}});
    file.append(made.back().bytes);
  }
  return made;
}

std::size_t total_bytes(const std::vector<MadeFile>& files) {
  std::size_t bytes = 0;
  for (const MadeFile& file : files) bytes += file.bytes.size();
  return bytes;
}

// The floor: the site's bytes written to its files, with one open, write
// and close each, into an empty folder, as the first run of the command
// finds it.
void BM_SiteWriteSameBytes(benchmark::State& state) {
  std::vector<MadeFile> files = thousand_form_site();
  TempFolder out;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out.path() / "site");
    state.ResumeTiming();
    fs::create_directories(out.path() / "site" / "form");
    for (const MadeFile& file : files) {
      int fd = open((out.path() / "site" / file.path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ssize_t written = write(fd, file.bytes.data(), file.bytes.size());
      benchmark::DoNotOptimize(written);
      close(fd);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(files)));
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["MB"] = static_cast<double>(total_bytes(files)) / 1e6;
}
BENCHMARK(BM_SiteWriteSameBytes)->Unit(benchmark::kMillisecond);

// The whole command into an empty folder: the tables, rfb1.tex and the
// model file read, every page made, each file written beside its name and
// renamed into place, the manifest written.
void BM_SiteCommand(benchmark::State& state) {
  TempFolder out;
  std::string dir = (out.path() / "site").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
    std::ostringstream answer, err;
    if (run_kestan_command({"site", dir}, answer, err, thousand_forms().folder.path()) != 0) {
      state.SkipWithError(err.str().c_str());
    }
  }
}
BENCHMARK(BM_SiteCommand)->Unit(benchmark::kMillisecond);

// The command again over the site it wrote before, as with each release.
void BM_SiteCommandOverItsSite(benchmark::State& state) {
  TempFolder out;
  std::string dir = (out.path() / "site").string();
  for (auto _ : state) {
    std::ostringstream answer, err;
    if (run_kestan_command({"site", dir}, answer, err, thousand_forms().folder.path()) != 0) {
      state.SkipWithError(err.str().c_str());
    }
  }
}
BENCHMARK(BM_SiteCommandOverItsSite)->Unit(benchmark::kMillisecond);

// What the pages are made from: the model file read, the most wanted pairs
// ranked (kestan open's counts over rows of bits and its sort), the diagram
// left out for too many classes.
void BM_SiteSource(benchmark::State& state) {
  const DataFolder& data = thousand_forms();
  for (auto _ : state) {
    std::unique_ptr<Citations> citations =
        Citations::read(data.folder.path(), data.db.table1, std::cerr);
    SiteSource source = site_source(data.folder.path(), data.db.table1, citations.get());
    benchmark::DoNotOptimize(source.wanted.get().script.data());
  }
}
BENCHMARK(BM_SiteSource)->Unit(benchmark::kMillisecond);

// The pages made from their source, one after another into one buffer:
// what the command spends beside the disk and the source.
void BM_SitePages(benchmark::State& state) {
  const DataFolder& data = thousand_forms();
  std::unique_ptr<Citations> citations =
      Citations::read(data.folder.path(), data.db.table1, std::cerr);
  SiteSource source = site_source(data.folder.path(), data.db.table1, citations.get());
  std::vector<SiteFile> files = site_files(source);
  std::string bytes;
  for (auto _ : state) {
    for (const SiteFile& file : files) {
      bytes.clear();
      file.append(bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(BM_SitePages)->Unit(benchmark::kMillisecond);

// Graphviz drawing the sample database's diagram for the index page.
void BM_SiteDiagramOfTheSample(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(diagram_html(sample().db.table1).data());
}
BENCHMARK(BM_SiteDiagramOfTheSample)->Unit(benchmark::kMillisecond);

}  // namespace
