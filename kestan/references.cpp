/*
 * Inverts the reference entries: from entries that cite keys to keys that list their entries. An
 * ordered map gathers the citations, so the resulting list is sorted by folded key, and searching
 * and JSON output both keep the order they are given.
 */
#include "kestan/references.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/reference_entries.h"
#include "common/tex_text.h"
#include "common/utf8.h"

std::vector<std::string> cited_keys_of(const ReferenceEntry& entry) {
  std::vector<std::string> keys = ref_keys(entry.rest);
  for (std::string_view line : entry.continuations) {
    std::vector<std::string> more = ref_keys(line);
    keys.insert(keys.end(), more.begin(), more.end());
  }
  return keys;
}

std::vector<Reference> references_of(std::string_view rfb1) {
  return references_of(reference_entries(rfb1));
}

std::vector<Reference> references_of(const std::vector<ReferenceEntry>& entries) {
  // Folded key, then the key as written.
  std::map<std::pair<std::string, std::string>, Reference> by_key;
  for (const ReferenceEntry& entry : entries) {
    // An entry with a negative row or column contributes nothing, not even its keys.
    if (entry.row < 0 || entry.col < 0) continue;
    for (const std::string& raw : cited_keys_of(entry)) {
      std::string key = valid_utf8(raw);
      // Keys that fold alike but are written differently stay separate references, next to each
      // other in the order.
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
  // Both sides are folded before the substring search; an empty text is found in every key and so
  // returns all references.
  std::string wanted = folded(text);
  std::vector<Reference> found;
  std::copy_if(references.begin(), references.end(), std::back_inserter(found),
               [&](const Reference& r) { return folded(r.key).find(wanted) != std::string::npos; });
  return found;
}

nlohmann::ordered_json references_json(const std::vector<Reference>& references) {
  // Starting from an explicit array makes an empty list come out as [] instead of null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Reference& reference : references) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const CitedEntry& e : reference.entries) {
      // The code becomes a one-character string because a plain char would be stored as a number.
      entries.push_back(
          {{"n", e.n}, {"k", e.k}, {"code", std::string(1, e.code)}, {"line", e.line}});
    }
    list.push_back({{"key", reference.key}, {"entries", std::move(entries)}});
  }
  return list;
}
