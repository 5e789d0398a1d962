#include "builder/table2_reasons.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "builder/bit_rows.h"
#include "common/codes.h"

namespace {

using bit_rows::for_each_form;
using bit_rows::for_each_in_word;
using bit_rows::kWordBits;
using bit_rows::Word;

// A set of cells held twice, as one bit row per row and one per column,
// with the rows and the columns that hold any cell.
class CellSet {
 public:
  explicit CellSet(int forms)
      : words_(bit_rows::words_for(static_cast<size_t>(forms))),
        rows_(static_cast<size_t>(forms) * words_, 0),
        cols_(static_cast<size_t>(forms) * words_, 0),
        row_count_(static_cast<size_t>(forms), 0),
        col_count_(static_cast<size_t>(forms), 0),
        rows_with_(words_, 0),
        cols_with_(words_, 0) {}

  const Word* row(int x) const { return &rows_[at(x)]; }
  const Word* col(int y) const { return &cols_[at(y)]; }
  const Word* rows_with() const { return rows_with_.data(); }
  const Word* cols_with() const { return cols_with_.data(); }
  bool has(int x, int y) const { return bit_rows::has(row(x), y); }
  bool row_empty(int x) const { return row_count_[static_cast<size_t>(x)] == 0; }
  bool col_empty(int y) const { return col_count_[static_cast<size_t>(y)] == 0; }

  void add(int x, int y) {
    bit_rows::add(&rows_[at(x)], y);
    bit_rows::add(&cols_[at(y)], x);
    if (row_count_[static_cast<size_t>(x)]++ == 0) bit_rows::add(rows_with_.data(), x);
    if (col_count_[static_cast<size_t>(y)]++ == 0) bit_rows::add(cols_with_.data(), y);
  }
  void remove(int x, int y) {
    bit_rows::remove(&rows_[at(x)], y);
    bit_rows::remove(&cols_[at(y)], x);
    if (--row_count_[static_cast<size_t>(x)] == 0) bit_rows::remove(rows_with_.data(), x);
    if (--col_count_[static_cast<size_t>(y)] == 0) bit_rows::remove(cols_with_.data(), y);
  }

 private:
  size_t at(int form) const { return static_cast<size_t>(form) * words_; }

  size_t words_;
  std::vector<Word> rows_;
  std::vector<Word> cols_;
  std::vector<int> row_count_;
  std::vector<int> col_count_;
  std::vector<Word> rows_with_;
  std::vector<Word> cols_with_;
};

// One kind of non-implication (ZF, or ZF^0): the cells whose final code of
// that kind is in place, and those whose derived code is still to come.
// For ZF^0 only the cells whose final class is ZF^0 count; a "6" on its way
// to becoming "4" decides nothing.
struct Kind {
  explicit Kind(int forms) : known(forms), pending(forms) {}
  CellSet known;
  CellSet pending;
};

// A step of rule group B on a "5", with the number of "2" writes made
// before it.
struct Zf0Step {
  int row;
  int col;
  size_t implied_before;
};

struct Cell {
  int x;
  int y;
};

class ReasonSweep {
 public:
  ReasonSweep(const FinalClosure& closure, const CodeTable& start, NumberTable& r1);
  void run(const CodeTable& start);

 private:
  size_t at(int form) const { return static_cast<size_t>(form) * words_; }
  Word* targets(int source) { return &targets_[at(source)]; }

  void imply(int x, int y, int via);
  void not_implied(Kind& kind, int x, int y, int via);

  void implication(int row, int col);
  void pass_on(int ro);
  void pass_back(int ro);
  void non_implication(Kind& kind, int row, int col);
  void last_zf0_reasons();

