#include "query/model_matching.h"

#include <algorithm>

#include "query/form_classes.h"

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

void reduce_entry(const CodeTable& im, ModelEntry& entry) {
  reduce(entry.trueinM, [&](int kept, int form) { return implies(im, kept, form); });
  reduce(entry.falseinM, [&](int kept, int form) { return implies(im, form, kept); });
}

bool matches(const CodeTable& im, const ModelEntry& entry, const Forms& tfrms, const Forms& ffrms) {
  int flag = 1;
  for (int16_t t : tfrms) {
    int flag1 = t == 0 || std::any_of(entry.trueinM.begin(), entry.trueinM.end(), [&](int16_t p) {
                  return p != kRemoved && implies(im, p, t);
                });
    flag *= flag1;
  }
  for (int16_t f : ffrms) {
    int flag1 = f == 1 || std::any_of(entry.falseinM.begin(), entry.falseinM.end(), [&](int16_t m) {
                  return m != kRemoved && implies(im, f, m);
                });
    flag *= flag1;
  }
  return flag == 1;
}
