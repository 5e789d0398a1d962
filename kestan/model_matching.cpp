#include "kestan/model_matching.h"

#include <algorithm>

#include "kestan/form_classes.h"

namespace {

// A list entry dropped by the reduction.
constexpr int16_t kRemoved = -1;

// Removes entry j wherever drops(entry i, entry j) holds for another entry
// i still in the list; of equal or equivalent forms the first stays.
template <typename Drops>
void reduce(Forms& list, Drops drops) {
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t j = 0; j < list.size(); ++j) {
      if (j != i && list[i] != kRemoved && list[j] != kRemoved && drops(list[i], list[j])) {
        list[j] = kRemoved;
      }
    }
  }
}

}  // namespace

void reduce_entry(const CodeTable& table1, ModelEntry& entry) {
  reduce(entry.true_forms, [&](int kept, int form) { return implies(table1, kept, form); });
  reduce(entry.false_forms, [&](int kept, int form) { return implies(table1, form, kept); });
}

bool matches(const CodeTable& table1, const ModelEntry& entry, const Forms& wanted_true,
             const Forms& wanted_false) {
  auto listed = [](const Forms& list, auto holds) {
    return std::any_of(list.begin(), list.end(),
                       [&](int16_t form) { return form != kRemoved && holds(form); });
  };
  bool true_ones_hold = std::all_of(wanted_true.begin(), wanted_true.end(), [&](int16_t t) {
    return t == 0 || listed(entry.true_forms, [&](int p) { return implies(table1, p, t); });
  });
  bool false_ones_hold = std::all_of(wanted_false.begin(), wanted_false.end(), [&](int16_t f) {
    return f == 1 || listed(entry.false_forms, [&](int m) { return implies(table1, f, m); });
  });
  return true_ones_hold && false_ones_hold;
}
