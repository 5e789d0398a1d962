#ifndef COMMON_FIXED_ENTRIES_H_
#define COMMON_FIXED_ENTRIES_H_

#include <cstddef>

#include "common/codes.h"
#include "common/tables.h"

// The entries of table 1 that hold "1" whatever the reference file says:
// every form implies form 0 and itself, and form 1 implies every form.
constexpr bool is_fixed_entry(int n, int k) { return k == 0 || n == 1 || n == k; }

// Puts them in; `table1` is square, and a table of form 0 alone has no row 1.
inline void put_fixed_entries(CodeTable& table1) {
  for (size_t form = 0; form < table1.size(); ++form) {
    table1[form][0] = code::kImplies;
    if (table1.size() > 1) table1[1][form] = code::kImplies;
    table1[form][form] = code::kImplies;
  }
}

#endif  // COMMON_FIXED_ENTRIES_H_
