#include "query/database_export.h"

#include <nlohmann/json.hpp>

#include <array>

#include "query/form_facts.h"

namespace {

// The decimal text of every number that a table file can hold (0 to 999):
// tables of a million entries are written by copying these, not by
// formatting each number anew.
class SmallNumbers {
 public:
  SmallNumbers() {
    for (int i = 0; i < kCount; ++i) text_[i] = std::to_string(i);
  }
  void append(std::string& out, int value) const {
    if (value >= 0 && value < kCount) {
      out += text_[value];
    } else {
      out += std::to_string(value);
    }
  }

 private:
  static constexpr int kCount = 1000;
  std::array<std::string, kCount> text_;
};

}  // namespace

std::string database_json(const Database& db, const std::vector<ModelEntry>& models) {
  const SmallNumbers numbers;
  std::string out = "{\"last\":";
  numbers.append(out, db.last);
  out += ",\"table1\":[";
  for (size_t n = 0; n < db.im.size(); ++n) {
    out += n ? ",\"" : "\"";
    // Codes are digits, which JSON strings carry as they are.
    out.append(db.im[n].begin(), db.im[n].end());
    out += '"';
  }
  out += "],\"table2\":[";
  for (size_t n = 0; n < db.r1.size(); ++n) {
    out += n ? ",[" : "[";
    for (size_t k = 0; k < db.r1[n].size(); ++k) {
      if (k) out += ',';
      numbers.append(out, db.r1[n][k]);
    }
    out += ']';
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ModelEntry& entry : models) {
    list.push_back({{"name", model_name(entry)}, {"true", entry.trueinM}, {"false", entry.falseinM}});
  }
  out += "],\"models\":";
  out += list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  out += "}\n";
  return out;
}

std::string table1_csv(const CodeTable& im) {
  const SmallNumbers numbers;
  std::string out;
  for (size_t k = 0; k < im.size(); ++k) {
    out += ',';
    numbers.append(out, static_cast<int>(k));
  }
  out += "\r\n";
  for (size_t n = 0; n < im.size(); ++n) {
    numbers.append(out, static_cast<int>(n));
    for (char c : im[n]) {
      out += ',';
      out += c;
    }
    out += "\r\n";
  }
  return out;
}
