/*
 * Checks the graph functions on tables written as rows of code characters, where row a, column b
 * holds the code of a, b. The expected lists and chains are worked out by hand.
 */
#include "common/implication_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows as strings of codes.
CodeTable table_of(const std::vector<std::string>& rows) {
  CodeTable table;
  for (const std::string& row : rows) table.emplace_back(row.begin(), row.end());
  return table;
}

TEST(ImplicationGraph, EdgesAreTheOnesOffTheDiagonal) {
  // Row 1, "3117", has '1' in columns 1 and 2; column 1 is the diagonal, so only 1 -> 2 remains.
  // The codes 0, 2, 3 and 7 give no edge.
  ImplicationGraph graph = direct_implications(table_of({"1210", "3117", "1012", "0001"}));
  EXPECT_EQ(graph.successors, (std::vector<std::vector<int>>{{2}, {2}, {0}, {}}));
  EXPECT_EQ(graph.predecessors, (std::vector<std::vector<int>>{{2}, {}, {0, 1}, {}}));
}

TEST(ImplicationGraph, ShortestChainPrefersFewerStepsThenSmallerForms) {
  // 2 -> 5 directly through 4 (two steps), or 2 -> 3 -> 6 -> 5 (three);
  // 2 -> 4 -> 5 and 2 -> 3 -> 5 tie once 3 -> 5 is added, and 3 wins.
  std::vector<std::string> rows = {"1000000", "0100000", "0011100", "0001001",
                                   "0000110", "0000010", "0000011"};
  ImplicationGraph graph = direct_implications(table_of(rows));
  std::vector<int> to_five = steps_to(graph, 5);
  EXPECT_EQ(shortest_chain(graph, to_five, 2), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(to_five[2], 2);
  EXPECT_EQ(to_five[0], -1);
  EXPECT_TRUE(shortest_chain(graph, to_five, 0).empty());
  EXPECT_EQ(shortest_chain(graph, to_five, 5), (std::vector<int>{5}));

  // The new edge puts 3 at distance 1 from 5, level with 4, so the distances have to be computed
  // again before the chain is asked for.
  rows[3][5] = '1';
  graph = direct_implications(table_of(rows));
  EXPECT_EQ(shortest_chain(graph, steps_to(graph, 5), 2), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(steps_from(graph, 2), (std::vector<int>{-1, -1, 0, 1, 1, 2, 2}));
}

}  // namespace
