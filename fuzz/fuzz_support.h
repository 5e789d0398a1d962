#ifndef FUZZ_FUZZ_SUPPORT_H_
#define FUZZ_FUZZ_SUPPORT_H_

// What the fuzz targets share: the failure of a property, typed answers
// that name no file outside the working folder, a working folder, and a run
// in it that counts the reads made after the input has ended.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "common/testing/transcript.h"
#include "common/testing/watched_input.h"

// A property that does not hold is a finding: libFuzzer keeps the input.
inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

// Typed answers are used as file names; a "/" could name a file outside the
// working folder, so the fuzzers type none.
inline std::string without_slashes(std::string_view text) {
  std::string typed(text);
  for (char& c : typed) {
    if (c == '/') c = '_';
  }
  return typed;
}

// A working folder inside a temporary folder of its own, emptied before each
// input, so that even ".." names a folder of the fuzzer's.
class FuzzFolder {
 public:
  FuzzFolder() : work_(outer_.path() / "work") { std::filesystem::create_directory(work_); }

  const std::filesystem::path& path() const { return work_; }

  // Empties the working folder and lays `files` in it.
  void reset(const Files& files) const {
    for (const auto& entry : std::filesystem::directory_iterator(outer_.path())) {
      if (entry.path() != work_) std::filesystem::remove_all(entry.path());
    }
    for (const auto& entry : std::filesystem::directory_iterator(work_)) {
      std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files) {
      std::ofstream out(work_ / name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }

  // Every file of the working folder, and of the folder around it, with its
  // bytes; the files around it are named "../" and their name.
  Files files() const {
    Files result;
    for (const auto& [name, bytes] : outer_.files()) result["../" + name] = bytes;
    for (const auto& entry : std::filesystem::directory_iterator(work_)) {
      std::string name = entry.path().filename().string();
      if (entry.is_directory()) {
        result[name + "/"] = "<folder>";
      } else {
        result[name] = read_file(entry.path()).value_or("<unreadable>");
      }
    }
    return result;
  }

 private:
  TempFolder outer_;
  std::filesystem::path work_;
};

// The one file that a run added or changed, if any. A second one, or a file
// that went, is a finding.
inline std::optional<std::string> changed_file(const Files& before, const Files& after) {
  std::optional<std::string> changed;
  for (const auto& [name, bytes] : after) {
    auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    check(!changed, "at most one file changes");
    changed = name;
  }
  for (const auto& [name, bytes] : before) check(after.count(name) == 1, "no file disappears");
  return changed;
}

// Runs `program` in `folder` as it stands, with `input` typed. A run that
// reads on after its input has ended is a finding.
inline WatchedRun run_typed(const Program& program, std::string_view input,
                            const FuzzFolder& folder) {
  WatchedInput typed{std::string(input)};
  std::istream in(&typed);
  std::ostringstream screen;
  WatchedRun watched;
  watched.run.status = program(in, screen, folder.path());
  watched.run.screen = screen.str();
  watched.run.files = folder.files();
  watched.reads_past_end = typed.reads_past_end();
  check(watched.reads_past_end <= kMostReadsPastEnd, "no reading on after the input has ended");
  return watched;
}

#endif  // FUZZ_FUZZ_SUPPORT_H_
