#ifndef KESTAN_DERIVATION_CHAIN_H_
#define KESTAN_DERIVATION_CHAIN_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/tables.h"

// A chain of forms; a link is a pair of neighbours.
using FormList = std::vector<int16_t>;

// Which way the links of a chain point.
enum class ChainOrder {
  implies,     // each form implies the next
  implied_by,  // each form is implied by the next
};

// The most forms an expansion may put into one chain. The chains of tables
// that tabfill wrote stay far below it; tables changed by other means can
// make an expansion that never ends.
constexpr long kMaxInsertedForms = 1'000'000;

// The walk of a derived non-implication, code "4" or "6" at (row, col):
// follows table 2 from pair to pair until the pair (row_side.back(),
// column_side.back()) is a non-implication with a reference. `row_side`
// gets the row first, each form implied by the next; `column_side` gets col
// first, each form implying the next. False when the tables do
// not back a step: no rule holds, table 2 names no form, or the walk comes
// back to a pair it has left.
bool walk_non_implication(const CodeTable& table1, const NumberTable& table2, int row, int col,
                          FormList& row_side, FormList& column_side);

// Replaces every link of `chain` that is not a referenced implication (code
// "1") by the two links through its intermediate form in table 2, until all
// links are referenced; the ends of the chain stay. False when table 2 names
// no form or the chain would take more than kMaxInsertedForms new forms; the
// chain is then left as it was.
bool expand_chain(const CodeTable& table1, const NumberTable& table2, ChainOrder order,
                  FormList& chain);

#endif  // KESTAN_DERIVATION_CHAIN_H_
