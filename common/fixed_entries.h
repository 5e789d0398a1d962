#ifndef COMMON_FIXED_ENTRIES_H_
#define COMMON_FIXED_ENTRIES_H_

#include <cstddef>

#include "common/codes.h"
#include "common/tables.h"

// The entries of table 1 that hold "1" whatever the reference file says:
// every form implies form 0 and itself, and form 1 implies every form.
constexpr bool is_fixed_entry(int n, int k) { return k == 0 || n == 1 || n == k; }

// Puts them in; `im` is square, and a table of form 0 alone has no row 1.
inline void put_fixed_entries(CodeTable& im) {
  for (size_t form = 0; form < im.size(); ++form) {
    im[form][0] = code::kImplies;
    if (im.size() > 1) im[1][form] = code::kImplies;
    im[form][form] = code::kImplies;
  }
}

#endif  // COMMON_FIXED_ENTRIES_H_
