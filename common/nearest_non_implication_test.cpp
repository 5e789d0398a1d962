/*
 * Checks the choice of the nearest source on hand-made distances, then the two chains of a route
 * on a small graph. No graph stands behind the distances of the first test, so each case can set
 * its sums freely.
 */
#include "common/nearest_non_implication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NearestNonImplication, FewestStepsThenTheSmallestPair) {
  // Steps from each of forms 0 to 4 to x, and from y to each.
  const std::vector<int> to_x{2, 0, 1, -1, 1};
  const std::vector<int> from_y{1, 3, 0, 0, -1};
  struct Case {
    const char* name;
    std::vector<FormPair> sources;
    std::optional<FormPair> left_out;
    std::optional<FormPair> nearest;
  };
  // In the first case the sums are 2 + 1 = 3 for 0, 0, then 1 + 0 = 1 for 2, 2 and 0 + 3 = 3 for
  // 1, 1. The pair left out, 1, 2, would win with 0.
  const Case cases[] = {
      {"fewest steps in all", {{0, 0}, {2, 2}, {1, 1}}, std::nullopt, FormPair{2, 2}},
      {"equal steps: the smaller first form", {{2, 3}, {1, 0}}, std::nullopt, FormPair{1, 0}},
      {"equal steps and first form: the smaller second",
       {{2, 3}, {2, 2}},
       std::nullopt,
       FormPair{2, 2}},
      {"no chain to x or from y", {{3, 2}, {4, 4}}, std::nullopt, std::nullopt},
      {"the pair left out", {{1, 2}, {2, 3}}, FormPair{1, 2}, FormPair{2, 3}},
      {"no sources", {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearest_non_implication(to_x, from_y, c.sources, c.left_out), c.nearest) << c.name;
  }
}

TEST(NearestNonImplication, RouteTakesTheShortestChainsBothWays) {
  // 0 -> 1 -> 3 and 0 -> 2 -> 3; 3 -> 4.
  ImplicationGraph graph;
  // Both lists must describe the same edges, since steps_to follows predecessors and
  // shortest_chain follows successors.
  graph.successors = {{1, 2}, {3}, {3}, {4}, {}};
  graph.predecessors = {{}, {0}, {0}, {1, 2}, {3}};
  NonImplicationRoute route =
      route_through(graph, steps_to(graph, 3), steps_to(graph, 4), {1, 4}, 0);
  EXPECT_EQ(route.source, (FormPair{1, 4}));
  EXPECT_EQ(route.a_to_x, (std::vector<int>{1, 3}));
  EXPECT_EQ(route.y_to_b, (std::vector<int>{0, 1, 3, 4}));
}

}  // namespace
