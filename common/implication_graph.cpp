/*
 * Turns a code table into adjacency lists and answers distance and chain questions on them by
 * breadth-first search. Distances to a form walk the predecessors, distances from it the
 * successors. A chain is then read off greedily, going down the distances one step at a time.
 */
#include "common/implication_graph.h"

#include <cstddef>

#include "common/codes.h"

namespace {

using Adjacency = std::vector<std::vector<int>>;

std::vector<int> breadth_first_steps(const Adjacency& edges, int start) {
  // The -1 doubles as the mark for forms not yet visited, so each form is queued at most once and
  // cycles end.
  std::vector<int> steps(edges.size(), -1);
  std::vector<int> queue{start};
  steps[start] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    int form = queue[head];
    for (int next : edges[form]) {
      if (steps[next] >= 0) continue;
      steps[next] = steps[form] + 1;
      queue.push_back(next);
    }
  }
  return steps;
}

}  // namespace

ImplicationGraph direct_implications(const CodeTable& table) {
  int forms = static_cast<int>(table.size());
  ImplicationGraph graph;
  graph.successors.resize(forms);
  graph.predecessors.resize(forms);
  // Rows in order and columns in order keep both lists ascending.
  for (int a = 0; a < forms; ++a) {
    for (int b = 0; b < forms; ++b) {
      if (a == b || table[a][b] != code::kImplies) continue;
      graph.successors[a].push_back(b);
      graph.predecessors[b].push_back(a);
    }
  }
  return graph;
}

std::vector<int> steps_to(const ImplicationGraph& graph, int target) {
  return breadth_first_steps(graph.predecessors, target);
}

std::vector<int> steps_from(const ImplicationGraph& graph, int source) {
  return breadth_first_steps(graph.successors, source);
}

std::vector<int> shortest_chain(const ImplicationGraph& graph,
                                const std::vector<int>& steps_to_target, int source) {
  if (steps_to_target[source] < 0) return {};
  std::vector<int> chain{source};
  // The distances must come from steps_to on this same graph: then a form at distance d > 0 has a
  // successor at d - 1, and next_on_chain cannot return -1.
  for (int form = source; steps_to_target[form] > 0;) {
    form = next_on_chain(graph.successors[form], [&](int next) {
      return steps_to_target[next] == steps_to_target[form] - 1;
    });
    chain.push_back(form);
  }
  return chain;
}
