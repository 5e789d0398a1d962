/*
 * Draws a square table of codes entry by entry, row after row, so the same generator state and
 * limits give the same table.
 */
#include "closure/testing/random_start.h"

#include "common/codes.h"

CodeTable random_start(std::mt19937& random, size_t n, unsigned implies, unsigned not_zf,
                       unsigned not_zf0, unsigned open) {
  CodeTable start(n, std::vector<char>(n, code::kUnknown));
  for (std::vector<char>& row : start) {
    for (char& c : row) {
      unsigned r = static_cast<unsigned>(random() % 100);
      // The limits are cumulative, not separate shares: with 10, 30, 45 and 50, r = 29 gives a "3"
      // and r = 30 a "5". A limit no higher than the one before it leaves its code out.
      c = r < implies   ? code::kImplies
          : r < not_zf  ? code::kNotZf
          : r < not_zf0 ? code::kNotZf0
          : r < open    ? code::kOpen
                        : code::kUnknown;
    }
  }
  return start;
}
