/*
 * Finds chains of implications by searching one graph built from the table's direct implications.
 * The finder keeps each search by form, so chains and non-implication routes share them. A chain
 * that must avoid one step is searched afresh on a graph changed for the moment and then restored.
 */
#include "check/check_chains.h"

#include <algorithm>
#include <cstddef>

ChainFinder::ChainFinder(const CodeTable& table1)
    : graph_(direct_implications(table1)), to_(table1.size()), from_(table1.size()) {}

const std::vector<int>& ChainFinder::steps_to(int target) {
  std::vector<int>& steps = to_[static_cast<std::size_t>(target)];
  // Empty means not searched yet. The outer vector keeps its size after construction, so a
  // returned reference survives searches for other forms.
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

std::optional<NonImplicationRoute> non_implication_route(ChainFinder& finder,
                                                         const std::vector<FormPair>& sources,
                                                         int x, int y, bool others_only) {
  std::optional<FormPair> source =
      nearest_non_implication(finder.steps_to(x), finder.steps_from(y), sources,
                              others_only ? std::optional(FormPair(x, y)) : std::nullopt);
  if (!source) return std::nullopt;
  // A stored pair a, b rules out x -> y when a reaches x and y reaches b, since x -> y would
  // complete a chain from a to b.
  return route_through(finder.graph(), finder.steps_to(x), finder.steps_to(source->second), *source,
                       y);
}

std::vector<int> chain_without_step(ImplicationGraph& graph, int a, int b) {
  std::vector<int>& successors = graph.successors[static_cast<std::size_t>(a)];
  std::vector<int>& predecessors = graph.predecessors[static_cast<std::size_t>(b)];
  auto successor = std::find(successors.begin(), successors.end(), b);
  auto predecessor = std::find(predecessors.begin(), predecessors.end(), a);
  bool direct = successor != successors.end();
  // Offsets are taken before erasing, which invalidates the iterators; they put both entries back
  // in their old places.
  std::ptrdiff_t s = successor - successors.begin(), p = predecessor - predecessors.begin();
  if (direct) {
    successors.erase(successor);
    predecessors.erase(predecessor);
  }
  // Searches made before the removal could still lead through the step.
  std::vector<int> chain = shortest_chain(graph, steps_to(graph, b), a);
  if (direct) {
    successors.insert(successors.begin() + s, b);
    predecessors.insert(predecessors.begin() + p, a);
  }
  return chain;
}
