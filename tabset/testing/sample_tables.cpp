/*
 * Fills square tables by arithmetic on row and column, so equal `last` gives equal text.
 */
#include "tabset/testing/sample_tables.h"

#include "common/codes.h"
#include "common/fixed_entries.h"
#include "common/table_file.h"
#include "common/tables.h"

std::string sample_book1(int last) {
  CodeTable table1(last + 1, std::vector<char>(last + 1));
  for (int n = 0; n <= last; ++n) {
    for (int k = 0; k <= last; ++k) {
      table1[n][k] = static_cast<char>(code::kUnknown + (n * 7 + k * 3 + n * k) % kCodeCount);
    }
  }
  // Comes after the scatter, which would otherwise overwrite the fixed entries.
  put_fixed_entries(table1);
  return format_code_table(table1);
}

std::string sample_book2(int last) {
  NumberTable table2(last + 1, std::vector<int16_t>(last + 1));
  for (int n = 0; n <= last; ++n) {
    // Row 40, column 5 gives 1240 + 85 = 1325, stored as 325.
    for (int k = 0; k <= last; ++k) table2[n][k] = static_cast<int16_t>((n * 31 + k * 17) % 1000);
  }
  return format_number_table(table2);
}
