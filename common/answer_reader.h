#ifndef COMMON_ANSWER_READER_H_
#define COMMON_ANSWER_READER_H_

#include <istream>
#include <optional>
#include <string>

// A number typed as an answer.
struct NumberAnswer {
  enum class Kind {
    number,      // a decimal integer with an optional sign
    not_number,  // something else; `text` is the word met, the rest of its line was discarded
    end,         // the input ended first
  };
  Kind kind = Kind::end;
  long long value = 0;  // held at the ends of the 64-bit range when `huge`
  bool huge = false;    // too long for 64 bits
  std::string text;     // the value in decimal ("007" is "7"), or the word met

  bool is_number() const { return kind == Kind::number; }
  bool ended() const { return kind == Kind::end; }
  // A number from `low` to `high`; never true for a huge one.
  bool within(long long low, long long high) const {
    return is_number() && !huge && value >= low && value <= high;
  }
};

// Reads answers from standard input as one stream of characters: numbers
// skip the white space and line ends before them and leave whatever follows
// them for the next read, so answers typed ahead on one line are met by the
// next questions. Whole-line reads take the rest of the current line. A CR
// before a LF belongs to the line end.
class AnswerReader {
 public:
  explicit AnswerReader(std::istream& in) : in_(in) {}

  // As "%d". An answer that does not begin with a number is taken as a word
  // (up to the next blank or line end) and the rest of its line is discarded,
  // so the same characters are never met again.
  NumberAnswer number();

  // The rest of the current line without its line end; nothing when the
  // input has ended before any character.
  std::optional<std::string> line();

  // As "%s": skips white space and line ends, then takes characters up to the
  // next white space, which stays in the input.
  std::optional<std::string> word();

  // As "%c": the very next character, white space included.
  std::optional<char> character();

  // Consumes `c` when it is the next character.
  bool take(char c);

  // Skips blanks and line ends; false when the input ends first.
  bool skip_space();

 private:
  // The questions must be on the screen before the program waits for an
  // answer; the character reads below bypass the stream's own tie.
  void flush_screen();
  int peek();
  int get();

  std::istream& in_;
};

#endif  // COMMON_ANSWER_READER_H_
