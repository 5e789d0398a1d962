#ifndef TABFILL_TABLE_ALLOCATION_H_
#define TABFILL_TABLE_ALLOCATION_H_

#include <cstddef>
#include <optional>
#include <string>

#include "common/reference_file.h"
#include "common/tables.h"

// The memory that one attempt may take for its tables. Without a limit only
// the system refuses memory; tests set a limit to reach the failures.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::optional<size_t> limit) : left_(limit) {}
  // Takes `bytes` from what is left; false, taking nothing, when that would
  // pass the limit.
  bool take(size_t bytes);

 private:
  std::optional<size_t> left_;
};

// Where an allocation failed: at a row, or, with no row, at the array of row
// references of a table.
struct AllocationFailure {
  std::optional<int> row;
};

// Allocates table 1, then table 2, for the forms 0 to `last`: each first its
// array of row references, then its rows one by one, row 0 first. Table 1
// starts as "0" and table 2 as 0 throughout. Each array of row references
// takes `last` + 1 times the size of a row reference from the budget, each
// row its entries. On failure `tables` holds what had been allocated.
std::optional<AllocationFailure> allocate_tables(int last, MemoryBudget& budget, Tables& tables);

// Why no tables can be made for this largest form number of rfb1.tex, if
// none can: the dialogue's sentence, which --build reports too.
std::optional<std::string> tables_refusal(const LargestForm& largest);

#endif  // TABFILL_TABLE_ALLOCATION_H_
