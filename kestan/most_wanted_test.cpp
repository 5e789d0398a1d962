#include "kestan/most_wanted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "kestan/command_data.h"
#include "kestan/testing/command_fixture.h"
#include "tabfill/tabfill.h"
#include "tools/reference_generator.h"

namespace {

bool implies_or_same(const CodeTable& table1, int a, int b) {
  return a == b || is_implication(table1[a][b]);
}
bool unknown_pair(const CodeTable& table1, int a, int b) {
  return is_unknown(table1[a][b]) && !is_fixed_entry(a, b);
}

CodeTable sample_table() {
  TempFolder folder;
  for (const auto& [name, bytes] : sample_database()) folder.write(name, bytes);
  std::ostringstream err;
  return load_database(folder.path(), err).value().table1;
}

// Each pair before the next by the ranking rule: the larger count more
// first, then the smaller, then the forms.
void expect_in_ranking_order(const std::vector<WantedPair>& ranked) {
  auto key = [](const WantedPair& w) {
    return std::tuple(-std::max(w.if_implies, w.if_not), -std::min(w.if_implies, w.if_not), w.n,
                      w.k);
  };
  for (size_t i = 1; i < ranked.size(); ++i) ASSERT_LT(key(ranked[i - 1]), key(ranked[i])) << i;
}

// The counts of every ranked pair against a count over all pairs of forms,
// the pairs against the unknown pairs of smallest class members, and the
// order against the ranking rule.
TEST(MostWanted, CountsAreThoseOfADirectCount) {
  CodeTable table1 = sample_table();
  int forms = static_cast<int>(table1.size());
  auto smallest_of_class = [&](int x) {
    for (int y = 0; y < x; ++y) {
      if (implies_or_same(table1, x, y) && implies_or_same(table1, y, x)) return false;
    }
    return true;
  };
  std::set<std::pair<int, int>> expected_pairs;
  for (int x = 0; x < forms; ++x) {
    for (int y = 0; y < forms; ++y) {
      if (smallest_of_class(x) && smallest_of_class(y) && unknown_pair(table1, x, y))
        expected_pairs.insert({x, y});
    }
  }
  WantedPairs wanted = most_wanted(table1);
  const std::vector<WantedPair>& ranked = wanted.ranked;
  EXPECT_EQ(wanted.total, ranked.size());
  std::set<std::pair<int, int>> pairs;
  for (const WantedPair& p : ranked) {
    pairs.insert({p.n, p.k});
    long if_implies = 0, if_not = 0;
    bool asked = false;
    for (int a = 0; a < forms; ++a) {
      for (int b = 0; b < forms; ++b) {
        if (!unknown_pair(table1, a, b)) continue;
        if (implies_or_same(table1, a, p.n) && implies_or_same(table1, p.k, b)) ++if_implies;
        if (implies_or_same(table1, p.n, a) && implies_or_same(table1, b, p.k)) ++if_not;
        bool members = implies_or_same(table1, a, p.n) && implies_or_same(table1, p.n, a) &&
                       implies_or_same(table1, b, p.k) && implies_or_same(table1, p.k, b);
        if (members && table1[a][b] == code::kOpen) asked = true;
      }
    }
    EXPECT_EQ(p.if_implies, if_implies) << p.n << "," << p.k;
    EXPECT_EQ(p.if_not, if_not) << p.n << "," << p.k;
    EXPECT_EQ(p.asked, asked) << p.n << "," << p.k;
  }
  EXPECT_EQ(pairs, expected_pairs);
  expect_in_ranking_order(ranked);
}

TEST(MostWanted, WithAFormOnlyThePairsOfItsClass) {
  CodeTable table1 = sample_table();
  std::vector<WantedPair> all = most_wanted(table1).ranked;
  for (int form : {32, 5}) {
    int name = form == 32 ? 31 : 5;
    std::vector<WantedPair> expected;
    std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                 [&](const WantedPair& p) { return p.n == name || p.k == name; });
    std::vector<WantedPair> focused = most_wanted(table1, form).ranked;
    ASSERT_EQ(focused.size(), expected.size()) << form;
    for (size_t i = 0; i < focused.size(); ++i) {
      EXPECT_EQ(std::tie(focused[i].n, focused[i].k, focused[i].if_implies, focused[i].if_not),
                std::tie(expected[i].n, expected[i].k, expected[i].if_implies, expected[i].if_not));
    }
  }
}

bool same(const WantedPair& p, const WantedPair& q) {
  return std::tie(p.n, p.k, p.if_implies, p.if_not, p.asked) ==
         std::tie(q.n, q.k, q.if_implies, q.if_not, q.asked);
}

CodeTable generated_table(OrderShape shape, double equivalent, double non_implications) {
  ReferenceOptions options;
  options.last = 299;
  options.shape = shape;
  options.layers = 5;
  options.layer_density = 0.05;
  options.equivalent = equivalent;
  options.non_implications = non_implications;
  options.open_questions = 0.5;
  options.seed = 3;
  TempFolder folder;
  folder.write("rfb1.tex", generate_reference(options).text);
  std::istringstream answers("y\n");
  std::ostringstream screen, err;
  run_tabfill(answers, screen, folder.path());
  return load_database(folder.path(), err).value().table1;
}

