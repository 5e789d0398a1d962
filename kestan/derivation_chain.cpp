#include "kestan/derivation_chain.h"

#include "common/codes.h"

namespace {

bool is_form(const CodeTable& table1, int form) {
  return form >= 0 && form < static_cast<int>(table1.size());
}

enum class Side { none, row, column };

// The rules in the order they are tried: the intermediate form `reason`
// either implies `ro` and fails to imply `co` (the row side grows), or is
// implied by `co` while `ro` fails to imply it (the column side grows); ZF
// before ZF^0.
Side rule_for(const CodeTable& table1, int ro, int co, int reason) {
  bool row_implication = is_implication(table1[reason][ro]);
  bool column_implication = is_implication(table1[co][reason]);
  if (row_implication && is_zf_non_implication(table1[reason][co])) return Side::row;
  if (column_implication && is_zf_non_implication(table1[ro][reason])) return Side::column;
  if (row_implication && is_zf0_non_implication(table1[reason][co])) return Side::row;
  if (column_implication && is_zf0_non_implication(table1[ro][reason])) return Side::column;
  return Side::none;
}

}  // namespace

bool walk_non_implication(const CodeTable& table1, const NumberTable& table2, int row, int col,
                          FormList& row_side, FormList& column_side) {
  row_side.assign(1, static_cast<int16_t>(row));
  column_side.assign(1, static_cast<int16_t>(col));
  size_t forms = table1.size();
  // Every step moves to a new pair, so a pair seen twice is a loop.
  std::vector<bool> visited(forms * forms);
  for (;;) {
    int ro = row_side.back();
    int co = column_side.back();
    if (!is_derived_non_implication(table1[ro][co])) return true;
    if (visited[ro * forms + co]) return false;
    visited[ro * forms + co] = true;
    int reason = table2[ro][co];
    if (!is_form(table1, reason)) return false;
    switch (rule_for(table1, ro, co, reason)) {
      case Side::row:
        row_side.push_back(static_cast<int16_t>(reason));
        break;
      case Side::column:
        column_side.push_back(static_cast<int16_t>(reason));
        break;
      case Side::none:
        return false;
    }
  }
}

bool expand_chain(const CodeTable& table1, const NumberTable& table2, ChainOrder order,
                  FormList& chain) {
  // Each link is expanded in full, its first half before its second, which
  // puts every inserted form between the two forms of the link it came
  // from. `pending` holds the ends still to be reached, the nearest last.
  if (chain.empty()) return true;
  FormList expanded{chain.front()};
  FormList pending;
  long inserted = 0;
  for (size_t i = 1; i < chain.size(); ++i) {
    pending.assign(1, chain[i]);
    while (!pending.empty()) {
      int from = expanded.back();
      int to = pending.back();
      int implying = order == ChainOrder::implies ? from : to;
      int implied = order == ChainOrder::implies ? to : from;
      if (table1[implying][implied] == code::kImplies) {
        expanded.push_back(pending.back());
        pending.pop_back();
        continue;
      }
      int middle = table2[implying][implied];
      if (!is_form(table1, middle) || ++inserted > kMaxInsertedForms) return false;
      pending.push_back(static_cast<int16_t>(middle));
    }
  }
  chain.assign(expanded.begin(), expanded.end());
  return true;
}
