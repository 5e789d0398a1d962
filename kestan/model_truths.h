#ifndef KESTAN_MODEL_TRUTHS_H_
#define KESTAN_MODEL_TRUTHS_H_

// The forms each model of the model file makes true and false, by item 7's
// matching through table 1, worked out once per model so that many
// questions can be asked of them.

#include <string>
#include <utility>
#include <vector>

#include "common/tables.h"
#include "kestan/model_file.h"

struct ModelTruth {
  std::string name;              // without its leading blanks
  std::vector<bool> true_forms;  // by form number
  std::vector<bool> false_forms;
};

std::vector<ModelTruth> model_truths(const CodeTable& table1,
                                     const std::vector<ModelEntry>& models);

// The names of the models, in file order, in which every form of
// `true_forms` is true and every form of `false_forms` false.
std::vector<std::string> models_where(const std::vector<ModelTruth>& models,
                                      const std::vector<int>& true_forms,
                                      const std::vector<int>& false_forms);

// The referenced non-implications ("3" and "5") n, k for which no model has
// n true and k false, in order of n, then k.
std::vector<std::pair<int, int>> missing_models(const CodeTable& table1,
                                                const std::vector<ModelTruth>& models);

#endif  // KESTAN_MODEL_TRUTHS_H_
