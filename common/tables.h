#ifndef COMMON_TABLES_H_
#define COMMON_TABLES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// Table 1: one implication code character per ordered pair of forms,
// row n, column k for "form n implies form k". Each row is its own block.
using CodeTable = std::vector<std::vector<char>>;

// Table 2, or any table file read as integers: 16-bit entries.
using NumberTable = std::vector<std::vector<int16_t>>;

// The pair of tables of one database, each of the same forms.
struct Tables {
  CodeTable table1;    // the implication codes
  NumberTable table2;  // the intermediate form beside each derived code
};

// Form numbers in the table files stop at 999, so a first row of more than
// 1000 entries is not a table file.
constexpr int kMaxForms = 1000;

// The digits of the largest form number.
constexpr size_t kFormDigits = [] {
  size_t digits = 1;
  for (int rest = kMaxForms - 1; rest >= 10; rest /= 10) ++digits;
  return digits;
}();

#endif  // COMMON_TABLES_H_
