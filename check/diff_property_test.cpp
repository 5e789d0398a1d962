// On generated reference files and versions of them with lines left out:
// --diff lists exactly the pairs whose codes in the tables of tabfill's
// sweep change status, with those codes, and every line it names is an
// entry line of its file that the other file does not give.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "check/diff.h"
#include "common/reference_file.h"
#include "closure/sweep.h"
#include "check/testing/entry_lines.h"
#include "common/fixed_entries.h"
#include "common/reference_entries.h"
#include "tools/reference_generator.h"

namespace {

// Table 1 as tabfill builds it from the file: its reading, the fixed
// entries, its sweep.
CodeTable swept(const std::string& text) {
  ReferenceScan scan = scan_reference(text);
  std::size_t forms = static_cast<std::size_t>(scan.largest.value) + 1;
  CodeTable table1(forms, std::vector<char>(forms, '0'));
  fill_codes(scan.entries, table1);
  put_fixed_entries(table1);
  NumberTable table2(forms, std::vector<int16_t>(forms, 0));
  EXPECT_FALSE(closure_sweep(table1, table2).has_value());
  return table1;
}

using PairChange = std::tuple<int, int, char, char>;

char code_at(const CodeTable& table1, int x, int y) {
  return x < static_cast<int>(table1.size()) && y < static_cast<int>(table1.size()) ? table1[x][y]
                                                                                    : '0';
}

// The entries of a file by line: the pair and code each gives.
std::map<int, std::tuple<int, int, char>> entries_by_line(const std::string& text) {
  std::map<int, std::tuple<int, int, char>> out;
  for (const ReferenceEntry& e : reference_entries(text))
    out[e.line_number] = {e.row, e.col, e.code};
  return out;
}

bool gives(const std::string& text, int row, int col, char code) {
  for (const ReferenceEntry& e : reference_entries(text)) {
    if (e.row == row && e.col == col && e.code == code) return true;
  }
  return false;
}

TEST(DiffProperty, ListsTheChangesOfTheSweptTablesAndTheLinesThatMakeThem) {
  std::uint64_t seed = 300;
  for (OrderShape shape : {OrderShape::sparse, OrderShape::layered, OrderShape::chain}) {
    for (int every : {3, 10}) {
      ReferenceOptions options;
      options.last = 30;
      options.shape = shape;
      options.shortcuts = 0.3;
      options.open_questions = 0.5;
      options.seed = seed++;
      SCOPED_TRACE("seed " + std::to_string(options.seed));
      GeneratedReference full = generate_reference(options);
      std::string part = without_lines(full.text, 1, every);
      // Both directions: lines added and lines removed.
      for (bool forward : {true, false}) {
        const std::string& old_text = forward ? part : full.text;
        const std::string& new_text = forward ? full.text : part;
        CodeTable old_table = swept(old_text), new_table = swept(new_text);
        std::ostringstream out, err;
        ASSERT_EQ(run_diff({"old", {OpenStatus::opened, old_text}},
                           {"new", {OpenStatus::opened, new_text}}, DiffOptions{}, out, err),
                  0)
            << out.str();

        std::set<PairChange> listed;
        std::istringstream printed(out.str());
        for (std::string line; std::getline(printed, line);) {
          int x, y, consumed = 0;
          char from, to;
          if (std::sscanf(line.c_str(), "%d,%d: %c -> %c %n", &x, &y, &from, &to, &consumed) != 4)
            continue;
          listed.insert({x, y, from, to});
          bool added = line.find(", added ") != std::string::npos;
          bool removed = line.find(", removed ") != std::string::npos;
          // Only a form that one file does not have changes without a line.
          if (!added && !removed) {
            EXPECT_GE(std::max(x, y),
                      static_cast<int>(std::min(old_table.size(), new_table.size())))
                << line;
            continue;
          }
          const std::string& named_file = added ? new_text : old_text;
          const std::string& other_file = added ? old_text : new_text;
          std::map<int, std::tuple<int, int, char>> entries = entries_by_line(named_file);
          std::istringstream names(line.substr(line.find(added ? ", added " : ", removed ") + 1));
          int named = 0;
          for (std::string name; names >> name;) {
            if (!name.starts_with(added ? "new:" : "old:")) continue;
            int number = std::stoi(name.substr(4));
            ASSERT_TRUE(entries.contains(number)) << line;
            auto [row, col, code] = entries.at(number);
            EXPECT_FALSE(gives(other_file, row, col, code)) << line;
            ++named;
          }
          EXPECT_GT(named, 0) << line;
        }
        std::set<PairChange> expected;
        int forms = static_cast<int>(std::max(old_table.size(), new_table.size()));
        for (int x = 0; x < forms; ++x) {
          for (int y = 0; y < forms; ++y) {
            char from = code_at(old_table, x, y), to = code_at(new_table, x, y);
            if (change_group(from, to)) expected.insert({x, y, from, to});
          }
        }
        EXPECT_EQ(listed, expected);
      }
    }
  }
}

}  // namespace
