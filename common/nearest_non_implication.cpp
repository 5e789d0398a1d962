/*
 * Picks the source with the shortest pair of chains from precomputed distances, and builds the
 * chains themselves only for a source already chosen.
 */
#include "common/nearest_non_implication.h"

#include <cstddef>

std::optional<FormPair> nearest_non_implication(const std::vector<int>& to_x,
                                                const std::vector<int>& from_y,
                                                std::span<const FormPair> sources,
                                                std::optional<FormPair> left_out) {
  std::optional<FormPair> best;
  int best_steps = 0;
  for (FormPair source : sources) {
    // An empty left_out equals no pair, so nothing is skipped then.
    if (source == left_out) continue;
    int steps_a = to_x[static_cast<std::size_t>(source.first)];
    int steps_b = from_y[static_cast<std::size_t>(source.second)];
    if (steps_a < 0 || steps_b < 0) continue;
    // The step a, b is not counted: it would add one to every source and leave the order
    // unchanged. best_steps means nothing until best is set.
    if (!best || nearer_source(steps_a + steps_b, source, best_steps, *best)) {
      best = source;
      best_steps = steps_a + steps_b;
    }
  }
  return best;
}

NonImplicationRoute route_through(const ImplicationGraph& graph, const std::vector<int>& to_x,
                                  const std::vector<int>& to_b, FormPair source, int y) {
  return {source, shortest_chain(graph, to_x, source.first), shortest_chain(graph, to_b, y)};
}
