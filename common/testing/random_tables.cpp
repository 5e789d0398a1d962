/*
 * Fills two square tables from one seeded generator and formats them as table file text. Each cell
 * draws its code before its form number, so changing that order changes the files a seed gives.
 */
#include "common/testing/random_tables.h"

#include <random>

#include "common/codes.h"
#include "common/table_file.h"
#include "common/tables.h"

Files random_table_files(int forms, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> code(code::kUnknown, code::kOpen);
  // Needs at least one form, or the range would be 0 to -1.
  std::uniform_int_distribution<int> form(0, forms - 1);
  size_t size = static_cast<size_t>(forms);
  CodeTable table1(size, std::vector<char>(size));
  NumberTable table2(size, std::vector<int16_t>(size));
  for (size_t n = 0; n < size; ++n) {
    for (size_t k = 0; k < size; ++k) {
      table1[n][k] = static_cast<char>(code(random));
      table2[n][k] = static_cast<int16_t>(form(random));
    }
  }
  return {{"book1", format_code_table(table1)}, {"book2", format_number_table(table2)}};
}
