#ifndef FUZZ_REFERENCE_READING_H_
#define FUZZ_REFERENCE_READING_H_

// The reference file read a second time, as its entry lines are described,
// for the fuzz targets to hold tabfill's reader to.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/codes.h"
#include "common/tables.h"

// The lines as a text-mode read into 100 characters meets them: CR LF is
// one line end, and a line is read in pieces of at most 99 characters, the
// line end included when it fits.
inline std::vector<std::string> pieces_of(std::string_view file) {
  std::string text;
  for (size_t i = 0; i < file.size(); ++i) {
    if (!(file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')) text += file[i];
  }
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    piece += c;
    if (c == '\n' || piece.size() == 99) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// The first three digit runs after the "\+" of an entry line; nothing for
// any other line.
inline std::optional<std::vector<std::string>> entry_runs(const std::string& piece) {
  size_t i = 0;
  while (i < piece.size() && piece[i] == ' ') ++i;
  if (piece.compare(i, 2, "\\+") != 0) return std::nullopt;
  if (i + 2 < piece.size() && piece[i + 2] == '&') return std::nullopt;
  std::vector<std::string> runs;
  std::string run;
  for (size_t j = i; j <= piece.size() && runs.size() < 3; ++j) {
    bool digit = j < piece.size() && piece[j] >= '0' && piece[j] <= '9';
    if (digit) {
      run += piece[j];
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  return runs;
}

// Whether the digits `a` show a larger number than the digits `b`.
inline bool shows_more(const std::string& a, const std::string& b) {
  auto without_zeros = [](const std::string& digits) {
    size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
  };
  std::string x = without_zeros(a), y = without_zeros(b);
  return x.size() != y.size() ? x.size() > y.size() : x > y;
}

// The first pass: the largest form number of the lines with two digit runs,
// or, when a run is longer than 9 digits, the largest such run as written.
struct FirstPass {
  std::optional<std::string> too_long;
  int max = 0;
};

inline FirstPass first_pass(const std::vector<std::string>& pieces) {
  FirstPass pass;
  for (const std::string& piece : pieces) {
    std::optional<std::vector<std::string>> runs = entry_runs(piece);
    if (!runs || runs->size() < 2) continue;
    for (size_t i = 0; i < 2; ++i) {
      const std::string& run = (*runs)[i];
      if (run.size() > 9) {
        if (!pass.too_long || shows_more(run, *pass.too_long)) pass.too_long = run;
      } else {
        pass.max = std::max(pass.max, std::stoi(run));
      }
    }
  }
  return pass;
}

// The second pass on a table of "0": the referenced codes stored, and the
// pairs given again with a code other than the one they hold, in order.
struct SecondPass {
  CodeTable table1;
  std::vector<std::pair<int, int>> duplicates;
};

inline SecondPass second_pass(const std::vector<std::string>& pieces, int max) {
  size_t forms = static_cast<size_t>(max) + 1;
  SecondPass pass{CodeTable(forms, std::vector<char>(forms, code::kUnknown)), {}};
  for (const std::string& piece : pieces) {
    std::optional<std::vector<std::string>> runs = entry_runs(piece);
    if (!runs || runs->size() < 3) continue;
    int row = std::stoi((*runs)[0]);
    int col = std::stoi((*runs)[1]);
    char code = (*runs)[2][0];
    char& entry = pass.table1[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (entry != code::kUnknown && entry != code) pass.duplicates.emplace_back(row, col);
    if (is_referenced(code)) entry = code;
  }
  return pass;
}

#endif  // FUZZ_REFERENCE_READING_H_
