#ifndef KESTAN_REFERENCES_H_
#define KESTAN_REFERENCES_H_

// The references of rfb1.tex: every "\ref{KEY}" of an entry line or of its
// continuation lines cites KEY for the entry that line gives, with the code
// the line gives.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "common/reference_entries.h"

struct CitedEntry {
  int n = 0;
  int k = 0;
  char code = '0';
  int line = 0;  // the entry line in rfb1.tex, from 1
};

struct Reference {
  std::string key;                  // as written, valid UTF-8
  std::vector<CitedEntry> entries;  // in file order, each once
};

// The references of the text of rfb1.tex, their keys sorted with ASCII
// letters folded (then as written); or of its entry lines read already.
std::vector<Reference> references_of(std::string_view rfb1);
std::vector<Reference> references_of(const std::vector<ReferenceEntry>& entries);

// The keys that an entry line and its continuation lines cite, in the
// order they stand, as often as they stand.
std::vector<std::string> cited_keys_of(const ReferenceEntry& entry);

// The references whose key holds `text`, ASCII letters folded; all of them
// for an empty text.
std::vector<Reference> references_holding(const std::vector<Reference>& references,
                                          std::string_view text);

// {"key", "entries": [{"n", "k", "code", "line"}]} for each reference.
nlohmann::ordered_json references_json(const std::vector<Reference>& references);

#endif  // KESTAN_REFERENCES_H_