// Over 300 forms the rows of bits take several words: the counts of every
// pair against the two products of I and U counted entry by entry, and the
// order of so many pairs.
TEST(MostWanted, CountsOverManyWordsAreThoseOfTheProducts) {
  CodeTable table1 = generated_table(OrderShape::layered, 0.1, 1.0);
  int forms = static_cast<int>(table1.size());
  // (U I^T)(a, y) and (I U)(x, b), then the products' entries for the pairs.
  std::vector<std::vector<long>> u_it(forms, std::vector<long>(forms, 0));
  std::vector<std::vector<long>> i_u(forms, std::vector<long>(forms, 0));
  for (int a = 0; a < forms; ++a) {
    for (int b = 0; b < forms; ++b) {
      if (!unknown_pair(table1, a, b)) continue;
      for (int f = 0; f < forms; ++f) {
        if (implies_or_same(table1, f, b)) ++u_it[a][f];
        if (implies_or_same(table1, f, a)) ++i_u[f][b];
      }
    }
  }
  WantedPairs wanted = most_wanted(table1);
  ASSERT_GT(wanted.ranked.size(), 1000u);
  for (const WantedPair& p : wanted.ranked) {
    long if_implies = 0, if_not = 0;
    for (int f = 0; f < forms; ++f) {
      if (implies_or_same(table1, f, p.n)) if_implies += u_it[f][p.k];
      if (implies_or_same(table1, f, p.k)) if_not += i_u[p.n][f];
    }
    ASSERT_EQ(p.if_implies, if_implies) << p.n << "," << p.k;
    ASSERT_EQ(p.if_not, if_not) << p.n << "," << p.k;
  }
  expect_in_ranking_order(wanted.ranked);
}

// The first `top` of the ranking chosen apart, by bounds or from all
// counts, are the whole ranking's first: on the sample, on 300 forms of
// each shape, and on a table where nothing is known but the fixed entries,
// so that every pair's bound is the same and tells nothing.
TEST(MostWanted, TheTopPairsAreTheFirstOfTheWholeRanking) {
  CodeTable nothing_known(300, std::vector<char>(300, code::kUnknown));
  for (int n = 0; n < 300; ++n) {
    nothing_known[n][0] = nothing_known[n][n] = nothing_known[1][n] = code::kImplies;
  }
  std::vector<std::pair<std::string, CodeTable>> tables{
      {"sample", sample_table()},
      {"layered", generated_table(OrderShape::layered, 0.1, 1.0)},
      {"sparse", generated_table(OrderShape::sparse, 0.0, 3.0)},
      {"chain", generated_table(OrderShape::chain, 0.2, 0.5)},
      {"nothing known", nothing_known}};
  for (const auto& [name, table1] : tables) {
    for (std::optional<int> form : {std::optional<int>{}, std::optional<int>{32}}) {
      WantedPairs all = most_wanted(table1, form);
      for (std::size_t top : {std::size_t{0}, std::size_t{1}, std::size_t{20}, std::size_t{300},
                              all.total, all.total + 5}) {
        WantedPairs first = most_wanted(table1, form, top);
        EXPECT_EQ(first.total, all.total) << name;
        ASSERT_EQ(first.ranked.size(), std::min(top, all.total)) << name;
        for (std::size_t i = 0; i < first.ranked.size(); ++i)
          EXPECT_TRUE(same(first.ranked[i], all.ranked[i])) << name << " " << top << " " << i;
      }
    }
  }
}

// The same on small tables of random codes, not closed, where equal counts
// and equal bounds abound: the bounds hold for any table.
TEST(MostWanted, TheTopPairsOfRandomTablesAreTheFirstOfTheWholeRanking) {
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    int forms = std::uniform_int_distribution<int>(2, 70)(random);
    std::discrete_distribution<int> code_of({std::uniform_real_distribution<double>(1, 9)(random),
                                             std::uniform_real_distribution<double>(0, 3)(random),
                                             1.0, 1.0});
    CodeTable table1(forms, std::vector<char>(forms, code::kUnknown));
    for (int a = 0; a < forms; ++a) {
      for (int b = 0; b < forms; ++b) {
        table1[a][b] = std::string("0247")[static_cast<std::size_t>(code_of(random))];
        if (b == 0 || a == 1 || a == b) table1[a][b] = code::kImplies;
      }
    }
    WantedPairs all = most_wanted(table1);
    for (std::size_t top : {std::size_t{1}, std::size_t{3}, std::size_t{20}}) {
      WantedPairs first = most_wanted(table1, std::nullopt, top);
      ASSERT_EQ(first.total, all.total) << round;
      ASSERT_EQ(first.ranked.size(), std::min(top, all.total)) << round;
      for (std::size_t i = 0; i < first.ranked.size(); ++i)
        ASSERT_TRUE(same(first.ranked[i], all.ranked[i])) << round << " " << top << " " << i;
    }
  }
}

}  // namespace
