#include "tabfill/table_allocation.h"

#include <new>

#include "common/codes.h"

namespace {

// Sizes `rows` to `count` rows of `count` entries set to `fill`.
template <typename Entry>
std::optional<AllocationFailure> allocate_rows(std::vector<std::vector<Entry>>& rows, size_t count,
                                               Entry fill, MemoryBudget& budget) {
  try {
    if (!budget.take(count * sizeof(std::vector<Entry>))) return AllocationFailure{};
    rows.resize(count);
  } catch (const std::bad_alloc&) {
    return AllocationFailure{};
  }
  for (size_t row = 0; row < count; ++row) {
    try {
      if (!budget.take(count * sizeof(Entry))) return AllocationFailure{static_cast<int>(row)};
      rows[row].assign(count, fill);
    } catch (const std::bad_alloc&) {
      return AllocationFailure{static_cast<int>(row)};
    }
  }
  return std::nullopt;
}

}  // namespace

bool MemoryBudget::take(size_t bytes) {
  if (!left_) return true;
  if (bytes > *left_) return false;
  *left_ -= bytes;
  return true;
}

std::optional<AllocationFailure> allocate_tables(int last, MemoryBudget& budget, Tables& tables) {
  size_t count = static_cast<size_t>(last) + 1;
  if (auto failure = allocate_rows(tables.table1, count, code::kUnknown, budget)) return failure;
  return allocate_rows(tables.table2, count, int16_t{0}, budget);
}
