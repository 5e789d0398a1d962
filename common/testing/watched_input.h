#ifndef COMMON_TESTING_WATCHED_INPUT_H_
#define COMMON_TESTING_WATCHED_INPUT_H_

#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "common/testing/transcript.h"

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
WatchedRun run_watched(const Program& program, std::string_view input, const Files& fixtures);

#endif  // COMMON_TESTING_WATCHED_INPUT_H_