  const FinalClosure& closure_;
  NumberTable& r1_;
  int n_;
  size_t words_;
  CellSet implied_;
  CellSet pending_implied_;
  Kind zf_;
  Kind zf0_;
  // Per source row s, a superset of the rows t that a pair (s, t) would
  // pass something on to: some known cell (s, e) whose (t, e) of the same
  // kind is pending. Bits are added as cells become known and cleared as
  // the pairs are run. `targeted_` holds the rows whose set may be nonempty.
  std::vector<Word> targets_;
  std::vector<Word> targeted_;
  // The lists of the entry being processed, and for the passing back of
  // its pairs, per kind, the forms e that do not imply some member of
  // cimply (made when first needed).
  std::vector<Word> implyr_;
  std::vector<Word> cimply_;
  std::vector<Word> back_zf_;
  std::vector<Word> back_zf0_;
  bool back_made_ = false;
  std::vector<Cell> implied_log_;
  std::vector<Zf0Step> zf0_steps_;
};

ReasonSweep::ReasonSweep(const FinalClosure& closure, const CodeTable& start, NumberTable& r1)
    : closure_(closure),
      r1_(r1),
      n_(closure.forms()),
      words_(closure.words()),
      implied_(n_),
      pending_implied_(n_),
      zf_(n_),
      zf0_(n_),
      targets_(static_cast<size_t>(n_) * words_, 0),
      targeted_(words_, 0),
      implyr_(words_),
      cimply_(words_),
      back_zf_(words_),
      back_zf0_(words_) {
  for (int x = 0; x < n_; ++x) {
    for (int y = 0; y < n_; ++y) {
      char s = start[static_cast<size_t>(x)][static_cast<size_t>(y)];
      switch (closure.final_code(x, y)) {
        case code::kImplies:
          implied_.add(x, y);
          break;
        case code::kDerivedImplies:
          pending_implied_.add(x, y);
          break;
        case code::kNotZf:
          zf_.known.add(x, y);
          break;
        case code::kDerivedNotZf:
          zf_.pending.add(x, y);
          break;
        case code::kNotZf0:
          if (s == code::kNotZf0) zf0_.known.add(x, y);
          break;
        case code::kDerivedNotZf0:
          zf0_.pending.add(x, y);
          break;
        default:
          break;
      }
    }
  }
  for (Kind* kind : {&zf_, &zf0_}) {
    for (int s = 0; s < n_; ++s) {
      for_each_form(kind->known.row(s), words_, [&](int e) {
        bit_rows::or_into(targets(s), kind->pending.col(e), words_);
      });
    }
  }
  for (int s = 0; s < n_; ++s) {
    const Word* t = targets(s);
    if (std::any_of(t, t + words_, [](Word w) { return w != 0; })) bit_rows::add(targeted_.data(), s);
  }
}

void ReasonSweep::imply(int x, int y, int via) {
  pending_implied_.remove(x, y);
  implied_.add(x, y);
  r1_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<int16_t>(via);
  implied_log_.push_back({x, y});
}

void ReasonSweep::not_implied(Kind& kind, int x, int y, int via) {
  kind.pending.remove(x, y);
  kind.known.add(x, y);
  r1_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<int16_t>(via);
  // Row x now passes (x, y) on to every row still pending at column y.
  Word* t = targets(x);
  const Word* pending = kind.pending.col(y);
  Word any = 0;
  for (size_t w = 0; w < words_; ++w) {
    t[w] |= pending[w];
    any |= pending[w];
  }
  if (any) bit_rows::add(targeted_.data(), x);
}

// The sweep's order: every entry of the starting table, row by row; a "1"
// takes rule group A, a "3" rule group B, and so does a "5" whose final code
// is "5" (one that ends as "4" writes only on cells that end as ZF ones).
void ReasonSweep::run(const CodeTable& start) {
  for (int row = 0; row < n_; ++row) {
    for (int col = 0; col < n_; ++col) {
      char s = start[static_cast<size_t>(row)][static_cast<size_t>(col)];
      if (s == code::kImplies) implication(row, col);
      if (s == code::kNotZf) non_implication(zf_, row, col);
      if (s == code::kNotZf0 && zf0_.known.has(row, col)) {
        zf0_steps_.push_back({row, col, implied_log_.size()});
        non_implication(zf0_, row, col);
      }
    }
  }
  last_zf0_reasons();
}

// Rule group A. Without contradictions no test meets an implication, each
// test of a pair (ro, co) writes only cells pending for it, and the tests of
// one member ro read nothing that another of its pairs writes: its pairs
// pass row ro's known cells on to the rows co (pass_on) and the known cells
// of the columns co back to column ro (pass_back).
void ReasonSweep::implication(int row, int col) {
  std::copy_n(implied_.col(row), words_, implyr_.begin());
  std::copy_n(implied_.row(col), words_, cimply_.begin());
  back_made_ = false;
  for (size_t w = 0; w < words_; ++w) {
    for_each_in_word(implyr_[w] & pending_implied_.col(col)[w], static_cast<int>(w) * kWordBits,
                     [&](int ro) { imply(ro, col, row); });
  }
  for_each_form(implyr_.data(), words_, [&](int ro) {
    if (!pending_implied_.row_empty(ro)) {
      const Word* pending = pending_implied_.row(ro);
      for (size_t w = 0; w < words_; ++w) {
        for_each_in_word(cimply_[w] & pending[w], static_cast<int>(w) * kWordBits,
                         [&](int co) { imply(ro, co, col); });
      }
    }
    if (bit_rows::has(targeted_.data(), ro)) pass_on(ro);
    if (!zf_.pending.col_empty(ro) || !zf0_.pending.col_empty(ro)) pass_back(ro);
  });
}

// Tests (i) and (ii) for every pair of `ro`: row co gains the known cells
// of row ro that are pending in it, with ro as the intermediate form.
void ReasonSweep::pass_on(int ro) {
  Word* t = targets(ro);
  Word left = 0;
  for (size_t w = 0; w < words_; ++w) {
    Word run = cimply_[w] & t[w];
    t[w] &= ~run;
    left |= t[w];
    for_each_in_word(run, static_cast<int>(w) * kWordBits, [&](int co) {
      if (co == ro) return;
      for (Kind* kind : {&zf_, &zf0_}) {
        const Word* from = kind->known.row(ro);
        const Word* onto = kind->pending.row(co);
        for (size_t v = 0; v < words_; ++v) {
          for_each_in_word(from[v] & onto[v], static_cast<int>(v) * kWordBits,
                           [&](int e) { not_implied(*kind, co, e, ro); });
        }
      }
    });
  }
  if (left == 0) bit_rows::remove(targeted_.data(), ro);
}

// Tests (iii) and (iv) for every pair of `ro`: a pending cell (e, ro) takes
// the first member co, in order, whose (e, co) is known. Nothing the pairs
// of ro write changes which forms e do not imply a member of cimply.
void ReasonSweep::pass_back(int ro) {
  if (!back_made_) {
    std::fill(back_zf_.begin(), back_zf_.end(), 0);
    std::fill(back_zf0_.begin(), back_zf0_.end(), 0);
    for_each_form(cimply_.data(), words_, [&](int co) {
      bit_rows::or_into(back_zf_.data(), zf_.known.col(co), words_);
      bit_rows::or_into(back_zf0_.data(), zf0_.known.col(co), words_);
    });
    back_made_ = true;
  }
  for (auto [kind, back] : {std::pair{&zf_, &back_zf_}, std::pair{&zf0_, &back_zf0_}}) {
    const Word* pending = kind->pending.col(ro);
    for (size_t w = 0; w < words_; ++w) {
      for_each_in_word(pending[w] & (*back)[w], static_cast<int>(w) * kWordBits, [&](int e) {
        const Word* known = kind->known.row(e);
        for (size_t v = 0; v < words_; ++v) {
          if (Word first = known[v] & cimply_[v]) {
            not_implied(*kind, e, ro, static_cast<int>(v) * kWordBits + std::countr_zero(first));
            return;
          }
        }
      });
    }
  }
}

// Rule group B: the pending cells of the entry's kind between the forms
// `row` implies and those that imply `col`; column `col` has `row` as its
// intermediate form, the others `col`. The writes read nothing the others
// write, so the cells are visited from the shorter side.
void ReasonSweep::non_implication(Kind& kind, int row, int col) {
  const Word* implied = implied_.row(row);
  const Word* implying = implied_.col(col);
  size_t by_rows = 0;
  size_t by_cols = 0;
  for (size_t w = 0; w < words_; ++w) {
    by_rows += static_cast<size_t>(std::popcount(implied[w] & kind.pending.rows_with()[w]));
    by_cols += static_cast<size_t>(std::popcount(implying[w] & kind.pending.cols_with()[w]));
  }
  std::vector<Cell> cells;
  if (by_rows <= by_cols) {
    for (size_t w = 0; w < words_; ++w) {
      for_each_in_word(implied[w] & kind.pending.rows_with()[w], static_cast<int>(w) * kWordBits,
                       [&](int ro) {
                         const Word* pending = kind.pending.row(ro);
                         for (size_t v = 0; v < words_; ++v) {
                           for_each_in_word(pending[v] & implying[v], static_cast<int>(v) * kWordBits,
                                            [&](int co) { cells.push_back({ro, co}); });
                         }
                       });
    }
  } else {
    for (size_t w = 0; w < words_; ++w) {
      for_each_in_word(implying[w] & kind.pending.cols_with()[w], static_cast<int>(w) * kWordBits,
                       [&](int co) {
                         const Word* pending = kind.pending.col(co);
                         for (size_t v = 0; v < words_; ++v) {
                           for_each_in_word(pending[v] & implied[v], static_cast<int>(v) * kWordBits,
                                            [&](int ro) { cells.push_back({ro, co}); });
                         }
                       });
    }
  }
  for (Cell c : cells) not_implied(kind, c.x, c.y, c.y == col ? row : col);
}

// A "6" keeps the intermediate form of the last step on a "5" that covers
// it, if any: the steps are passed over last first, the implications of
// each one's moment restored by taking back the later "2" writes, and each
// "6" cell takes the first of them that covers it.
void ReasonSweep::last_zf0_reasons() {
  CellSet unsettled(n_);
  for (int x = 0; x < n_; ++x) {
    for (int y = 0; y < n_; ++y) {
      if (closure_.final_code(x, y) == code::kDerivedNotZf0) unsettled.add(x, y);
    }
  }
  std::vector<Cell> cells;
  for (size_t i = zf0_steps_.size(); i-- > 0;) {
    const Zf0Step& step = zf0_steps_[i];
    while (implied_log_.size() > step.implied_before) {
      implied_.remove(implied_log_.back().x, implied_log_.back().y);
      implied_log_.pop_back();
    }
    const Word* implied = implied_.row(step.row);
    const Word* implying = implied_.col(step.col);
    cells.clear();
    for (size_t w = 0; w < words_; ++w) {
      for_each_in_word(implied[w] & unsettled.rows_with()[w], static_cast<int>(w) * kWordBits,
                       [&](int ro) {
                         const Word* open = unsettled.row(ro);
                         for (size_t v = 0; v < words_; ++v) {
                           for_each_in_word(open[v] & implying[v], static_cast<int>(v) * kWordBits,
                                            [&](int co) { cells.push_back({ro, co}); });
                         }
                       });
    }
    for (Cell c : cells) {
      unsettled.remove(c.x, c.y);
      r1_[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] =
          static_cast<int16_t>(c.y == step.col ? step.row : step.col);
    }
  }
}

}  // namespace

bool fills_from_closure(const CodeTable& im) {
  size_t n = im.size();
  if (n < 2) return false;
  for (size_t x = 0; x < n; ++x) {
    const std::vector<char>& row = im[x];
    if (row.size() != n || row[0] != code::kImplies || row[x] != code::kImplies ||
        im[1][x] != code::kImplies) {
      return false;
    }
    for (char c : row) {
      if (c != code::kUnknown && !is_referenced(c)) return false;
    }
  }
  return true;
}

void fill_consistent_tables(const FinalClosure& closure, CodeTable& im, NumberTable& r1) {
  ReasonSweep sweep(closure, im, r1);
  sweep.run(im);
  for (int x = 0; x < closure.forms(); ++x) {
    std::vector<char>& row = im[static_cast<size_t>(x)];
    for (int y = 0; y < closure.forms(); ++y) row[static_cast<size_t>(y)] = closure.final_code(x, y);
  }
}
