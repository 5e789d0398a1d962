#include "kestan/references.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/reference_entries.h"
#include "common/tex_text.h"
#include "common/utf8.h"

std::vector<Reference> references_of(std::string_view rfb1) {
  // Folded key, then the key as written.
  std::map<std::pair<std::string, std::string>, Reference> by_key;
  for (const ReferenceEntry& entry : reference_entries(rfb1)) {
    if (entry.row < 0 || entry.col < 0) continue;
    std::vector<std::string> keys = ref_keys(entry.rest);
    for (std::string_view more : entry.continuations) {
      std::vector<std::string> more_keys = ref_keys(more);
      keys.insert(keys.end(), more_keys.begin(), more_keys.end());
    }
    for (const std::string& raw : keys) {
      std::string key = valid_utf8(raw);
      Reference& reference = by_key[{folded(key), key}];
      reference.key = key;
      CitedEntry cited{entry.row, entry.col, entry.code, entry.line_number};
      // A line that cites a key twice gives its entry once.
      if (reference.entries.empty() || reference.entries.back().line != cited.line) {
        reference.entries.push_back(cited);
      }
    }
  }
  std::vector<Reference> references;
  for (auto& [key, reference] : by_key) references.push_back(std::move(reference));
  return references;
}

std::vector<Reference> references_holding(const std::vector<Reference>& references,
                                          std::string_view text) {
  std::string wanted = folded(text);
  std::vector<Reference> found;
  std::copy_if(references.begin(), references.end(), std::back_inserter(found),
               [&](const Reference& r) { return folded(r.key).find(wanted) != std::string::npos; });
  return found;
}

nlohmann::ordered_json references_json(const std::vector<Reference>& references) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Reference& reference : references) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const CitedEntry& e : reference.entries) {
      entries.push_back(
          {{"n", e.n}, {"k", e.k}, {"code", std::string(1, e.code)}, {"line", e.line}});
    }
    list.push_back({{"key", reference.key}, {"entries", std::move(entries)}});
  }
  return list;
}
