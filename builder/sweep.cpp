#include "builder/sweep.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "common/printf.h"

std::string problem_report(const Problem& problem) {
  const std::vector<int>& f = problem.forms;
  if (problem.variant == 8 && f.size() == 8) {
    return strprintf("\n%s%4d%s%4d%s%4d%s%4d\n%s%4d%s%4d%s%4d%s%4d", "Problem:  ", f[0],
                     " does not imply ", f[1], " but ", f[2], " implies ", f[3], " and ", f[4],
                     " implies ", f[5], " and ", f[6], " implies ", f[7]);
  }
  if (f.size() < 6) return "";
  return strprintf("\n%s%4d%s%4d%s%4d%s%4d\n%s%4d%s%4d", "Problem:  ", f[0], " does not imply ",
                   f[1], " but ", f[2], " implies ", f[3], " and ", f[4], " implies ", f[5]);
}

// The sweep visits the entries, the list members and the third forms in the
// order the rules are stated in, but works on sets of forms held as bits:
// for each of the three groups of codes (implications "1"/"2", ZF
// non-implications "3"/"4", ZF^0 non-implications "5"/"6") one bit set per
// row and one per column of table 1, kept in step with it. For a pair `ro`,
// `co` the run over the third form `e` then becomes a few word operations.
// That works because, with "1" on the diagonal, no test of that run reads an
// entry the same run writes for another `e`; the entries are written in any
// order and the first contradiction is still the one with the lowest `e`.
//
// Most pairs find nothing to do: once the run for `ro`, `co` is done, every
// non-implication of row `ro` stands in row `co` too and every
// non-implication towards `co` stands towards `ro`, and codes "3" to "6"
// only ever turn into one another. So the run can find something only after
// row `ro` or column `co` gained or changed a non-implication. Each such
// change takes a new stamp from a clock; a pair remembers the clock when it
// last ran and runs again only when a newer stamp stands on its row or
// column.
namespace {

using Word = std::uint64_t;
constexpr int kWordBits = 64;

enum Group { kImplies, kZf, kZf0, kGroups };

int group_of(char code) {
  switch (code) {
    case '1':
    case '2':
      return kImplies;
    case '3':
    case '4':
      return kZf;
    case '5':
    case '6':
      return kZf0;
    default:
      return -1;
  }
}

Problem problem(int variant, std::vector<int> forms) { return Problem{variant, std::move(forms)}; }

class Sweep {
 public:
  Sweep(CodeTable& im, NumberTable& r1);
  std::optional<Problem> run();

 private:
  // Bit sets of `words_` words: the set of row `n` (forms k with (n, k) in
  // the group) and of column `k` (forms n with (n, k) in the group).
  Word* row_bits(int group, int n) { return &rows_[group][static_cast<size_t>(n) * words_]; }
  Word* col_bits(int group, int k) { return &cols_[group][static_cast<size_t>(k) * words_]; }
  uint32_t& seen(int ro, int co) { return seen_[static_cast<size_t>(ro) * n_ + co]; }

  void set(int n, int k, char code, int via);
  // Calls `write` for every form in `bits`, lowest first; `bits` may be
  // changed by the writes.
  template <typename Write>
  void for_each(const std::vector<Word>& bits, Write write);

  std::optional<Problem> implication(int row, int col);
  std::optional<Problem> pass_on(int ro, int co);
  std::optional<Problem> non_implication(int row, int col);

