/*
 * Works out which forms each model's entry makes true and which false, then answers queries from
 * that. model_truths comes first; models_where and missing_models look up its vectors by form
 * number, unchecked, so their forms must belong to the same table 1.
 */
#include "kestan/model_truths.h"

#include <algorithm>

#include "common/codes.h"
#include "kestan/form_facts.h"
#include "kestan/model_matching.h"

std::vector<ModelTruth> model_truths(const CodeTable& table1,
                                     const std::vector<ModelEntry>& models) {
  int forms = static_cast<int>(table1.size());
  std::vector<ModelTruth> truths;
  // Taken by value, since the reduction overwrites dropped forms with -1 and the caller's entries
  // stay as they are.
  for (ModelEntry entry : models) {
    reduce_entry(table1, entry);
    ModelTruth truth{model_name(entry), std::vector<bool>(forms), std::vector<bool>(forms)};
    for (int form = 0; form < forms; ++form) {
      Forms one{static_cast<int16_t>(form)};
      // An empty list demands nothing, so each call tests one side alone. A form can fail both:
      // the entry then leaves it undecided.
      truth.true_forms[form] = matches(table1, entry, one, {});
      truth.false_forms[form] = matches(table1, entry, {}, one);
    }
    truths.push_back(std::move(truth));
  }
  return truths;
}

// Two empty lists select every model, as all_of holds on an empty range.
std::vector<std::string> models_where(const std::vector<ModelTruth>& models,
                                      const std::vector<int>& true_forms,
                                      const std::vector<int>& false_forms) {
  std::vector<std::string> names;
  for (const ModelTruth& m : models) {
    bool all_true =
        std::all_of(true_forms.begin(), true_forms.end(), [&](int f) { return m.true_forms[f]; });
    bool all_false = std::all_of(false_forms.begin(), false_forms.end(),
                                 [&](int f) { return m.false_forms[f]; });
    if (all_true && all_false) names.push_back(m.name);
  }
  return names;
}

std::vector<std::pair<int, int>> missing_models(const CodeTable& table1,
                                                const std::vector<ModelTruth>& models) {
  std::vector<std::pair<int, int>> missing;
  int forms = static_cast<int>(table1.size());
  for (int n = 0; n < forms; ++n) {
    for (int k = 0; k < forms; ++k) {
      char c = table1[n][k];
      if (c != code::kNotZf && c != code::kNotZf0) continue;
      // A single model must have n true and k false together; with no models, every such pair is
      // missing.
      bool shown = std::any_of(models.begin(), models.end(), [&](const ModelTruth& m) {
        return m.true_forms[n] && m.false_forms[k];
      });
      if (!shown) missing.emplace_back(n, k);
    }
  }
  return missing;
}
