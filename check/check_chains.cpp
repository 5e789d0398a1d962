#include "check/check_chains.h"

#include <algorithm>
#include <cstddef>

ChainFinder::ChainFinder(const CodeTable& table1)
    : graph_(direct_implications(table1)), to_(table1.size()), from_(table1.size()) {}

const std::vector<int>& ChainFinder::steps_to(int target) {
  std::vector<int>& steps = to_[static_cast<std::size_t>(target)];
  if (steps.empty()) steps = ::steps_to(graph_, target);
  return steps;
}

const std::vector<int>& ChainFinder::steps_from(int source) {
  std::vector<int>& steps = from_[static_cast<std::size_t>(source)];
  if (steps.empty()) steps = ::steps_from(graph_, source);
  return steps;
}

std::vector<int> ChainFinder::chain(int source, int target) {
  return shortest_chain(graph_, steps_to(target), source);
}

std::optional<NonImplicationRoute> non_implication_route(
    ChainFinder& finder, const std::vector<std::pair<int, int>>& sources, int x, int y,
    bool others_only) {
  const std::vector<int>& to_x = finder.steps_to(x);
  const std::vector<int>& from_y = finder.steps_from(y);
  std::optional<std::pair<int, int>> best;
  int best_steps = 0;
  for (const auto& [a, b] : sources) {
    if (others_only && a == x && b == y) continue;
    int steps_a = to_x[static_cast<std::size_t>(a)];
    int steps_b = from_y[static_cast<std::size_t>(b)];
    if (steps_a < 0 || steps_b < 0) continue;
    if (!best || steps_a + steps_b < best_steps ||
        (steps_a + steps_b == best_steps && std::pair(a, b) < *best)) {
      best = std::pair(a, b);
      best_steps = steps_a + steps_b;
    }
  }
  if (!best) return std::nullopt;
  return NonImplicationRoute{*best, finder.chain(best->first, x), finder.chain(y, best->second)};
}

std::vector<int> chain_without_step(ImplicationGraph& graph, int a, int b) {
  std::vector<int>& successors = graph.successors[static_cast<std::size_t>(a)];
  std::vector<int>& predecessors = graph.predecessors[static_cast<std::size_t>(b)];
  auto successor = std::find(successors.begin(), successors.end(), b);
  auto predecessor = std::find(predecessors.begin(), predecessors.end(), a);
  bool direct = successor != successors.end();
  std::ptrdiff_t s = successor - successors.begin(), p = predecessor - predecessors.begin();
  if (direct) {
    successors.erase(successor);
    predecessors.erase(predecessor);
  }
  std::vector<int> chain = shortest_chain(graph, steps_to(graph, b), a);
  if (direct) {
    successors.insert(successors.begin() + s, b);
    predecessors.insert(predecessors.begin() + p, a);
  }
  return chain;
}
