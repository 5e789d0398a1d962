#ifndef KESTAN_MOST_WANTED_H_
#define KESTAN_MOST_WANTED_H_

// The unknown pairs ("0" or "7" off the fixed entries) between classes of
// equivalent forms, each class as its smallest form, ranked by what settling
// them would settle: for x, y, how many unknown pairs of forms (a, b) would
// become implications if x implied y (a implies x, y implies b), and how
// many would become non-implications if it did not (x implies a, b implies
// y); the pair itself and the pairs of its classes count in both. With I the
// implications (diagonal in) and U the unknown pairs, the counts are
// I^T U I^T and I U I, computed with Eigen.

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

// Ranked by the larger count, then the smaller (both larger first), then x,
// then y. With `form`, only the pairs that involve its class. Forms up to
// 2047, counts below 2^21 (the table files stop at 1000 forms).
std::vector<WantedPair> most_wanted(const CodeTable& table1,
                                    std::optional<int> form = std::nullopt);

#endif  // KESTAN_MOST_WANTED_H_
