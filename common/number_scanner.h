#ifndef COMMON_NUMBER_SCANNER_H_
#define COMMON_NUMBER_SCANNER_H_

#include <cstddef>
#include <string_view>

// Reads a table file held whole in memory the way formatted reads meet it:
// white space (blanks, tabs, CR, LF) is skipped before every item, a number
// is an optional sign and decimal digits, a character is the next non-blank.
class NumberScanner {
 public:
  enum class Result { number, not_number, end };

  explicit NumberScanner(std::string_view text) : text_(text) {}

  // Reads one integer. `max_width` > 0 limits the characters taken for it,
  // sign included, as a field width does. Values beyond the range of int are
  // held at its ends, which keeps their sign. A character that cannot start a
  // number is left in place and gives not_number.
  Result next_int(int& value, int max_width = 0);

  // Skips white space and takes one character.
  Result next_char(char& c);

  void rewind() { pos_ = 0; }

 private:
  void skip_space();

  std::string_view text_;
  size_t pos_ = 0;
};

bool is_space_char(char c);

#endif  // COMMON_NUMBER_SCANNER_H_
