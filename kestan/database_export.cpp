/*
 * Turns the in-memory tables into export text, returned as one string and built mostly by
 * appending. Table numbers go through a lookup of ready-made decimal texts that each export builds
 * for itself first. The JSON writer assembles the outer object by hand, so its pieces must be
 * appended in order, and leaves only the models, form texts and references to the JSON library,
 * which escapes their text. The CSV writer uses the same lookup for its header row and row labels.
 */
#include "kestan/database_export.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/tables.h"
#include "kestan/form_facts.h"

namespace {

// The decimal text of every form number that a table file can hold:
// tables of a million entries are written by copying these, not by
// formatting each number anew.
class SmallNumbers {
 public:
  SmallNumbers() {
    for (int i = 0; i < kCount; ++i) {
      std::string text = std::to_string(i);
      length_[i] = static_cast<char>(text.size());
      text.copy(text_[i].data(), text.size());
    }
  }
  // Writes the number at `at` (6 characters at most for a 16-bit entry);
  // returns its end.
  char* write(char* at, int16_t value) const {
    // The copy has a fixed size, so it can write filler bytes beyond the returned end: 7 puts down
    // one digit but still touches kFormDigits bytes. The caller must own that room and overwrite
    // or cut off what follows the end. Negative or larger values take the slower path below.
    if (value >= 0 && value < kCount) {
      std::memcpy(at, text_[value].data(), kFormDigits);
      return at + length_[value];
    }
    std::string text = std::to_string(value);
    return std::copy(text.begin(), text.end(), at);
  }
  void append(std::string& out, int value) const {
    if (value >= 0 && value < kCount) {
      out.append(text_[value].data(), static_cast<size_t>(length_[value]));
    } else {
      out += std::to_string(value);
    }
  }

 private:
  static constexpr int kCount = kMaxForms;
  std::array<std::array<char, kFormDigits>, kCount> text_{};
  std::array<char, kCount> length_{};
};

// Table 2's rows as arrays, written straight into room made for them at
// their widest.
void append_number_rows(std::string& out, const NumberTable& rows, const SmallNumbers& numbers) {
  size_t widest = 0;
  // The 3 covers two brackets and a separating comma; a row of two entries gets 3 + 14 = 17 bytes,
  // though "[0,3]" fills only 5.
  for (const auto& row : rows) widest += 3 + row.size() * 7;  // "-32768,"
  size_t start = out.size();
  out.resize(start + widest);
  char* at = out.data() + start;
  for (size_t n = 0; n < rows.size(); ++n) {
    if (n) *at++ = ',';
    *at++ = '[';
    for (size_t k = 0; k < rows[n].size(); ++k) {
      if (k) *at++ = ',';
      at = numbers.write(at, rows[n][k]);
    }
    *at++ = ']';
  }
  // Drops the unused room together with any filler left by the last number.
  out.resize(static_cast<size_t>(at - out.data()));
}

}  // namespace

std::string database_json(const Database& db, const std::vector<ModelEntry>& models,
                          const FormTexts& forms, const std::vector<Reference>& references) {
  const SmallNumbers numbers;
  std::string out;
  out.reserve(64 + db.table1.size() * (db.table1.size() + 4));
  out += "{\"last\":";
  numbers.append(out, db.last);
  out += ",\"table1\":[";
  for (size_t n = 0; n < db.table1.size(); ++n) {
    out += n ? ",\"" : "\"";
    // Codes are digits, which JSON strings carry as they are.
    out.append(db.table1[n].begin(), db.table1[n].end());
    out += '"';
  }
  out += "],\"table2\":[";
  append_number_rows(out, db.table2, numbers);
  // The ordered variant keeps keys in the order they are inserted; the plain json type would sort
  // them.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ModelEntry& entry : models) {
    list.push_back(
        {{"name", model_name(entry)}, {"true", entry.true_forms}, {"false", entry.false_forms}});
  }
  // With the library's default handler, dump would throw on invalid UTF-8. The indent of -1 keeps
  // the output on one line.
  constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
  out += "],\"models\":";
  out += list.dump(-1, ' ', false, kReplace);
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  for (const auto& [form, text] : forms) {
    // Stopping at the first number above db.last relies on the forms being iterated in ascending
    // order.
    if (form > db.last) break;
    texts.push_back({{"n", form}, {"name", text.name}, {"statement", text.statement}});
  }
  out += ",\"forms\":";
  out += texts.dump(-1, ' ', false, kReplace);
  out += ",\"references\":";
  out += references_json(references).dump(-1, ' ', false, kReplace);
  out += "}\n";
  return out;
}

std::string table1_csv(const CodeTable& table1) {
  const SmallNumbers numbers;
  std::string out;
  // Each code takes two bytes, itself and its comma; the 8 leaves room for the row label and line
  // end.
  out.reserve((table1.size() + 1) * (table1.size() * 2 + 8));
  for (size_t k = 0; k < table1.size(); ++k) {
    out += ',';
    numbers.append(out, static_cast<int>(k));
  }
  out += "\r\n";
  for (size_t n = 0; n < table1.size(); ++n) {
    numbers.append(out, static_cast<int>(n));
    for (char c : table1[n]) {
      out += ',';
      out += c;
    }
    out += "\r\n";
  }
  return out;
}
