#ifndef KESTAN_FORM_FACTS_H_
#define KESTAN_FORM_FACTS_H_

// Everything table 1 and the model file say about one form N: each list in
// increasing order, N itself left out of every list.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/tables.h"
#include "kestan/model_file.h"
#include "kestan/model_truths.h"

struct FormFacts {
  int form = 0;
  std::vector<int> equivalent;          // in implies and in implied_by
  std::vector<int> implies;             // k with "1" or "2" at N,k
  std::vector<int> implied_by;          // k with "1" or "2" at k,N
  std::vector<int> not_implies_zf;      // "3" or "4" at N,k
  std::vector<int> not_implies_zf0;     // "5" or "6" at N,k
  std::vector<int> not_implied_by_zf;   // "3" or "4" at k,N
  std::vector<int> not_implied_by_zf0;  // "5" or "6" at k,N
  std::vector<int> open;                // "7" at N,k or k,N
  std::vector<int> unknown;             // "0" or "7" at N,k or k,N
  std::vector<std::string> true_in;     // models in which N is true, in file order
  std::vector<std::string> false_in;    // models in which N is false
};

// The models as the command-line modes name them: the model file's entries
// with their names' leading blanks dropped.
std::string model_name(const ModelEntry& entry);

FormFacts form_facts(const CodeTable& table1, const std::vector<ModelEntry>& models, int form);

// The same from the models' truths worked out once, where many forms are
// asked about.
FormFacts form_facts(const CodeTable& table1, const std::vector<ModelTruth>& truths, int form);

// Every entry of the model file of `folder`, form numbers above `last`
// dropped as item 7 drops them; nothing when the folder has no model file.
std::optional<std::vector<ModelEntry>> read_models(const std::filesystem::path& folder, int last);

#endif  // KESTAN_FORM_FACTS_H_
