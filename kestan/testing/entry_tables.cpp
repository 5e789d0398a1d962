/*
 * Fills both tables with zeros, then the fixed entries, then the caller's, so a caller's entry
 * replaces a fixed or earlier one.
 */
#include "kestan/testing/entry_tables.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/codes.h"
#include "common/fixed_entries.h"

Tables entry_tables(int last, std::initializer_list<Entry> entries) {
  // Forms count from 0, so a last of 2 gives 3 rows.
  size_t forms = static_cast<size_t>(last) + 1;
  Tables t{CodeTable(forms, std::vector<char>(forms, code::kUnknown)),
           NumberTable(forms, std::vector<int16_t>(forms, 0))};
  put_fixed_entries(t.table1);
  for (const Entry& e : entries) {
    t.table1[e.row][e.col] = e.code;
    t.table2[e.row][e.col] = static_cast<int16_t>(e.reason);
  }
  return t;
}
