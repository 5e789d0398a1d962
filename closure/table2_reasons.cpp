#include "closure/table2_reasons.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "closure/bit_rows.h"
#include "closure/cell_set.h"
#include "common/codes.h"

namespace {

using bit_rows::for_each_common;
using bit_rows::for_each_common_tested;
using bit_rows::for_each_form;
using bit_rows::for_each_in_word;
using bit_rows::kWordBits;
using bit_rows::Word;
using bit_rows::WordMask;

// One kind of non-implication (ZF, or ZF^0): the cells whose final code of
// that kind is in place, and those whose derived code is still to come.
// For ZF^0 only the cells whose final class is ZF^0 count; a "6" on its way
// to becoming "4" decides nothing.
struct Kind {
  explicit Kind(int forms) : known(forms), pending(forms) {}
  CellSet known;
  CellSet pending;
};

// A step of the non-implication rules on a "5", with the number of "2" writes made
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

// Forms, with the words that hold any.
struct Back {
  std::vector<Word> forms;
  WordMask mask;
};

class ReasonSweep {
 public:
  ReasonSweep(const FinalClosure& closure, const CodeTable& start, NumberTable& table2);
  void run(const CodeTable& start);

 private:
  size_t at(int form) const { return static_cast<size_t>(form) * words_; }
  Word* targets(int source) { return &targets_[at(source)]; }

  void imply(int x, int y, int via);
  void not_implied(Kind& kind, int x, int y, int via);

