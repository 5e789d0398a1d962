/*
 * Fills tables 1 and 2 by visiting the entries row by row and trying the rules in plain loops. A
 * referenced implication spreads to the pairs around it and moves non-implications along them; a
 * referenced non-implication spreads between its two forms. Later entries see what earlier ones
 * wrote, and the first contradiction ends the sweep.
 */
#include "builder/testing/literal_sweep.h"

#include <utility>
#include <vector>

#include "common/codes.h"

namespace {

// What a ZF non-implication may overwrite: an unknown entry or a ZF^0 one.
bool below_zf(char c) { return is_unknown(c) || is_zf0_non_implication(c); }
// What a ZF^0 non-implication from the reference file may overwrite.
bool below_zf0(char c) { return is_unknown(c) || c == code::kDerivedNotZf0; }

// The forms read in pairs, the non-implication first and then the implications that contradict it:
// variant 7 with row 2, col 5 and ro 3 lists 2 5, 3 5 and 2 3.
Problem problem(int variant, std::vector<int> forms) { return Problem{variant, std::move(forms)}; }

struct Sweep {
  CodeTable& im;
  NumberTable& r1;
  int last;
  std::vector<int> implyr;
  std::vector<int> cimply;

  void set(int n, int k, char code, int via) {
    im[n][k] = code;
    r1[n][k] = static_cast<int16_t>(via);
  }

  std::optional<Problem> implication(int row, int col);
  std::optional<Problem> pass_on(int ro, int co);
  std::optional<Problem> non_implication(int row, int col);
};

std::optional<Problem> Sweep::implication(int row, int col) {
  // Both lists are complete before the first write, so an implication added by the loops below
  // does not lengthen them for this entry.
  implyr.clear();
  cimply.clear();
  for (int x = 0; x <= last; ++x) {
    if (is_implication(im[x][row])) implyr.push_back(x);
    if (is_implication(im[col][x])) cimply.push_back(x);
  }
  for (int ro : implyr) {
    char v = im[ro][col];
    if (is_unknown(v)) set(ro, col, code::kDerivedImplies, row);
    if (is_non_implication(v)) return problem(1, {ro, col, ro, row, row, col});
  }
  for (int ro : implyr) {
    for (int co : cimply) {
      char v = im[ro][co];
      if (is_unknown(v)) set(ro, co, code::kDerivedImplies, col);
      if (is_non_implication(v)) return problem(2, {ro, co, ro, col, col, co});
      if (auto found = pass_on(ro, co)) return found;
    }
  }
  return std::nullopt;
}

// Passes the non-implications of `ro` on to `co`, and those towards `co`
// back to `ro`, for a pair in which `ro` implies `co`.
std::optional<Problem> Sweep::pass_on(int ro, int co) {
  // If 2 implies 3 but not 7, then 3 cannot imply 7, and (3, 7) takes 2 as intermediate form. If 8
  // does not imply 3, it cannot imply 2, and (8, 2) takes 3.
  for (int e = 0; e <= last; ++e) {
    if (is_zf_non_implication(im[ro][e])) {
      char v = im[co][e];
      if (below_zf(v)) set(co, e, code::kDerivedNotZf, ro);
      if (is_implication(v)) return problem(3, {ro, e, ro, co, co, e});
    }
    if (is_zf0_non_implication(im[ro][e])) {
      if (is_unknown(im[co][e])) set(co, e, code::kDerivedNotZf0, ro);
      if (is_implication(im[co][e])) return problem(4, {ro, e, ro, co, co, e});
    }
    if (is_zf_non_implication(im[e][co])) {
      char v = im[e][ro];
      if (below_zf(v)) set(e, ro, code::kDerivedNotZf, co);
      if (is_implication(v)) return problem(5, {e, co, e, ro, ro, co});
    }
    if (is_zf0_non_implication(im[e][co])) {
      if (is_unknown(im[e][ro])) set(e, ro, code::kDerivedNotZf0, co);
      if (is_implication(im[e][ro])) return problem(6, {e, co, e, ro, ro, co});
    }
  }
  return std::nullopt;
}

std::optional<Problem> Sweep::non_implication(int row, int col) {
  char p = im[row][col];
  char above = derived_of(p);
  implyr.clear();
  cimply.clear();
  for (int x = 0; x <= last; ++x) {
    // The lists run the other way from those in implication: what row implies, and what implies
    // col.
    if (is_implication(im[row][x])) implyr.push_back(x);
    if (is_implication(im[x][col])) cimply.push_back(x);
  }
  for (int ro : implyr) {
    char v = im[ro][col];
    if (is_implication(v)) return problem(7, {row, col, ro, col, row, ro});
    if (below_zf0(v)) set(ro, col, above, row);
    // A "5" gives way to a ZF entry only; under another "5" it stays.
    if (v == code::kNotZf0 && p == code::kNotZf) set(ro, col, code::kDerivedNotZf, row);
  }
  for (int ro : implyr) {
    for (int co : cimply) {
      char v = im[ro][co];
      if (is_implication(v)) return problem(8, {row, col, row, ro, ro, co, co, col});
      // The loop above settled column col with row as intermediate form; writing a "6" there again
      // would put col in its place.
      if (below_zf0(v) && co != col) set(ro, co, above, col);
      if (v == code::kNotZf0 && p == code::kNotZf) set(ro, co, code::kDerivedNotZf, col);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Problem> literal_sweep(CodeTable& im, NumberTable& r1) {
  Sweep sweep{im, r1, static_cast<int>(im.size()) - 1, {}, {}};
  for (int row = 0; row <= sweep.last; ++row) {
    for (int col = 0; col <= sweep.last; ++col) {
      // Read at its turn, after the writes of earlier entries; a derived "2" starts no step.
      char code = im[row][col];
      std::optional<Problem> found;
      if (code == code::kImplies) found = sweep.implication(row, col);
      if (is_referenced_non_implication(code)) found = sweep.non_implication(row, col);
      if (found) return found;
    }
  }
  return std::nullopt;
}
