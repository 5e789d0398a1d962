#ifndef COMMON_DECIMAL_H_
#define COMMON_DECIMAL_H_

#include <cstdint>
#include <limits>
#include <string_view>

// The value of a run of decimal digits, taken one digit at a time: every
// number the programs read (answers, table files, model files, the
// reference file) is built here. What a number too large for its reader
// means is the reader's rule, given as the integer type whose range holds
// it: the magnitude stops at the end of that range on the number's side,
// `exceeded` says that it went beyond, and `value` is then held at that end.
template <typename Int>
class Decimal {
 public:
  explicit constexpr Decimal(bool negative = false)
      : negative_(negative),
        limit_(negative ? uint64_t{0} - static_cast<uint64_t>(std::numeric_limits<Int>::min())
                        : static_cast<uint64_t>(std::numeric_limits<Int>::max())) {}

  constexpr void add(char digit) {
    uint64_t d = static_cast<uint64_t>(digit - '0');
    if (exceeded_ || magnitude_ > (limit_ - d) / 10) {
      exceeded_ = true;
      magnitude_ = limit_;
      return;
    }
    magnitude_ = magnitude_ * 10 + d;
  }

  constexpr void add(std::string_view digits) {
    for (char digit : digits) add(digit);
  }

  constexpr bool exceeded() const { return exceeded_; }

  // The number with its sign, held at the end of Int's range when exceeded.
  constexpr Int value() const {
    if (!negative_) return static_cast<Int>(magnitude_);
    if (magnitude_ == 0) return 0;
    return static_cast<Int>(-static_cast<Int>(magnitude_ - 1) - 1);
  }

 private:
  bool negative_;
  uint64_t limit_;
  uint64_t magnitude_ = 0;
  bool exceeded_ = false;
};

constexpr bool is_decimal_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The white space that formatted reads skip before a number: ' ', '\t',
// '\n', '\v', '\f', '\r'.
constexpr bool is_space_char(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

#endif  // COMMON_DECIMAL_H_
