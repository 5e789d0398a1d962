/*
 * Checks explain against a slow, independent reckoning. The main test generates reference texts,
 * builds table 1 from each through tabfill, and compares every entry's explanation with distances
 * found by breadth-first search and with a full scan of the possible source entries. It also
 * confirms that the steps themselves prove the entry and that each step not fixed is cited by a
 * line giving that very entry. A small handmade table then settles which of two equally short
 * chains is taken.
 */
#include "kestan/explanation.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "tabfill/tabfill.h"
#include "common/codes.h"
#include "common/reference_entries.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

using Distances = std::vector<std::vector<int>>;

// Steps of the shortest chain of "1"s and fixed entries between every two
// forms, breadth first from each form over the table itself; -1 for none.
Distances chain_steps(const CodeTable& table1) {
  int forms = static_cast<int>(table1.size());
  Distances d(forms, std::vector<int>(forms, -1));
  for (int from = 0; from < forms; ++from) {
    std::deque<int> queue{from};
    // Distance 0 also marks the start as visited, so that no edge leading back to it can queue it
    // again.
    d[from][from] = 0;
    while (!queue.empty()) {
      int x = queue.front();
      queue.pop_front();
      for (int y = 0; y < forms; ++y) {
        // A "2" is no edge: it is derived, and counting it as one step would make chains look
        // shorter than explain can make them.
        bool edge = table1[x][y] == code::kImplies || is_fixed_entry(x, y);
        // The search goes outward by distance, so the first time y is met is by a shortest chain.
        if (edge && d[from][y] < 0) {
          d[from][y] = d[from][x] + 1;
          queue.push_back(y);
        }
      }
    }
  }
  return d;
}

// What explain should report for one entry; a and b stay -1 for an implication.
struct Expected {
  int length = 0;
  int a = -1;  // the referenced non-implication chosen, for a non-implication
  int b = -1;
};

Expected expected_explanation(const CodeTable& table1, const Distances& d, int n, int k) {
  char c = table1[n][k];
  // An entry n,n has distance 0 but counts 1, since explain names the entry itself as a step.
  if (is_implication(c)) return {n == k ? 1 : d[n][k]};
  char kind = is_zf_non_implication(c) ? code::kNotZf : code::kNotZf0;
  Expected best{-1};
  int forms = static_cast<int>(table1.size());
  for (int a = 0; a < forms; ++a) {
    for (int b = 0; b < forms; ++b) {
      if (table1[a][b] != kind || d[a][n] < 0 || d[k][b] < 0) continue;
      // With two steps from a to n and one from k to b, the total is 2 + 1 + 1 = 4.
      int total = d[a][n] + 1 + d[k][b];
      // The strict comparison keeps the smallest a, then the smallest b, among equal totals; the
      // test demands the same choice from explain.
      if (best.length < 0 || total < best.length) best = {total, a, b};
    }
  }
  return best;
}

// Forms that `steps`' implications lead to from `from`.
std::vector<bool> reached(const std::vector<ExplanationStep>& steps, int from, int forms) {
  std::vector<bool> seen(forms, false);
  seen[from] = true;
  // Passes repeat until one adds nothing, so the order of the steps does not matter, nor does a
  // step dropped as a repeat.
  for (bool grew = true; grew;) {
    grew = false;
    for (const ExplanationStep& s : steps) {
      if (is_implication(s.code) && seen[s.n] && !seen[s.k]) grew = seen[s.k] = true;
    }
  }
  return seen;
}

CodeTable built_table(const std::string& rfb1, const std::filesystem::path& folder) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // tabfill reads it.
  std::ofstream(folder / "rfb1.tex", std::ios::binary) << rfb1;
  std::istringstream answers("y\n");
  std::ostringstream screen;
  run_tabfill(answers, screen, folder);
  std::ostringstream err;
  std::optional<Database> db = load_database(folder, err);
  if (!db) throw std::runtime_error(err.str());
  return db->table1;
}

