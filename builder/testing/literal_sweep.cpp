#include "builder/testing/literal_sweep.h"

#include <utility>
#include <vector>

namespace {

bool implies(char c) { return c == '1' || c == '2'; }
bool zf_not(char c) { return c == '3' || c == '4'; }
bool zf0_not(char c) { return c == '5' || c == '6'; }
bool not_implies(char c) { return c >= '3' && c <= '6'; }
bool undecided(char c) { return c == '0' || c == '7'; }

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
  implyr.clear();
  cimply.clear();
  for (int x = 0; x <= last; ++x) {
    if (implies(im[x][row])) implyr.push_back(x);
    if (implies(im[col][x])) cimply.push_back(x);
  }
  for (int ro : implyr) {
    char v = im[ro][col];
    if (undecided(v)) set(ro, col, '2', row);
    if (not_implies(v)) return problem(1, {ro, col, ro, row, row, col});
  }
  for (int ro : implyr) {
    for (int co : cimply) {
      char v = im[ro][co];
      if (undecided(v)) set(ro, co, '2', col);
      if (not_implies(v)) return problem(2, {ro, co, ro, col, col, co});
      if (auto found = pass_on(ro, co)) return found;
    }
  }
  return std::nullopt;
}

// Passes the non-implications of `ro` on to `co`, and those towards `co`
// back to `ro`, for a pair in which `ro` implies `co`.
std::optional<Problem> Sweep::pass_on(int ro, int co) {
  for (int e = 0; e <= last; ++e) {
    if (zf_not(im[ro][e])) {
      char v = im[co][e];
      if (v == '0' || v == '5' || v == '6' || v == '7') set(co, e, '4', ro);
      if (implies(v)) return problem(3, {ro, e, ro, co, co, e});
    }
    if (zf0_not(im[ro][e])) {
      if (undecided(im[co][e])) set(co, e, '6', ro);
      if (implies(im[co][e])) return problem(4, {ro, e, ro, co, co, e});
    }
    if (zf_not(im[e][co])) {
      char v = im[e][ro];
      if (v == '0' || v == '5' || v == '6' || v == '7') set(e, ro, '4', co);
      if (implies(v)) return problem(5, {e, co, e, ro, ro, co});
    }
    if (zf0_not(im[e][co])) {
      if (undecided(im[e][ro])) set(e, ro, '6', co);
      if (implies(im[e][ro])) return problem(6, {e, co, e, ro, ro, co});
    }
  }
  return std::nullopt;
}

std::optional<Problem> Sweep::non_implication(int row, int col) {
  char p = im[row][col];
  char above = static_cast<char>(p + 1);
  implyr.clear();
  cimply.clear();
  for (int x = 0; x <= last; ++x) {
    if (implies(im[row][x])) implyr.push_back(x);
    if (implies(im[x][col])) cimply.push_back(x);
  }
  for (int ro : implyr) {
    char v = im[ro][col];
    if (implies(v)) return problem(7, {row, col, ro, col, row, ro});
    if (v == '0' || v == '6' || v == '7') set(ro, col, above, row);
    if (v == '5' && p == '3') set(ro, col, '4', row);
  }
  for (int ro : implyr) {
    for (int co : cimply) {
      char v = im[ro][co];
      if (implies(v)) return problem(8, {row, col, row, ro, ro, co, co, col});
      if ((v == '0' || v == '6' || v == '7') && co != col) set(ro, co, above, col);
      if (v == '5' && p == '3') set(ro, co, '4', col);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Problem> literal_sweep(CodeTable& im, NumberTable& r1) {
  Sweep sweep{im, r1, static_cast<int>(im.size()) - 1, {}, {}};
  for (int row = 0; row <= sweep.last; ++row) {
    for (int col = 0; col <= sweep.last; ++col) {
      char code = im[row][col];
      std::optional<Problem> found;
      if (code == '1') found = sweep.implication(row, col);
      if (code == '3' || code == '5') found = sweep.non_implication(row, col);
      if (found) return found;
    }
  }
  return std::nullopt;
}
