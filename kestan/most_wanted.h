#ifndef KESTAN_MOST_WANTED_H_
#define KESTAN_MOST_WANTED_H_

// The unknown pairs ("0" or "7" off the fixed entries) between classes of
// equivalent forms, each class as its smallest form, ranked by what settling
// them would settle: for x, y, how many unknown pairs of forms (a, b) would
// become implications if x implied y (a implies x, y implies b), and how
// many would become non-implications if it did not (x implies a, b implies
// y); the pair itself and the pairs of its classes count in both. With I the
// implications (diagonal in) and U the unknown pairs, the counts are
// I^T U I^T and I U I, counted exactly over rows of bits.

#include <cstddef>
#include <optional>
#include <vector>

#include "common/tables.h"

struct WantedPair {
  int n = 0;            // x
  int k = 0;            // y
  long if_implies = 0;  // settled if x implies y
  long if_not = 0;      // settled if x does not imply y
  bool asked = false;   // some pair of members of the two classes holds "7"
};

struct WantedPairs {
  std::vector<WantedPair> ranked;  // the first of the ranking, as many as asked for
  std::size_t total = 0;           // how many pairs the whole ranking has
};

// Ranked by the larger count, then the smaller (both larger first), then x,
// then y. With `form`, only the pairs that involve its class. With `top`,
// only the first `top` pairs are ranked and kept: chosen without sorting
// the rest, and where few are asked for, counting only the pairs whose
// counts may reach them. Up to 1024 forms (the table files stop at 1000).
WantedPairs most_wanted(const CodeTable& table1, std::optional<int> form = std::nullopt,
                        std::optional<std::size_t> top = std::nullopt);

#endif  // KESTAN_MOST_WANTED_H_
