#include "site/site_order.h"

#include <algorithm>
#include <tuple>

#include "common/codes.h"
#include "kestan/form_classes.h"

SiteOrder site_order(const CodeTable& table1) {
  SiteOrder order;
  std::vector<int> forms = all_forms(table1);
  order.covers = implication_diagram(table1, forms);
  order.class_of.assign(forms.size(), 0);
  for (const DiagramNode& node : order.covers.nodes) {
    for (int form : node.forms) order.class_of[static_cast<std::size_t>(form)] = node.id;
  }
  // A class that implies another implies every form that one implies, and
  // that one besides: so more implied forms come first.
  std::vector<int> implied(forms.size(), 0);
  for (int n : forms) {
    implied[static_cast<std::size_t>(n)] = static_cast<int>(std::count_if(
        table1[n].begin(), table1[n].end(), [](char c) { return is_implication(c); }));
  }
  auto key = [&](int form) {
    int name = order.class_of[static_cast<std::size_t>(form)];
    return std::tuple(-implied[static_cast<std::size_t>(name)], name, form);
  };
  order.forms = forms;
  std::sort(order.forms.begin(), order.forms.end(), [&](int a, int b) { return key(a) < key(b); });
  return order;
}
