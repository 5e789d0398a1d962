#ifndef CLOSURE_FINAL_CLOSURE_H_
#define CLOSURE_FINAL_CLOSURE_H_

#include <cstddef>
#include <vector>

#include "closure/bit_rows.h"
#include "common/tables.h"

// The closure of a starting table 1 as it stands after any complete sweep,
// computed without a sweep and without its order.
//
// The starting table is table 1 as tabfill has it before its sweep: the
// codes stored from the reference file and the fixed entries ("1" in column
// 0, in row 1 and on the diagonal). A code "1" (or "2") at (a, b) is an edge
// a -> b; a chain from x to y is a path of such edges, the empty chain from x
// to x included. A "3" (or "4") at (a, b) is a ZF seed, a "5" (or "6") a
// ZF^0 seed; "0", "7" and any other character start nothing.
//
// The final sets, for every ordered pair (x, y):
//   implied:     there is a chain from x to y;
//   not in ZF:   there is a ZF seed (a, b) with a chain from a to x and a
//                chain from y to b;
//   not in ZF^0: the same with a ZF^0 seed.
// The starting table is consistent exactly when no pair is both implied and
// not implied (in ZF or ZF^0), which is exactly when no seed (a, b) has a
// chain from a to b. A sweep of the closure rules ends without a Problem
// report exactly on a consistent table, and its table 1 then holds, for
// each pair, the class final_class gives: "1"/"2" implied, else "3"/"4" not
// in ZF, else "5"/"6" not in ZF^0, else the starting "7" or "0"; the
// referenced code where the starting code is of the same class, the derived
// one otherwise (final_code).
//
// How: the strongly connected components of the edges (forms that imply one
// another), reachability as one bit row per component over the condensed
// graph, then each kind of seed pushed through it: for each a, the forms
// that chain to one of a's seed columns; then, down the condensed graph from
// its sources, each component takes the sets of every component that chains
// to it. Rows are bit rows (closure/bit_rows.h). The cost is the size of the table plus (seeds +
// condensed edges) times words per row.
class FinalClosure {
 public:
  // `start` must be square; it is not needed afterwards.
  explicit FinalClosure(const CodeTable& start);

  int forms() const { return n_; }
  size_t words() const { return words_; }

  // The forms y that x chains to (x itself included), and the forms x that
  // chain to y (y itself included).
  const bit_rows::Word* implied_row(int x) const { return &implied_rows_[at(x)]; }
  const bit_rows::Word* implying_column(int y) const { return &implying_cols_[at(y)]; }
  // The forms y with (x, y) in the final ZF, and ZF^0, non-implication sets;
  // on a consistent table they leave out the implied pairs, and the ZF^0 set
  // may overlap the ZF set (final_class ranks ZF first).
  const bit_rows::Word* not_zf_row(int x) const { return &zf_rows_[at(x)]; }
  const bit_rows::Word* not_zf0_row(int x) const { return &zf0_rows_[at(x)]; }

  bool implied(int x, int y) const { return bit_rows::has(implied_row(x), y); }
  bool not_zf(int x, int y) const { return bit_rows::has(not_zf_row(x), y); }
  bool not_zf0(int x, int y) const { return bit_rows::has(not_zf0_row(x), y); }

  enum class Class { implied, not_zf, not_zf0, open, unknown };
  // Ranked in that order: implied wins over a non-implication, which only
  // an inconsistent table has for the same pair; open means a starting "7"
  // that nothing settles, unknown anything else that nothing settles.
  Class final_class(int x, int y) const;
  // The code of table 1 after a complete sweep, from final_class and the
  // starting code.
  char final_code(int x, int y) const;
  // final_code for every column of row x at once, into `codes` (forms()
  // characters).
  void final_codes(int x, char* codes) const;

  // Whether no chain joins the two forms of any seed.
  bool consistent() const { return consistent_; }
  // Whether the starting code at (a, b) is a seed ("3" to "6") with a chain
  // from a to b: the starting entries that the implications contradict.
  bool contradicted(int a, int b) const;

  // The strongly connected component of a form; components are numbered so
  // that a component chains only to components of lower numbers.
  int component(int x) const { return component_[static_cast<size_t>(x)]; }
  int components() const { return static_cast<int>(members_.size()); }

 private:
  size_t at(int form) const { return static_cast<size_t>(form) * words_; }

  void find_components(const std::vector<bit_rows::Word>& edges);
  void chain_rows(const std::vector<bit_rows::Word>& edges);
  std::vector<bit_rows::Word> seeded_rows(const std::vector<bit_rows::Word>& seeds) const;

  int n_;
  size_t words_;
  std::vector<char> start_;  // the starting codes, row after row
  std::vector<int> component_;
  std::vector<std::vector<int>> members_;     // per component, increasing
  std::vector<std::vector<int>> successors_;  // per component, distinct
  std::vector<bit_rows::Word> implied_rows_;
  std::vector<bit_rows::Word> implying_cols_;
  std::vector<bit_rows::Word> zf_rows_;
  std::vector<bit_rows::Word> zf0_rows_;
  bool consistent_ = true;
};

#endif  // CLOSURE_FINAL_CLOSURE_H_
