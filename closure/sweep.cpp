#include "closure/sweep.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "closure/bit_rows.h"
#include "closure/final_closure.h"
#include "closure/table2_reasons.h"
#include "common/codes.h"
#include "common/printf.h"

std::string problem_report(const Problem& problem) {
  const std::vector<int>& f = problem.forms;
  if (problem.rule == Rule::non_implication_between_implied_and_implying_forms && f.size() == 8) {
    return strprintf("\n%s%4d%s%4d%s%4d%s%4d\n%s%4d%s%4d%s%4d%s%4d", "Problem:  ", f[0],
                     " does not imply ", f[1], " but ", f[2], " implies ", f[3], " and ", f[4],
                     " implies ", f[5], " and ", f[6], " implies ", f[7]);
  }
  if (f.size() < 6) return "";
  return strprintf("\n%s%4d%s%4d%s%4d%s%4d\n%s%4d%s%4d", "Problem:  ", f[0], " does not imply ",
                   f[1], " but ", f[2], " implies ", f[3], " and ", f[4], " implies ", f[5]);
}

// The sweep visits the entries, the forms m and m' of the rules (`ro` and
// `co` here) and the third forms in the order of the Rule list in sweep.h,
// as literal_sweep does, but works on sets of forms held as bits:
// for each of the three groups of codes (implications "1"/"2", ZF
// non-implications "3"/"4", ZF^0 non-implications "5"/"6") one bit set per
// row and one per column of table 1, kept in step with it. For a pair `ro`,
// `co` the four passes over the third forms `e` then become a few word
// operations. That works because, with "1" on the diagonal, no pass reads an
// entry the same run writes for another `e`; the entries are written in any
// order and the first contradiction is still the one with the lowest `e`.
//
// Most pairs find nothing to do: once the run for `ro`, `co` is done, every
// non-implication of row `ro` stands in row `co` too and every
// non-implication towards `co` stands towards `ro`, and codes "3" to "6"
// only ever turn into one another. So the run can find something only in
// the words of row `ro` or of column `co` that gained or changed a
// non-implication since. Each such change takes a new stamp from a clock,
// kept per row, per column and per word of each; a pair remembers the clock
// of its last run, and runs again, over the changed words only, when a
// newer stamp stands on its row or column. On top of that, for each `ro`
// and each word of columns, the members found up to date together, and
// when: while no column of the word and not row `ro` has changed since,
// those pairs are passed over in one step.
namespace {

using bit_rows::bit_of;
using bit_rows::kWordBits;
using bit_rows::Word;

enum Group { kImplies, kZf, kZf0, kGroups };

int group_of(char code) {
  if (is_implication(code)) return kImplies;
  if (is_zf_non_implication(code)) return kZf;
  if (is_zf0_non_implication(code)) return kZf0;
  return -1;
}

// One word of a row or of a column of table 1: its forms in each group.
// The groups of a word lie together, as the passes read them together.
struct Cell {
  Word in[kGroups] = {};
  Word not_implied() const { return in[kZf] | in[kZf0]; }
  Word coded() const { return in[kImplies] | in[kZf] | in[kZf0]; }
};

// Forms `co` of one word of columns whose pairs with one `ro` were all up to
// date at clock `at`.
struct UpToDate {
  Word forms = 0;
  uint32_t at = 0;
};

Problem problem(Rule rule, std::vector<int> forms) { return Problem{rule, std::move(forms)}; }

int lowest(Word w) { return std::countr_zero(w); }

// Calls `visit` for every form of a whole row of words, lowest first.
template <typename Visit>
void for_each_form(const std::vector<Word>& row, Visit visit) {
  bit_rows::for_each_form(row.data(), row.size(), visit);
}

class Sweep {
 public:
  Sweep(CodeTable& table1, NumberTable& table2);
  std::optional<Problem> run();

 private:
  size_t at(int form) const { return static_cast<size_t>(form) * words_; }
  // The words of row `n` (forms k with (n, k) in each group) and of column
  // `k` (forms n with (n, k) in each group).
  Cell* row(int n) { return &rows_[at(n)]; }
  Cell* col(int k) { return &cols_[at(k)]; }
  uint32_t& seen(int ro, int co) { return seen_[static_cast<size_t>(ro) * n_ + co]; }
  bool up_to_date(int ro, int co) {
    return std::max(row_stamp_[ro], col_stamp_[co]) <= seen(ro, co);
  }

  void set(int n, int k, char code, int via);

