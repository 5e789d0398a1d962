/*
 * Gathers what is known of one form: its row and column of table 1 sorted into lists, and the
 * models that make it true or false. Both form_facts overloads start from table_facts and differ
 * only in where the truths come from: matching each model entry anew, or looking them up in lists
 * prepared beforehand. read_models supplies the entries for the first.
 */
#include "kestan/form_facts.h"

#include <algorithm>
#include <cstdint>

#include "common/codes.h"
#include "kestan/model_matching.h"

namespace {

// True in a model: item 7's match for N as the one TRUE form (or FALSE).
bool holds_in(const CodeTable& table1, ModelEntry entry, int form, bool truth) {
  // The entry is taken by value so that reducing it leaves the caller's models unchanged.
  reduce_entry(table1, entry);
  Forms requested{static_cast<int16_t>(form)};
  return truth ? matches(table1, entry, requested, {}) : matches(table1, entry, {}, requested);
}

// The lists that table 1 gives.
FormFacts table_facts(const CodeTable& table1, int form) {
  FormFacts f;
  f.form = form;
  int forms = static_cast<int>(table1.size());
  for (int k = 0; k < forms; ++k) {
    if (k == form) continue;
    char out = table1[form][k];
    char in = table1[k][form];
    if (is_implication(out)) f.implies.push_back(k);
    if (is_implication(in)) f.implied_by.push_back(k);
    // An equivalent form stands in three lists: implies, implied_by and this one.
    if (is_implication(out) && is_implication(in)) f.equivalent.push_back(k);
    if (is_zf_non_implication(out)) f.not_implies_zf.push_back(k);
    if (is_zf0_non_implication(out)) f.not_implies_zf0.push_back(k);
    if (is_zf_non_implication(in)) f.not_implied_by_zf.push_back(k);
    if (is_zf0_non_implication(in)) f.not_implied_by_zf0.push_back(k);
    if (out == code::kOpen || in == code::kOpen) f.open.push_back(k);
    // A "7" counts as unknown too, so such a k is in both open and unknown, once in each even if
    // both directions have it.
    if (is_unknown(out) || is_unknown(in)) f.unknown.push_back(k);
  }
  return f;
}

}  // namespace

// Only spaces are dropped, and a name of nothing but spaces becomes empty.
std::string model_name(const ModelEntry& entry) {
  size_t start = entry.name.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : entry.name.substr(start);
}

FormFacts form_facts(const CodeTable& table1, const std::vector<ModelEntry>& models, int form) {
  FormFacts f = table_facts(table1, form);
  for (const ModelEntry& entry : models) {
    if (holds_in(table1, entry, form, true)) f.true_in.push_back(model_name(entry));
    if (holds_in(table1, entry, form, false)) f.false_in.push_back(model_name(entry));
  }
  return f;
}

FormFacts form_facts(const CodeTable& table1, const std::vector<ModelTruth>& truths, int form) {
  FormFacts f = table_facts(table1, form);
  // The truth lists are indexed by form number, so they must have been made for a table that
  // contains `form`.
  for (const ModelTruth& truth : truths) {
    if (truth.true_forms[form]) f.true_in.push_back(truth.name);
    if (truth.false_forms[form]) f.false_in.push_back(truth.name);
  }
  return f;
}

std::optional<std::vector<ModelEntry>> read_models(const std::filesystem::path& folder, int last) {
  std::vector<ModelEntry> models;
  ModelFile file;
  if (!file.open(folder, last)) return std::nullopt;
  while (std::optional<ModelEntry> entry = file.next_entry()) models.push_back(std::move(*entry));
  file.close();
  return models;
}