// Every entry of generated databases of each shape: every step an entry
// that is referenced (and cited by a line that gives it) or fixed, the steps
// proving the entry, and no shorter explanation than theirs existing.
TEST(Explanation, IsAShortestOneFromReferencedEntries) {
  for (OrderShape shape : {OrderShape::sparse, OrderShape::layered, OrderShape::chain}) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      ReferenceOptions options;
      options.last = 24;
      options.shape = shape;
      options.equivalent = 0.2;
      options.listed = 0.8;
      options.shortcuts = 0.3;
      options.seed = seed;
      GeneratedReference g = generate_reference(options);
      TempFolder folder;
      CodeTable table1 = built_table(g.text, folder.path());
      Citations citations(g.text, table1);
      std::map<int, ReferenceEntry> lines;
      for (const ReferenceEntry& entry : reference_entries(g.text))
        lines[entry.line_number] = entry;
      ImplicationGraph graph = direct_implications(table1);
      Distances d = chain_steps(table1);
      int forms = static_cast<int>(table1.size());
      for (int n = 0; n < forms; ++n) {
        for (int k = 0; k < forms; ++k) {
          std::string where =
              "seed " + std::to_string(seed) + " at " + std::to_string(n) + "," + std::to_string(k);
          Explanation e = explain(table1, graph, &citations, n, k);
          ASSERT_FALSE(e.stale) << where;
          if (is_unknown(table1[n][k])) {
            EXPECT_TRUE(e.steps.empty()) << where;
            continue;
          }
          Expected expected = expected_explanation(table1, d, n, k);
          // length is compared, not steps.size(), because a step shared by both chains is listed
          // once but counted twice.
          ASSERT_EQ(e.length, expected.length) << where;
          int non_implications = 0;
          for (const ExplanationStep& s : e.steps) {
            if (s.fixed) {
              EXPECT_TRUE(is_fixed_entry(s.n, s.k)) << where;
              continue;
            }
            EXPECT_EQ(table1[s.n][s.k], s.code) << where;
            EXPECT_TRUE(is_referenced(s.code)) << where;
            ASSERT_TRUE(s.line.has_value()) << where;
            EXPECT_EQ(lines[*s.line].row, s.n) << where;
            EXPECT_EQ(lines[*s.line].col, s.k) << where;
            if (is_non_implication(s.code)) {
              ++non_implications;
              EXPECT_EQ(s.n, expected.a) << where;
              EXPECT_EQ(s.k, expected.b) << where;
            }
          }
          if (is_implication(table1[n][k])) {
            EXPECT_TRUE(reached(e.steps, n, forms)[k]) << where;
          } else {
            // One referenced a,b with a leading to n and k leading to b is what refutes "n implies
            // k"; the next two checks establish those chains.
            ASSERT_EQ(non_implications, 1) << where;
            EXPECT_TRUE(reached(e.steps, expected.a, forms)[n]) << where;
            EXPECT_TRUE(reached(e.steps, k, forms)[expected.b]) << where;
          }
        }
      }
    }
  }
}

// Among chains of one length, the one whose forms are smallest in chain
// order: 2 -> 3 -> 5 rather than 2 -> 4 -> 5.
TEST(Explanation, TakesTheSmallestOfEqualChains) {
  CodeTable table1(6, std::vector<char>(6, '0'));
  for (int x = 0; x < 6; ++x) {
    // Column 0, row 1 and the diagonal are filled as implications, as in a real table.
    table1[x][0] = table1[1][x] = table1[x][x] = '1';
  }
  table1[2][4] = table1[4][5] = table1[2][3] = table1[3][5] = '1';
  // A "1" here would be a direct link and give a chain of one step; "2" forces the choice between
  // 3 and 4.
  table1[2][5] = '2';
  Explanation e = explain(table1, direct_implications(table1), nullptr, 2, 5);
  ASSERT_EQ(e.steps.size(), 2u);
  EXPECT_EQ(e.steps[0].k, 3);
  EXPECT_EQ(e.steps[1].n, 3);
  EXPECT_FALSE(e.steps[0].line.has_value());
}

}  // namespace
