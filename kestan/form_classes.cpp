#include "kestan/form_classes.h"

#include <cstddef>
#include <numeric>

#include "common/codes.h"

bool implies(const CodeTable& im, int p, int q) { return is_implication(im[p][q]); }

bool equivalent(const CodeTable& im, int p, int q) {
  return implies(im, p, q) && implies(im, q, p);
}

std::vector<int> class_names(const CodeTable& im, const std::vector<int>& forms) {
  std::vector<int> names(forms.size(), -1);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (names[i] >= 0) continue;
    names[i] = forms[i];
    for (std::size_t j = i + 1; j < forms.size(); ++j) {
      if (names[j] < 0 && equivalent(im, forms[i], forms[j])) names[j] = forms[i];
    }
  }
  return names;
}

std::vector<int> all_forms(const CodeTable& im) {
  std::vector<int> forms(im.size());
  std::iota(forms.begin(), forms.end(), 0);
  return forms;
}
