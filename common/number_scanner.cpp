/*
 * Scans integers and single characters from a text, moving pos_ forward past what was taken.
 */
#include "common/number_scanner.h"

#include <climits>

bool is_space_char(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void NumberScanner::skip_space() {
  while (pos_ < text_.size() && is_space_char(text_[pos_])) ++pos_;
}

NumberScanner::Result NumberScanner::next_int(int& value, int max_width) {
  skip_space();
  if (pos_ >= text_.size()) return Result::end;
  size_t limit = text_.size();
  // With a width of 3, "12345" gives 123 and then 45. White space before the number does not count
  // towards the width.
  if (max_width > 0 && pos_ + static_cast<size_t>(max_width) < limit) {
    limit = pos_ + static_cast<size_t>(max_width);
  }
  size_t p = pos_;
  bool negative = false;
  if (text_[p] == '-' || text_[p] == '+') {
    negative = text_[p] == '-';
    ++p;
  }
  // pos_ has not moved past the sign, so a lone '-' can still be taken by next_char.
  if (p >= limit || text_[p] < '0' || text_[p] > '9') return Result::not_number;
  long long magnitude = 0;
  while (p < limit && text_[p] >= '0' && text_[p] <= '9') {
    // Once past INT_MAX the value stops growing, which keeps it far from overflowing long long,
    // but the remaining digits are still consumed.
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text_[p] - '0');
    ++p;
  }
  pos_ = p;
  if (negative) {
    value = magnitude > INT_MAX ? INT_MIN : static_cast<int>(-magnitude);
  } else {
    value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
  }
  return Result::number;
}

NumberScanner::Result NumberScanner::next_char(char& c) {
  skip_space();
  if (pos_ >= text_.size()) return Result::end;
  c = text_[pos_++];
  return Result::number;
}
