#ifndef COMMON_NUMBER_SCANNER_H_
#define COMMON_NUMBER_SCANNER_H_

#include <climits>
#include <cstddef>
#include <string_view>

bool is_space_char(char c);

// Reads a table file held whole in memory the way formatted reads meet it:
// white space (blanks, tabs, CR, LF) is skipped before every item, a number
// is an optional sign and decimal digits, a character is the next non-blank.
// The reads are inline: loading a table is a million of them.
class NumberScanner {
 public:
  enum class Result { number, not_number, end };

  explicit NumberScanner(std::string_view text) : text_(text) {}

  // Reads one integer. `max_width` > 0 limits the characters taken for it,
  // sign included, as a field width does. Values beyond the range of int are
  // held at its ends, which keeps their sign. A character that cannot start a
  // number is left in place and gives not_number.
  Result next_int(int& value, int max_width = 0) {
    skip_space();
    if (pos_ >= text_.size()) return Result::end;
    size_t limit = text_.size();
    if (max_width > 0 && pos_ + static_cast<size_t>(max_width) < limit) {
      limit = pos_ + static_cast<size_t>(max_width);
    }
    size_t p = pos_;
    bool negative = false;
    if (text_[p] == '-' || text_[p] == '+') {
      negative = text_[p] == '-';
      ++p;
    }
    if (p >= limit || !is_digit(text_[p])) return Result::not_number;
    long long magnitude = 0;
    for (; p < limit && is_digit(text_[p]); ++p) {
      if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text_[p] - '0');
    }
    pos_ = p;
    if (magnitude > INT_MAX) {
      value = negative ? INT_MIN : INT_MAX;
    } else {
      value = static_cast<int>(negative ? -magnitude : magnitude);
    }
    return Result::number;
  }

  // Skips white space and takes one character.
  Result next_char(char& c) {
    skip_space();
    if (pos_ >= text_.size()) return Result::end;
    c = text_[pos_++];
    return Result::number;
  }

  void rewind() { pos_ = 0; }

 private:
  static bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

  void skip_space() {
    while (pos_ < text_.size() && is_space_char(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

inline bool is_space_char(char c) {
  // ' ', '\t', '\n', '\v', '\f', '\r'
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

#endif  // COMMON_NUMBER_SCANNER_H_
