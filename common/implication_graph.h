#ifndef COMMON_IMPLICATION_GRAPH_H_
#define COMMON_IMPLICATION_GRAPH_H_

#include <vector>

#include "common/fixed_entries.h"
#include "common/tables.h"

// The direct implications of a table as a graph: an edge a -> b for every
// pair a != b whose code is "1" (a referenced implication or a fixed entry).
// Chains of such edges are what explains an implication, and what a
// non-implication is checked against.
struct ImplicationGraph {
  std::vector<std::vector<int>> successors;    // per form, ascending
  std::vector<std::vector<int>> predecessors;  // per form, ascending
};

ImplicationGraph direct_implications(const CodeTable& table);

// Steps of the shortest chain from every form to `target` (steps_to) or from
// `source` to every form (steps_from); -1 where there is no chain, 0 at the
// end itself.
std::vector<int> steps_to(const ImplicationGraph& graph, int target);
std::vector<int> steps_from(const ImplicationGraph& graph, int source);

// The next form after `form` on its shortest chain to a target: the
// smallest of its successors (ascending) that is one step nearer, as
// `nearer(successor)` tells. Every such successor still ends a shortest
// chain, so the first choice that differs is the smallest it can be, and the
// chain is the smallest in chain order among those of its length. -1 when
// none is nearer.
template <typename Successors, typename Nearer>
int next_on_chain(const Successors& successors, Nearer nearer) {
  for (int next : successors) {
    if (nearer(next)) return next;
  }
  return -1;
}

// The shortest chain from `source` to the target whose steps_to are given,
// both ends included ({source} when source is the target). Among chains of
// that length, the one whose forms, in chain order, are smallest
// lexicographically. Empty when there is no chain.
std::vector<int> shortest_chain(const ImplicationGraph& graph,
                                const std::vector<int>& steps_to_target, int source);

#endif  // COMMON_IMPLICATION_GRAPH_H_
