/*
 * Checks generated files against the hidden order returned with them. The codes in table1 are
 * chained into a reachability matrix, which is compared with that order and searched for
 * non-implications that a chain contradicts. The same set of options, covering each shape with and
 * without equivalent forms, serves the tests of the order and of consistency. The text itself is
 * checked for repeatability and line format.
 */
#include "tools/reference_generator.h"

#include <gtest/gtest.h>

#include "common/codes.h"
#include "common/implication_graph.h"

namespace {

using Order = std::vector<std::vector<bool>>;

// The pairs that the "1" entries of a table chain together.
Order chains(const CodeTable& table1) {
  ImplicationGraph graph = direct_implications(table1);
  Order reach;
  for (size_t x = 0; x < table1.size(); ++x) {
    std::vector<int> steps = steps_from(graph, static_cast<int>(x));
    reach.emplace_back(steps.size());
    // A negative step count marks a form that no chain from x reaches.
    for (size_t y = 0; y < steps.size(); ++y) reach[x][y] = steps[y] >= 0;
  }
  return reach;
}

// A non-implication (a, b) that chains lead through: a chain from a to x,
// x implying y, a chain from y to b.
bool contradicts(const CodeTable& table1) {
  Order reach = chains(table1);
  for (size_t a = 0; a < table1.size(); ++a) {
    for (size_t b = 0; b < table1.size(); ++b) {
      // One lookup is enough because reach already covers whole chains: with 2 to 3 and 3 to 4
      // listed, reach[2][4] is true, and a non-implication at (2, 4) is a contradiction.
      if (is_referenced_non_implication(table1[a][b]) && reach[a][b]) return true;
    }
  }
  return false;
}

// Every shape, with and without equivalent forms.
std::vector<ReferenceOptions> cases() {
  std::vector<ReferenceOptions> out;
  int seed = 1;
  for (OrderShape shape : {OrderShape::sparse, OrderShape::layered, OrderShape::chain}) {
    for (double equivalent : {0.0, 0.3}) {
      ReferenceOptions o;
      o.last = 60;
      o.shape = shape;
      o.equivalent = equivalent;
      o.shortcuts = 0.5;
      // Leaves out about a fifth of the sparse edges, so that files telling only part of their
      // order are covered too.
      o.listed = shape == OrderShape::sparse ? 0.8 : 1.0;
      o.seed = static_cast<uint64_t>(seed++);
      out.push_back(o);
    }
  }
  return out;
}

TEST(ReferenceGenerator, HiddenOrderIsAPreorderWithForm1OnTopAndForm0AtTheBottom) {
  for (const ReferenceOptions& options : cases()) {
    GeneratedReference g = generate_reference(options);
    const Order& order = g.order;
    size_t n = order.size();
    ASSERT_EQ(n, 61u);
    bool equivalent_to_0_or_1 = false;
    for (size_t x = 0; x < n; ++x) {
      EXPECT_TRUE(order[x][x] && order[x][0] && order[1][x]) << x;
      for (size_t y = 0; y < n; ++y) {
        // Set when a form above 1 shares a class with form 0 or form 1, seen as implication both
        // ways.
        if (x > 1 && order[x][y] && order[y][x] && y < 2) equivalent_to_0_or_1 = true;
        if (options.shape == OrderShape::chain) {
          EXPECT_TRUE(order[x][y] || order[y][x]);
        }
        if (!order[x][y]) continue;
        for (size_t z = 0; z < n; ++z) {
          ASSERT_TRUE(!order[y][z] || order[x][z]) << x << " " << y << " " << z;
        }
      }
    }
    // Depends on the draws: of 59 forms, 0.3 join a class and a quarter of those pick form 0 or 1
    // outright, about 4 per file. Without equivalent forms it cannot happen.
    EXPECT_EQ(equivalent_to_0_or_1, options.equivalent > 0) << options.seed;
  }
}

TEST(ReferenceGenerator, ConsistentFilesFollowTheHiddenOrder) {
  for (const ReferenceOptions& options : cases()) {
    GeneratedReference g = generate_reference(options);
    size_t n = g.table1.size();
    Order reach = chains(g.table1);
    int non_implications = 0;
    for (size_t x = 0; x < n; ++x) {
      EXPECT_TRUE(g.table1[x][0] == code::kImplies && g.table1[1][x] == code::kImplies &&
                  g.table1[x][x] == code::kImplies);
      for (size_t y = 0; y < n; ++y) {
        char code = g.table1[x][y];
        ASSERT_TRUE(code == code::kUnknown || is_referenced(code));
        // Checked in one direction only, since unlisted edges leave implications that the file's
        // chains do not reach.
        EXPECT_TRUE(!reach[x][y] || g.order[x][y]) << x << " " << y;
        if (is_referenced_non_implication(code)) {
          EXPECT_FALSE(g.order[x][y]) << x << " " << y;
          ++non_implications;
        }
      }
    }
    // Keeps the checks above from passing on a table with hardly any non-implications; 61 are
    // asked for at the default of one per form.
    EXPECT_GT(non_implications, 30);
    EXPECT_FALSE(contradicts(g.table1));
  }
}

TEST(ReferenceGenerator, EveryRequestedContradictionIsReachedByChains) {
  for (int last : {4, 40}) {
    ReferenceOptions o;
    o.last = last;
    // With the ordinary non-implications off, only the requested one can make contradicts return
    // true. The size 4 is the smallest allowed and leaves few pairs to choose from.
    o.non_implications = 0;
    o.contradictions = 1;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      o.seed = seed;
      EXPECT_TRUE(contradicts(generate_reference(o).table1)) << last << " " << seed;
    }
  }
}

TEST(ReferenceGenerator, TextHoldsTheLargestFormAndIsTheSameForTheSameSeed) {
  ReferenceOptions o;
  o.last = 999;
  o.shape = OrderShape::chain;
  o.equivalent = 0.1;
  GeneratedReference a = generate_reference(o);
  EXPECT_EQ(a.table1.size(), 1000u);
  EXPECT_NE(a.text.find("999"), std::string::npos);
  EXPECT_EQ(a.text, generate_reference(o).text);
  o.seed = 2;
  EXPECT_NE(a.text, generate_reference(o).text);
  // Every line is short enough to be read whole, and ends in CR LF.
  size_t start = 0;
  while (start < a.text.size()) {
    size_t end = a.text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(end - start, 99u);
    // The first line feed after `start` must be the one of this CR LF, so a bare line feed inside
    // a line fails here.
    EXPECT_EQ(a.text.find('\n', start), end + 1);
    start = end + 2;
  }
}

}  // namespace
