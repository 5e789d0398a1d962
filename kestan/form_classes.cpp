/*
 * Reads implication and equivalence off table 1 and groups equivalent forms under their smallest
 * member.
 */
#include "kestan/form_classes.h"

#include <cstddef>
#include <numeric>

#include "common/codes.h"

bool implies(const CodeTable& table1, int p, int q) { return is_implication(table1[p][q]); }

bool equivalent(const CodeTable& table1, int p, int q) {
  return implies(table1, p, q) && implies(table1, q, p);
}

// Comparing with a class's first form suffices if equivalence in the table is transitive. Forms 2,
// 5, 7 with 2 and 7 equivalent give 2, 5, 2.
std::vector<int> class_names(const CodeTable& table1, const std::vector<int>& forms) {
  std::vector<int> names(forms.size(), -1);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (names[i] >= 0) continue;
    names[i] = forms[i];
    for (std::size_t j = i + 1; j < forms.size(); ++j) {
      if (names[j] < 0 && equivalent(table1, forms[i], forms[j])) names[j] = forms[i];
    }
  }
  return names;
}

std::vector<int> all_forms(const CodeTable& table1) {
  std::vector<int> forms(table1.size());
  std::iota(forms.begin(), forms.end(), 0);
  return forms;
}
