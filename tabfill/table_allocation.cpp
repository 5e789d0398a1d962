/*
 * Builds the two square tables under a byte budget and words the refusal for a largest form number
 * that allows none. Both tables go through allocate_rows with one shared budget, so table 2 gets
 * only what table 1 left, and the first failure ends the work. A refused budget and a bad_alloc
 * from the system come back as the same AllocationFailure.
 */
#include "tabfill/table_allocation.h"

#include <new>

#include "common/codes.h"

namespace {

// Sizes `rows` to `count` rows of `count` entries set to `fill`.
template <typename Entry>
std::optional<AllocationFailure> allocate_rows(std::vector<std::vector<Entry>>& rows, size_t count,
                                               Entry fill, MemoryBudget& budget) {
  try {
    // The budget is charged before the memory is requested, and the charge stays if resize then
    // throws.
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
  // Compared before subtracting, since an unsigned remainder would wrap round instead of going
  // below zero.
  if (bytes > *left_) return false;
  *left_ -= bytes;
  return true;
}

std::optional<AllocationFailure> allocate_tables(int last, MemoryBudget& budget, Tables& tables) {
  size_t count = static_cast<size_t>(last) + 1;
  if (auto failure = allocate_rows(tables.table1, count, code::kUnknown, budget)) return failure;
  return allocate_rows(tables.table2, count, int16_t{0}, budget);
}

std::optional<std::string> tables_refusal(const LargestForm& largest) {
  // Form numbers above kMaxForms - 1 cannot be written to book2, whose
  // entries must keep a leading blank in their four characters.
  constexpr int kLargestForm = kMaxForms - 1;
  constexpr int kInt16Max = 32767;
  if (largest.too_long) {
    return "A form number has more than 9 digits, more than a form number can have.";
  }
  // Tested before the book2 limit: 40000 exceeds both and would otherwise get the other message.
  if (largest.value > kInt16Max) {
    return "A form number above 32767 is beyond the 16-bit form numbers.";
  }
  if (largest.value > kLargestForm) {
    return "Form numbers above 999 cannot be written to book2.";
  }
  if (largest.value == 0) {
    return "rfb1.tex gives no form number above 0, but the tables need the forms 0 and 1.";
  }
  return std::nullopt;
}