  std::optional<Problem> implication(int row, int col);
  std::optional<Problem> pairs_of(int ro, int col);
  std::optional<Problem> pass_on(int ro, int co);
  std::optional<Problem> non_implication(int row, int col);

  CodeTable& im_;
  NumberTable& r1_;
  int n_;
  size_t words_;
  std::vector<Cell> rows_;
  std::vector<Cell> cols_;
  // Clock values of the last change to the non-implications of each row,
  // each column, each word of each, and each word of columns as a whole;
  // of the last run of each pair. An entry changes its group at most twice,
  // so the clock stays far from overflowing.
  uint32_t clock_ = 1;
  std::vector<uint32_t> row_stamp_;
  std::vector<uint32_t> col_stamp_;
  std::vector<uint32_t> row_word_stamp_;
  std::vector<uint32_t> col_word_stamp_;
  std::vector<uint32_t> block_stamp_;
  std::vector<uint32_t> seen_;
  std::vector<UpToDate> up_to_date_;  // per `ro` and word of columns
  // The forms m and m' of the entry being processed, and the entries to set.
  std::vector<Word> row_side_;
  std::vector<Word> column_side_;
  std::vector<Word> open_;
};

Sweep::Sweep(CodeTable& table1, NumberTable& table2)
    : im_(table1),
      r1_(table2),
      n_(static_cast<int>(table1.size())),
      words_(bit_rows::words_for(table1.size())),
      rows_(table1.size() * words_),
      cols_(table1.size() * words_),
      row_stamp_(table1.size(), 0),
      col_stamp_(table1.size(), 0),
      row_word_stamp_(table1.size() * words_, 0),
      col_word_stamp_(table1.size() * words_, 0),
      block_stamp_(words_, 0),
      seen_(table1.size() * table1.size(), 0),
      up_to_date_(table1.size() * words_),
      row_side_(words_),
      column_side_(words_),
      open_(words_) {
  for (int n = 0; n < n_; ++n) {
    for (int k = 0; k < n_; ++k) {
      int g = group_of(table1[n][k]);
      if (g < 0) continue;
      row(n)[k / kWordBits].in[g] |= bit_of(k);
      col(k)[n / kWordBits].in[g] |= bit_of(n);
      if (g == kImplies) continue;
      row_stamp_[n] = col_stamp_[k] = block_stamp_[k / kWordBits] = clock_;
      row_word_stamp_[at(n) + k / kWordBits] = col_word_stamp_[at(k) + n / kWordBits] = clock_;
    }
  }
}

void Sweep::set(int n, int k, char code, int via) {
  int from = group_of(im_[n][k]);
  int to = group_of(code);
  im_[n][k] = code;
  r1_[n][k] = static_cast<int16_t>(via);
  if (from == to) return;
  Cell& in_row = row(n)[k / kWordBits];
  Cell& in_col = col(k)[n / kWordBits];
  Word n_bit = bit_of(n);
  Word k_bit = bit_of(k);
  if (from >= 0) {
    in_row.in[from] &= ~k_bit;
    in_col.in[from] &= ~n_bit;
  }
  in_row.in[to] |= k_bit;
  in_col.in[to] |= n_bit;
  if (to == kImplies) return;
  ++clock_;
  row_stamp_[n] = col_stamp_[k] = block_stamp_[k / kWordBits] = clock_;
  row_word_stamp_[at(n) + k / kWordBits] = col_word_stamp_[at(k) + n / kWordBits] = clock_;
}

std::optional<Problem> Sweep::run() {
  for (int row = 0; row < n_; ++row) {
    for (int col = 0; col < n_; ++col) {
      char code = im_[row][col];
      std::optional<Problem> found;
      if (code == code::kImplies) found = implication(row, col);
      if (is_referenced_non_implication(code)) found = non_implication(row, col);
      if (found) return found;
    }
  }
  return std::nullopt;
}

// The first form of the sets `pick` gives for each word, or -1.
template <typename Pick>
int first_of(size_t words, Pick pick) {
  for (size_t w = 0; w < words; ++w) {
    if (Word bits = pick(w)) return static_cast<int>(w * kWordBits) + lowest(bits);
  }
  return -1;
}

// The rules for an entry (`row`, `col`) holding "1": the forms m that imply
// `row` go to `row_side_`, the forms m' that `col` implies to `column_side_`.
std::optional<Problem> Sweep::implication(int row_form, int col_form) {
  const Cell* towards = col(col_form);
  for (size_t w = 0; w < words_; ++w) {
    row_side_[w] = col(row_form)[w].in[kImplies];
    column_side_[w] = row(col_form)[w].in[kImplies];
  }

  // Implication through the first form: every m implies `col`.
  if (int ro = first_of(words_, [&](size_t w) { return row_side_[w] & towards[w].not_implied(); });
      ro >= 0) {
    return problem(Rule::implication_through_first_form,
                   {ro, col_form, ro, row_form, row_form, col_form});
  }
  for (size_t w = 0; w < words_; ++w) open_[w] = row_side_[w] & ~towards[w].coded();
  for_each_form(open_, [&](int ro) { set(ro, col_form, code::kDerivedImplies, row_form); });

  // Implication through both forms, each pair followed by its passes.
  for (size_t w = 0; w < words_; ++w) {
    for (Word left = row_side_[w]; left != 0; left &= left - 1) {
      int ro = static_cast<int>(w * kWordBits) + lowest(left);
      if (std::optional<Problem> found = pairs_of(ro, col_form)) return found;
    }
  }
  return std::nullopt;
}

// Implication through both forms and the passes, for `ro` and every member
// `co` of `column_side_` in order, a word of members at a time. Row `ro` changes
// only by the implications themselves while they run, and nothing the
// passes read depends on them, so each word's implications are set before
// its pairs' passes run.
std::optional<Problem> Sweep::pairs_of(int ro, int col_form) {
  uint32_t row_stamp = row_stamp_[ro];
  const Cell* from = row(ro);
  for (size_t w = 0; w < words_; ++w) {
    Word members = column_side_[w];
    if (members == 0) continue;
    int base = static_cast<int>(w * kWordBits);
    Word contradicting = members & from[w].not_implied();
    for (Word open = members & ~from[w].coded(); open != 0; open &= open - 1) {
      set(ro, base + lowest(open), code::kDerivedImplies, col_form);
    }
    int stop = contradicting ? base + lowest(contradicting) : -1;
    UpToDate& known = up_to_date_[at(ro) + w];
    bool still = known.at >= std::max(row_stamp, block_stamp_[w]);
    if (still && (members & ~known.forms) == 0 && stop < 0) continue;
    Word checked = members | (still ? known.forms : 0);
    uint32_t start = clock_;
    for (Word left = members; left != 0; left &= left - 1) {
      int co = base + lowest(left);
      if (co == stop) {
        return problem(Rule::implication_through_both_forms, {ro, co, ro, col_form, col_form, co});
      }
      if (co == ro || up_to_date(ro, co)) continue;
      if (std::optional<Problem> found = pass_on(ro, co)) return found;
    }
    // A run may have changed a column of this word that an earlier member
    // had found up to date.
    Word fresh = checked;
    for (Word left = block_stamp_[w] > start ? checked : 0; left != 0; left &= left - 1) {
      int co = base + lowest(left);
      if (co != ro && !up_to_date(ro, co)) fresh &= ~bit_of(co);
    }
    known = {fresh, clock_};
  }
  return std::nullopt;
}

// The four passes over every third form `e` for a pair in which `ro`
// implies `co`, `ro` not `co`: the non-implications of `ro` pass on to the
// implied form `co`, those towards `co` pass back to the implying form `ro`.
// Only the words changed since the pair last ran can hold anything new. The
// writes for one word read and change nothing that another word's passes
// read, so each word is written as soon as its passes are done; a
// contradiction met in a later word leaves the tables part-way, as
// literal_sweep would too.
std::optional<Problem> Sweep::pass_on(int ro, int co) {
  uint32_t last_run = seen(ro, co);
  const uint32_t* row_words = &row_word_stamp_[at(ro)];
  const uint32_t* col_words = &col_word_stamp_[at(co)];
  for (size_t w = 0; w < words_; ++w) {
    bool row_new = row_words[w] > last_run;
    bool col_new = col_words[w] > last_run;
    if (!row_new && !col_new) continue;
    const Cell& from = row(ro)[w];  // (ro, e)
    const Cell& onto = row(co)[w];  // (co, e)
    const Cell& to = col(co)[w];    // (e, co)
    const Cell& back = col(ro)[w];  // (e, ro)
    Word from_zf = row_new ? from.in[kZf] : 0;
    Word from_zf0 = row_new ? from.in[kZf0] : 0;
    Word to_zf = col_new ? to.in[kZf] : 0;
    Word to_zf0 = col_new ? to.in[kZf0] : 0;
    Word forward = (from_zf | from_zf0) & onto.in[kImplies];
    Word backward = (to_zf | to_zf0) & back.in[kImplies];
    if (forward | backward) {
      int e = static_cast<int>(w * kWordBits) + lowest(forward | backward);
      Word bit = bit_of(e);
      if (forward & bit) {
        return problem((from_zf & bit) ? Rule::zf_non_implication_on_to_implied_form
                                       : Rule::zf0_non_implication_on_to_implied_form,
                       {ro, e, ro, co, co, e});
      }
      return problem((to_zf & bit) ? Rule::zf_non_implication_back_to_implying_form
                                   : Rule::zf0_non_implication_back_to_implying_form,
                     {e, co, e, ro, ro, co});
    }
    Word zf_on = from_zf & ~(onto.in[kImplies] | onto.in[kZf]);
    Word zf0_on = from_zf0 & ~onto.coded();
    Word zf_back = to_zf & ~(back.in[kImplies] | back.in[kZf]);
    Word zf0_back = to_zf0 & ~back.coded();
    int base = static_cast<int>(w * kWordBits);
    using code::kDerivedNotZf, code::kDerivedNotZf0;
    for (; zf_on; zf_on &= zf_on - 1) set(co, base + lowest(zf_on), kDerivedNotZf, ro);
    for (; zf0_on; zf0_on &= zf0_on - 1) set(co, base + lowest(zf0_on), kDerivedNotZf0, ro);
    for (; zf_back; zf_back &= zf_back - 1) set(base + lowest(zf_back), ro, kDerivedNotZf, co);
    for (; zf0_back; zf0_back &= zf0_back - 1) set(base + lowest(zf0_back), ro, kDerivedNotZf0, co);
  }
  seen(ro, co) = clock_;
  return std::nullopt;
}

// The rules for an entry (`row`, `col`) holding "3" or "5": the forms m that
// `row` implies go to `row_side_`, the forms m' that imply `col` to `column_side_`.
std::optional<Problem> Sweep::non_implication(int row_form, int col_form) {
  char p = im_[row_form][col_form];
  bool zf = p == code::kNotZf;
  char above = derived_of(p);
  const Cell* towards = col(col_form);
  for (size_t w = 0; w < words_; ++w) {
    row_side_[w] = row(row_form)[w].in[kImplies];
    column_side_[w] = towards[w].in[kImplies];
  }

  // Non-implication from the implied form: no m implies `col`. A ZF^0 code
  // leaves a "5" as it is and writes a "6" again, for its table 2 entry.
  if (int ro = first_of(words_, [&](size_t w) { return row_side_[w] & towards[w].in[kImplies]; });
      ro >= 0) {
    return problem(Rule::non_implication_from_implied_form,
                   {row_form, col_form, ro, col_form, row_form, ro});
  }
  for (size_t w = 0; w < words_; ++w) {
    open_[w] = row_side_[w] & ~(towards[w].in[kImplies] | towards[w].in[kZf]);
  }
  for_each_form(open_, [&](int ro) {
    if (zf || im_[ro][col_form] != code::kNotZf0) set(ro, col_form, above, row_form);
  });

  // Non-implication between implied and implying forms: no m implies an m';
  // the pairs (m, `col`) stay as the rule before left them.
  std::optional<Problem> contradiction;
  for_each_form(row_side_, [&](int ro) {
    if (contradiction) return;
    const Cell* from = row(ro);
    if (int co = first_of(words_, [&](size_t w) { return from[w].in[kImplies] & column_side_[w]; });
        co >= 0) {
      contradiction = problem(Rule::non_implication_between_implied_and_implying_forms,
                              {row_form, col_form, row_form, ro, ro, co, co, col_form});
    }
  });
  if (contradiction) return contradiction;
  for_each_form(row_side_, [&](int ro) {
    const Cell* from = row(ro);
    for (size_t w = 0; w < words_; ++w) {
      open_[w] = column_side_[w] & ~(from[w].in[kImplies] | from[w].in[kZf]);
    }
    bit_rows::remove(open_.data(), col_form);
    for_each_form(open_, [&](int co) {
      if (zf || im_[ro][co] != code::kNotZf0) set(ro, co, above, col_form);
    });
  });
  return std::nullopt;
}

}  // namespace

// The sweep's table 1 does not depend on its order: from the final closure,
// a table that contradicts itself nowhere needs only the writes that decide
// table 2. A contradiction is met by the sweep itself, in its order.
std::optional<Problem> closure_sweep(CodeTable& table1, NumberTable& table2) {
  if (fills_from_closure(table1)) {
    FinalClosure closure(table1);
    if (closure.consistent()) {
      fill_consistent_tables(closure, table1, table2);
      return std::nullopt;
    }
  }
  Sweep sweep(table1, table2);
  return sweep.run();
}
