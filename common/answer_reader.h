#ifndef COMMON_ANSWER_READER_H_
#define COMMON_ANSWER_READER_H_

#include <cstddef>
#include <istream>
#include <string>

// The end of standard input where a dialogue waits for an answer: thrown by
// the reads below and caught once by each program, which then ends as at
// its normal end. A read error on the input is met as its end.
struct InputEnded {};

// A number typed as an answer.
struct NumberAnswer {
  enum class Kind {
    number,      // a decimal integer with an optional sign
    not_number,  // something else; `text` is the word met, the rest of its line was discarded
  };
  Kind kind = Kind::not_number;
  long long value = 0;  // held at the ends of the 64-bit range when `huge`
  bool huge = false;    // too long for 64 bits
  std::string text;     // the value in decimal ("007" is "7"), or the word met

  bool is_number() const { return kind == Kind::number; }
  // A number from `low` to `high`; never true for a huge one.
  bool within(long long low, long long high) const {
    return is_number() && !huge && value >= low && value <= high;
  }
};

// The most characters kept of one answer: of a line, a word or the digits
// of a number. The rest of it is read and dropped, so that an answer without
// end takes no more memory than this.
constexpr size_t kLongestAnswer = 4096;

// Reads answers from standard input as one stream of characters: numbers
// skip the white space and line ends before them and leave whatever follows
// them for the next read, so answers typed ahead on one line are met by the
// next questions. Whole-line reads take the rest of the current line. A CR
// before a LF belongs to the line end.
//
// Every read throws InputEnded when the input has ended before the answer;
// an answer that the end of the input cuts counts when it is a number or a
// line, and the end is then met by the next read.
class AnswerReader {
 public:
  explicit AnswerReader(std::istream& in) : in_(in) {}

  // As "%d". An answer that does not begin with a number is taken as a word
  // (up to the next blank or line end) and the rest of its line is discarded,
  // so the same characters are never met again; a word that the end of the
  // input cuts is the end of the input.
  NumberAnswer number();

  // The rest of the current line without its line end.
  std::string line();

  // As "%s": skips white space and line ends, then takes characters up to the
  // next white space, which stays in the input.
  std::string word();

  // As "%c": the very next character, white space included.
  char character();

  // Consumes `c` when it is the next character.
  bool take(char c);

  // Drops the rest of the current line; the end of the input is left for the
  // next read to meet.
  void discard_line();

  // True when no character is left.
  bool at_end();

 private:
  // The questions must be on the screen before the program waits for an
  // answer; the character reads below bypass the stream's own tie.
  void flush_screen();
  int peek();
  int get();
  bool skip_space();

  std::istream& in_;
  bool ended_ = false;
};

#endif  // COMMON_ANSWER_READER_H_
