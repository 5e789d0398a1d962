#ifndef FUZZ_FUZZ_SUPPORT_H_
#define FUZZ_FUZZ_SUPPORT_H_

// What the fuzz targets and the prompt tables share: the failure of a
// property, a standard input that counts the reads made after it has ended,
// and a working folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "common/testing/transcript.h"

// A property that does not hold is a finding: libFuzzer keeps the input.
inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

// Standard input from a string. Every attempt to read past its end is
// counted: a dialogue whose input has ended must end within a read or two,
// not ask again and again.
class WatchedInput : public std::streambuf {
 public:
  explicit WatchedInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  int reads_past_end() const { return reads_past_end_; }

 protected:
  int_type underflow() override {
    ++reads_past_end_;
    return traits_type::eof();
  }

 private:
  std::string text_;
  int reads_past_end_ = 0;
};

// The most reads past the end of the input that a dialogue may make: the
// read that meets the end, and the look past a number or a line that ends
// with the input.
constexpr int kMostReadsPastEnd = 4;

struct WatchedRun {
  RunResult run;
  int reads_past_end = 0;
};

// Runs `program` in a fresh folder holding `fixtures`, with `input` typed,
// counting the reads it makes after the input has ended.
inline WatchedRun run_watched(const Program& program, std::string_view input,
                              const Files& fixtures) {
  TempFolder folder;
  for (const auto& [name, bytes] : fixtures) folder.write(name, bytes);
  WatchedInput typed{std::string(input)};
  std::istream in(&typed);
  std::ostringstream screen;
  WatchedRun watched;
  watched.run.status = program(in, screen, folder.path());
  watched.run.screen = screen.str();
  watched.run.files = folder.files();
  watched.reads_past_end = typed.reads_past_end();
  return watched;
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

#endif  // FUZZ_FUZZ_SUPPORT_H_
