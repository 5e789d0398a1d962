#ifndef CHECK_CHECK_CHAINS_H_
#define CHECK_CHECK_CHAINS_H_

#include <optional>
#include <utility>
#include <vector>

#include "common/implication_graph.h"
#include "common/nearest_non_implication.h"
#include "common/tables.h"

// Shortest chains of a starting table's direct implications (its "1"
// entries, fixed entries included), keeping the breadth-first search of each
// form asked about so that every chain towards one form costs one search.
class ChainFinder {
 public:
  explicit ChainFinder(const CodeTable& table1);

  const ImplicationGraph& graph() const { return graph_; }
  const std::vector<int>& steps_to(int target);
  const std::vector<int>& steps_from(int source);
  // The shortest chain, smallest forms first among equals, both ends
  // included; empty when there is none.
  std::vector<int> chain(int source, int target);

 private:
  ImplicationGraph graph_;
  std::vector<std::vector<int>> to_, from_;  // empty until searched
};

// The nearest of the stored non-implications `sources` for x, y, with its
// chains, or nothing; (x, y) itself is left out of the sources when
// `others_only`.
std::optional<NonImplicationRoute> non_implication_route(ChainFinder& finder,
                                                         const std::vector<FormPair>& sources,
                                                         int x, int y, bool others_only);

// The shortest chain from a to b that does not take the direct step a -> b.
std::vector<int> chain_without_step(ImplicationGraph& graph, int a, int b);

#endif  // CHECK_CHECK_CHAINS_H_