  void implication(int row, int col);
  void imply_through_both(int col);
  void pass_on(int ro);
  void pass_back(int ro);
  void find_back_columns();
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
  // The cells whose final code is "6"; the last pass takes them out as it
  // gives them their reason.
  CellSet zf0_derived_;
  // Per source row s, a superset of the rows t that a pair (s, t) would
  // pass something on to: some known cell (s, e) whose (t, e) of the same
  // kind is pending. Bits are added as cells become known and cleared as
  // the pairs are run; with the words of each set that hold any.
  std::vector<Word> targets_;
  std::vector<WordMask> target_words_;
  // The lists of the entry being processed, and for the passing back of
  // its pairs, per kind, the forms e that do not imply some member of the
  // column side (made when first needed).
  std::vector<Word> row_side_;
  std::vector<Word> column_side_;
  WordMask row_side_mask_ = 0;
  WordMask column_side_mask_ = 0;
  Back back_zf_;
  Back back_zf0_;
  std::vector<Word> back_columns_;
  std::vector<Word> back_rows_columns_;
  std::vector<Cell> cells_;
  std::vector<Cell> implied_log_;
  std::vector<Zf0Step> zf0_steps_;
};

ReasonSweep::ReasonSweep(const FinalClosure& closure, const CodeTable& start, NumberTable& table2)
    : closure_(closure),
      r1_(table2),
      n_(closure.forms()),
      words_(closure.words()),
      implied_(n_),
      pending_implied_(n_),
      zf_(n_),
      zf0_(n_),
      zf0_derived_(n_),
      targets_(static_cast<size_t>(n_) * words_, 0),
      target_words_(static_cast<size_t>(n_), 0),
      row_side_(words_),
      column_side_(words_),
      back_zf_{std::vector<Word>(words_, 0), 0},
      back_zf0_{std::vector<Word>(words_, 0), 0},
      back_columns_(words_, 0),
      back_rows_columns_(words_, 0) {
  // Each set a row at a time from the final sets and the starting codes.
  size_t cells = static_cast<size_t>(n_) * words_;
  enum { kImplied, kPendingImplied, kZfKnown, kZfPending, kZf0Known, kZf0Pending, kSets };
  std::vector<std::vector<Word>> sets(kSets, std::vector<Word>(cells, 0));
  for (int x = 0; x < n_; ++x) {
    const std::vector<char>& codes = start[static_cast<size_t>(x)];
    size_t row = static_cast<size_t>(x) * words_;
    for (size_t w = 0; w < words_; ++w) {
      size_t first = w * kWordBits;
      size_t size = std::min(codes.size(), first + kWordBits) - first;
      Word ones = bit_rows::equal_bits(&codes[first], size, code::kImplies);
      Word threes = bit_rows::equal_bits(&codes[first], size, code::kNotZf);
      Word fives = bit_rows::equal_bits(&codes[first], size, code::kNotZf0);
      Word implied = closure.implied_row(x)[w];
      Word zf = closure.not_zf_row(x)[w] & ~implied;
      Word zf0 = closure.not_zf0_row(x)[w] & ~implied & ~zf;
      sets[kImplied][row + w] = ones;
      sets[kPendingImplied][row + w] = implied & ~ones;
      sets[kZfKnown][row + w] = threes;
      sets[kZfPending][row + w] = zf & ~threes;
      sets[kZf0Known][row + w] = zf0 & fives;
      sets[kZf0Pending][row + w] = zf0 & ~fives;
    }
  }
  zf0_derived_.assign(sets[kZf0Pending]);
  implied_.assign(std::move(sets[kImplied]));
  pending_implied_.assign(std::move(sets[kPendingImplied]));
  zf_.known.assign(std::move(sets[kZfKnown]));
  zf_.pending.assign(std::move(sets[kZfPending]));
  zf0_.known.assign(std::move(sets[kZf0Known]));
  zf0_.pending.assign(std::move(sets[kZf0Pending]));
  for (Kind* kind : {&zf_, &zf0_}) {
    for (int s = 0; s < n_; ++s) {
      for_each_form(kind->known.row(s), words_,
                    [&](int e) { bit_rows::or_into(targets(s), kind->pending.col(e), words_); });
      const Word* implied = closure.implied_row(s);
      for (size_t w = 0; w < words_; ++w) targets(s)[w] &= implied[w];
    }
  }
  for (int s = 0; s < n_; ++s)
    target_words_[static_cast<size_t>(s)] = bit_rows::mask_of(targets(s), words_);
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
  // Row x now passes (x, y) on to every row still pending at column y that
  // it comes to imply.
  Word* t = targets(x);
  const Word* pending = kind.pending.col(y);
  const Word* implied = closure_.implied_row(x);
  WordMask& words = target_words_[static_cast<size_t>(x)];
  for (size_t w = 0; w < words_; ++w) {
    Word more = pending[w] & implied[w];
    t[w] |= more;
    words |= WordMask{more != 0} << w;
  }
}

// The sweep's order: every entry of the starting table, row by row; a "1"
// takes the implication rules, a "3" the non-implication rules, and so does
// a "5" whose final code is "5" (one that ends as "4" writes only on cells
// that end as ZF ones).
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

// The implication rules (implication through the first form, through
// both forms, and the non-implications passed on and back). Without
// contradictions no test meets an implication, each test of a pair (ro, co)
// writes only cells pending for it, and the tests of one member ro read
// nothing that another of its pairs writes: its pairs
// pass row ro's known cells on to the rows co (pass_on) and the known cells
// of the columns co back to column ro (pass_back). The implications through
// both forms are read by none of those and all take col as the
// intermediate form, so they are written apart, in any order.
void ReasonSweep::implication(int row, int col) {
  std::copy_n(implied_.col(row), words_, row_side_.begin());
  std::copy_n(implied_.row(col), words_, column_side_.begin());
  row_side_mask_ = implied_.col_mask(row);
  column_side_mask_ = implied_.row_mask(col);
  for_each_common(row_side_.data(), pending_implied_.col(col),
                  row_side_mask_ & pending_implied_.col_mask(col),
                  [&](int ro) { imply(ro, col, row); });
  imply_through_both(col);
  find_back_columns();
  for_each_form(row_side_.data(), words_, [&](int ro) {
    if ((target_words_[static_cast<size_t>(ro)] & column_side_mask_) != 0 &&
        bit_rows::any_common(column_side_.data(), targets(ro), words_)) {
      pass_on(ro);
    }
    if (bit_rows::has(back_columns_.data(), ro)) pass_back(ro);
  });
}

// The pending cells between the members and the forms co that col implies,
// visited by rows or by columns, whichever fewer of them hold pending
// cells. Most lines looked at hold none in the other side's forms, which
// one straight run over their words tells.
void ReasonSweep::imply_through_both(int col) {
  const Word* rows_with = pending_implied_.rows_with();
  const Word* cols_with = pending_implied_.cols_with();
  size_t rows = 0;
  size_t cols = 0;
  for (size_t w = 0; w < words_; ++w) {
    rows += static_cast<size_t>(bit_rows::count(row_side_[w] & rows_with[w]));
    cols += static_cast<size_t>(bit_rows::count(column_side_[w] & cols_with[w]));
  }
  if (rows <= cols) {
    for_each_common(row_side_.data(), rows_with, row_side_mask_, [&](int ro) {
      for_each_common_tested(column_side_.data(), pending_implied_.row(ro),
                             pending_implied_.row_mask(ro) & column_side_mask_, words_,
                             [&](int co) { imply(ro, co, col); });
    });
  } else {
    for_each_common(column_side_.data(), cols_with, column_side_mask_, [&](int co) {
      for_each_common_tested(row_side_.data(), pending_implied_.col(co),
                             pending_implied_.col_mask(co) & row_side_mask_, words_,
                             [&](int ro) { imply(ro, co, col); });
    });
  }
}

// The non-implications passed on to an implied form, for every pair of
// `ro`: row co gains the known cells of row ro that are pending in it, with
// ro as the intermediate form.
void ReasonSweep::pass_on(int ro) {
  Word* t = targets(ro);
  WordMask& words = target_words_[static_cast<size_t>(ro)];
  for (WordMask common = words & column_side_mask_; common != 0; common &= common - 1) {
    int w = std::countr_zero(common);
    Word run = column_side_[static_cast<size_t>(w)] & t[w];
    t[w] &= ~run;
    if (t[w] == 0) words &= ~(WordMask{1} << w);
    for_each_in_word(run, w * kWordBits, [&](int co) {
      if (co == ro) return;
      for (Kind* kind : {&zf_, &zf0_}) {
        for_each_common_tested(kind->known.row(ro), kind->pending.row(co),
                               kind->known.row_mask(ro) & kind->pending.row_mask(co), words_,
                               [&](int e) { not_implied(*kind, co, e, ro); });
      }
    });
  }
}

// The non-implications passed back to an implying form, for every pair of
// `ro`: a pending cell (e, ro) takes the first member co, in order, whose
// (e, co) is known. Nothing the pairs of ro write changes which forms e do
// not imply a member of the column side.
void ReasonSweep::pass_back(int ro) {
  for (auto [kind, back] : {std::pair{&zf_, &back_zf_}, std::pair{&zf0_, &back_zf0_}}) {
    const CellSet& known = kind->known;
    for_each_common_tested(kind->pending.col(ro), back->forms.data(),
                           kind->pending.col_mask(ro) & back->mask, words_,
                           [&, kind = kind](int e) {
                             WordMask words = known.row_mask(e) & column_side_mask_;
                             const Word* from = known.row(e);
                             for (; words != 0; words &= words - 1) {
                               int w = std::countr_zero(words);
                               if (Word first = from[w] & column_side_[static_cast<size_t>(w)]) {
                                 not_implied(*kind, e, ro, w * kWordBits + std::countr_zero(first));
                                 return;
                               }
                             }
                           });
  }
}

// The members ro of the row side whose pending cells may be passed back
// to: the forms that do not imply some member of the column side, gathered
// per kind, and the columns pending in their rows, when there are fewer
// such forms than members with pending columns.
void ReasonSweep::find_back_columns() {
  size_t members = 0;
  for (size_t w = 0; w < words_; ++w) {
    back_columns_[w] = row_side_[w] & (zf_.pending.cols_with()[w] | zf0_.pending.cols_with()[w]);
    members += static_cast<size_t>(bit_rows::count(back_columns_[w]));
  }
  if (members == 0) return;
  for (Back* back : {&back_zf_, &back_zf0_}) std::fill(back->forms.begin(), back->forms.end(), 0);
  for_each_form(column_side_.data(), words_, [&](int co) {
    bit_rows::or_into(back_zf_.forms.data(), zf_.known.col(co), words_);
    bit_rows::or_into(back_zf0_.forms.data(), zf0_.known.col(co), words_);
  });
  size_t forms = 0;
  for (Back* back : {&back_zf_, &back_zf0_}) {
    back->mask = bit_rows::mask_of(back->forms.data(), words_);
    for (size_t w = 0; w < words_; ++w)
      forms += static_cast<size_t>(bit_rows::count(back->forms[w]));
  }
  if (forms >= members) return;
  std::vector<Word>& columns = back_rows_columns_;
  std::fill(columns.begin(), columns.end(), 0);
  for (auto [kind, back] : {std::pair{&zf_, &back_zf_}, std::pair{&zf0_, &back_zf0_}}) {
    for_each_form(back->forms.data(), words_, [&, kind = kind](int e) {
      bit_rows::or_into(columns.data(), kind->pending.row(e), words_);
    });
  }
  for (size_t w = 0; w < words_; ++w) back_columns_[w] &= columns[w];
}

// The non-implication rules (from an implied form, and between implied and
// implying forms): the pending cells of the entry's kind between the forms
// `row` implies and those that imply `col`; column `col` has `row` as its
// intermediate form, the others `col`. The writes read nothing the others
// write, so the cells are visited from the shorter side.
void ReasonSweep::non_implication(Kind& kind, int row, int col) {
  const Word* implied = implied_.row(row);
  const Word* implying = implied_.col(col);
  size_t by_rows = 0;
  size_t by_cols = 0;
  for (size_t w = 0; w < words_; ++w) {
    by_rows += static_cast<size_t>(bit_rows::count(implied[w] & kind.pending.rows_with()[w]));
    by_cols += static_cast<size_t>(bit_rows::count(implying[w] & kind.pending.cols_with()[w]));
  }
  cells_.clear();
  if (by_rows <= by_cols) {
    WordMask columns = implied_.col_mask(col);
    for_each_common(implied, kind.pending.rows_with(), implied_.row_mask(row), [&](int ro) {
      for_each_common(kind.pending.row(ro), implying, kind.pending.row_mask(ro) & columns,
                      [&](int co) {
                        cells_.push_back({ro, co});
                      });
    });
  } else {
    WordMask rows = implied_.row_mask(row);
    for_each_common(implying, kind.pending.cols_with(), implied_.col_mask(col), [&](int co) {
      for_each_common(kind.pending.col(co), implied, kind.pending.col_mask(co) & rows, [&](int ro) {
        cells_.push_back({ro, co});
      });
    });
  }
  for (Cell c : cells_) not_implied(kind, c.x, c.y, c.y == col ? row : col);
}

// A "6" keeps the intermediate form of the last step on a "5" that covers
// it, if any: the steps are passed over last first, the implications of
// each one's moment restored by taking back the later "2" writes, and each
// "6" cell takes the first of them that covers it.
void ReasonSweep::last_zf0_reasons() {
  CellSet& unsettled = zf0_derived_;
  std::vector<Cell> cells;
  for (size_t i = zf0_steps_.size(); i-- > 0;) {
    const Zf0Step& step = zf0_steps_[i];
    while (implied_log_.size() > step.implied_before) {
      implied_.remove(implied_log_.back().x, implied_log_.back().y);
      implied_log_.pop_back();
    }
    const Word* implied = implied_.row(step.row);
    const Word* implying = implied_.col(step.col);
    WordMask columns = implied_.col_mask(step.col);
    cells.clear();
    for_each_common(implied, unsettled.rows_with(), implied_.row_mask(step.row), [&](int ro) {
      for_each_common(unsettled.row(ro), implying, unsettled.row_mask(ro) & columns, [&](int co) {
        cells.push_back({ro, co});
      });
    });
    for (Cell c : cells) {
      unsettled.remove(c.x, c.y);
      r1_[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] =
          static_cast<int16_t>(c.y == step.col ? step.row : step.col);
    }
  }
}

}  // namespace

bool fills_from_closure(const CodeTable& table1) {
  size_t n = table1.size();
  if (n < 2 || bit_rows::words_for(n) > bit_rows::kMostMaskedWords) return false;
  for (size_t x = 0; x < n; ++x) {
    const std::vector<char>& row = table1[x];
    if (row.size() != n || row[0] != code::kImplies || row[x] != code::kImplies ||
        table1[1][x] != code::kImplies) {
      return false;
    }
    // Without an early exit, so that the compiler compares many cells at once.
    bool known_codes = true;
    for (char c : row) known_codes &= c == code::kUnknown || is_referenced(c);
    if (!known_codes) return false;
  }
  return true;
}

void fill_consistent_tables(const FinalClosure& closure, CodeTable& table1, NumberTable& table2) {
  ReasonSweep sweep(closure, table1, table2);
  sweep.run(table1);
  for (int x = 0; x < closure.forms(); ++x)
    closure.final_codes(x, table1[static_cast<size_t>(x)].data());
}