  CodeTable& im_;
  NumberTable& r1_;
  int n_;
  size_t words_;
  std::vector<Word> rows_[kGroups];
  std::vector<Word> cols_[kGroups];
  // Clock values: of the last change to the non-implications of each row
  // and of each column, and of the last run of each pair. An entry changes
  // its group at most twice, so the clock stays far from overflowing.
  uint32_t clock_ = 0;
  std::vector<uint32_t> row_stamp_;
  std::vector<uint32_t> col_stamp_;
  std::vector<uint32_t> seen_;
  // The two lists of the entry being processed, and scratch sets.
  std::vector<Word> implyr_;
  std::vector<Word> cimply_;
  std::vector<Word> writes_[4];
};

int lowest(Word w) { return std::countr_zero(w); }

Sweep::Sweep(CodeTable& im, NumberTable& r1)
    : im_(im),
      r1_(r1),
      n_(static_cast<int>(im.size())),
      words_((im.size() + kWordBits - 1) / kWordBits),
      row_stamp_(im.size(), 0),
      col_stamp_(im.size(), 0),
      seen_(im.size() * im.size(), 0),
      implyr_(words_),
      cimply_(words_) {
  for (int g = 0; g < kGroups; ++g) {
    rows_[g].assign(im.size() * words_, 0);
    cols_[g].assign(im.size() * words_, 0);
  }
  for (std::vector<Word>& w : writes_) w.assign(words_, 0);
  clock_ = 1;
  for (int n = 0; n < n_; ++n) {
    for (int k = 0; k < n_; ++k) {
      int g = group_of(im[n][k]);
      if (g < 0) continue;
      row_bits(g, n)[k / kWordBits] |= Word{1} << (k % kWordBits);
      col_bits(g, k)[n / kWordBits] |= Word{1} << (n % kWordBits);
      if (g != kImplies) row_stamp_[n] = col_stamp_[k] = clock_;
    }
  }
}

void Sweep::set(int n, int k, char code, int via) {
  int from = group_of(im_[n][k]);
  int to = group_of(code);
  im_[n][k] = code;
  r1_[n][k] = static_cast<int16_t>(via);
  if (from == to) return;
  Word n_bit = Word{1} << (n % kWordBits);
  Word k_bit = Word{1} << (k % kWordBits);
  if (from >= 0) {
    row_bits(from, n)[k / kWordBits] &= ~k_bit;
    col_bits(from, k)[n / kWordBits] &= ~n_bit;
  }
  row_bits(to, n)[k / kWordBits] |= k_bit;
  col_bits(to, k)[n / kWordBits] |= n_bit;
  if (to != kImplies) row_stamp_[n] = col_stamp_[k] = ++clock_;
}

template <typename Write>
void Sweep::for_each(const std::vector<Word>& bits, Write write) {
  for (size_t w = 0; w < words_; ++w) {
    for (Word left = bits[w]; left != 0; left &= left - 1) {
      write(static_cast<int>(w * kWordBits) + lowest(left));
    }
  }
}

// The first form of `a` & `b`, or -1.
int first_common(const Word* a, const Word* b, size_t words) {
  for (size_t w = 0; w < words; ++w) {
    if (Word both = a[w] & b[w]) return static_cast<int>(w * kWordBits) + lowest(both);
  }
  return -1;
}

// The first form of `a` & (`b` | `c`), or -1.
int first_common(const Word* a, const Word* b, const Word* c, size_t words) {
  for (size_t w = 0; w < words; ++w) {
    if (Word both = a[w] & (b[w] | c[w])) return static_cast<int>(w * kWordBits) + lowest(both);
  }
  return -1;
}

std::optional<Problem> Sweep::run() {
  for (int row = 0; row < n_; ++row) {
    for (int col = 0; col < n_; ++col) {
      char code = im_[row][col];
      std::optional<Problem> found;
      if (code == '1') found = implication(row, col);
      if (code == '3' || code == '5') found = non_implication(row, col);
      if (found) return found;
    }
  }
  return std::nullopt;
}

// Rule group A for an entry (`row`, `col`) holding "1".
std::optional<Problem> Sweep::implication(int row, int col) {
  std::copy_n(col_bits(kImplies, row), words_, implyr_.begin());
  std::copy_n(row_bits(kImplies, col), words_, cimply_.begin());

  // Every form that implies `row` implies `col`.
  if (int ro = first_common(implyr_.data(), col_bits(kZf, col), col_bits(kZf0, col), words_);
      ro >= 0) {
    return problem(1, {ro, col, ro, row, row, col});
  }
  std::vector<Word>& open = writes_[0];
  for (size_t w = 0; w < words_; ++w) {
    open[w] = implyr_[w] & ~(col_bits(kImplies, col)[w] | col_bits(kZf, col)[w] |
                             col_bits(kZf0, col)[w]);
  }
  for_each(open, [&](int ro) { set(ro, col, '2', row); });

  // ... and every form that `col` implies, with what follows for each pair.
  std::optional<Problem> found;
  for (size_t w = 0; w < words_ && !found; ++w) {
    for (Word left = implyr_[w]; left != 0 && !found; left &= left - 1) {
      int ro = static_cast<int>(w * kWordBits) + lowest(left);
      // Row `ro` changes only here while `ro`'s pairs run, so the first
      // entry that contradicts and the entries to set are known at once.
      int stop = first_common(cimply_.data(), row_bits(kZf, ro), row_bits(kZf0, ro), words_);
      for (size_t v = 0; v < words_; ++v) {
        open[v] = cimply_[v] & ~(row_bits(kImplies, ro)[v] | row_bits(kZf, ro)[v] |
                                 row_bits(kZf0, ro)[v]);
      }
      for_each(open, [&](int co) { set(ro, co, '2', col); });
      for (size_t v = 0; v < words_ && !found; ++v) {
        for (Word cleft = cimply_[v]; cleft != 0 && !found; cleft &= cleft - 1) {
          int co = static_cast<int>(v * kWordBits) + lowest(cleft);
          if (co == stop) {
            found = problem(2, {ro, co, ro, col, col, co});
          } else if (co != ro) {
            found = pass_on(ro, co);
          }
        }
      }
    }
  }
  return found;
}

// The run over every third form `e` for a pair in which `ro` implies `co`,
// `ro` not `co`: the non-implications of `ro` pass on to `co` (tests (i) and
// (ii)), those towards `co` pass back to `ro` (tests (iii) and (iv)).
std::optional<Problem> Sweep::pass_on(int ro, int co) {
  uint32_t& last_run = seen(ro, co);
  if (std::max(row_stamp_[ro], col_stamp_[co]) <= last_run) return std::nullopt;

  const Word* from_zf = row_bits(kZf, ro);
  const Word* from_zf0 = row_bits(kZf0, ro);
  const Word* to_zf = col_bits(kZf, co);
  const Word* to_zf0 = col_bits(kZf0, co);
  const Word* co_implies = row_bits(kImplies, co);
  const Word* co_zf = row_bits(kZf, co);
  const Word* co_zf0 = row_bits(kZf0, co);
  const Word* ro_implied = col_bits(kImplies, ro);
  const Word* ro_zf = col_bits(kZf, ro);
  const Word* ro_zf0 = col_bits(kZf0, ro);

  for (size_t w = 0; w < words_; ++w) {
    Word forward = (from_zf[w] | from_zf0[w]) & co_implies[w];
    Word back = (to_zf[w] | to_zf0[w]) & ro_implied[w];
    if ((forward | back) == 0) continue;
    int e = static_cast<int>(w * kWordBits) + lowest(forward | back);
    Word bit = Word{1} << (e % kWordBits);
    if (forward & bit) {
      return problem((from_zf[w] & bit) ? 3 : 4, {ro, e, ro, co, co, e});
    }
    return problem((to_zf[w] & bit) ? 5 : 6, {e, co, e, ro, ro, co});
  }

  for (size_t w = 0; w < words_; ++w) {
    writes_[0][w] = from_zf[w] & ~(co_implies[w] | co_zf[w]);
    writes_[1][w] = from_zf0[w] & ~(co_implies[w] | co_zf[w] | co_zf0[w]);
    writes_[2][w] = to_zf[w] & ~(ro_implied[w] | ro_zf[w]);
    writes_[3][w] = to_zf0[w] & ~(ro_implied[w] | ro_zf[w] | ro_zf0[w]);
  }
  for_each(writes_[0], [&](int e) { set(co, e, '4', ro); });
  for_each(writes_[1], [&](int e) { set(co, e, '6', ro); });
  for_each(writes_[2], [&](int e) { set(e, ro, '4', co); });
  for_each(writes_[3], [&](int e) { set(e, ro, '6', co); });
  last_run = clock_;
  return std::nullopt;
}

// Rule group B for an entry (`row`, `col`) holding "3" or "5".
std::optional<Problem> Sweep::non_implication(int row, int col) {
  char p = im_[row][col];
  int kind = p == '3' ? kZf : kZf0;
  char above = static_cast<char>(p + 1);
  std::copy_n(row_bits(kImplies, row), words_, implyr_.begin());
  std::copy_n(col_bits(kImplies, col), words_, cimply_.begin());

  // Every form that `row` implies does not imply `col`. A ZF^0 code leaves
  // a "5" as it is and writes a "6" again, for its table 2 entry.
  if (int ro = first_common(implyr_.data(), col_bits(kImplies, col), words_); ro >= 0) {
    return problem(7, {row, col, ro, col, row, ro});
  }
  std::vector<Word>& open = writes_[0];
  for (size_t w = 0; w < words_; ++w) {
    open[w] = implyr_[w] & ~(col_bits(kImplies, col)[w] | col_bits(kZf, col)[w]);
  }
  for_each(open, [&](int ro) {
    if (kind == kZf || im_[ro][col] != '5') set(ro, col, above, row);
  });

  // ... nor any form that implies `col`; the pairs of `col` itself stay as
  // step 2 left them.
  std::optional<Problem> contradiction;
  for_each(implyr_, [&](int ro) {
    if (contradiction) return;
    if (int co = first_common(row_bits(kImplies, ro), cimply_.data(), words_); co >= 0) {
      contradiction = problem(8, {row, col, row, ro, ro, co, co, col});
    }
  });
  if (contradiction) return contradiction;
  Word col_bit = Word{1} << (col % kWordBits);
  for_each(implyr_, [&](int ro) {
    for (size_t w = 0; w < words_; ++w) {
      open[w] = cimply_[w] & ~(row_bits(kImplies, ro)[w] | row_bits(kZf, ro)[w]);
    }
    open[col / kWordBits] &= ~col_bit;
    for_each(open, [&](int co) {
      if (kind == kZf || im_[ro][co] != '5') set(ro, co, above, col);
    });
  });
  return std::nullopt;
}

}  // namespace

std::optional<Problem> closure_sweep(CodeTable& im, NumberTable& r1) {
  Sweep sweep(im, r1);
  return sweep.run();
}
