#ifndef COMMON_NEAREST_NON_IMPLICATION_H_
#define COMMON_NEAREST_NON_IMPLICATION_H_

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/implication_graph.h"

// A referenced non-implication a, b gives "x does not imply y" when a chain
// of direct implications leads from a to x and one from y to b: were x to
// imply y, a would imply b. The nearest one for x, y takes the fewest steps
// in all (the chain from a to x, the step a, b, the chain from y to b), then
// the smallest a, then the smallest b; its chains are the shortest chains
// that shortest_chain gives. `kestan why`, `tabfill --check` and
// `tabfill --diff` all explain a non-implication so.

using FormPair = std::pair<int, int>;

// Whether a source a, b whose chains take `steps` in all is nearer than the
// best so far, `best` with `best_steps`.
inline bool nearer_source(int steps, FormPair source, int best_steps, FormPair best) {
  return steps < best_steps || (steps == best_steps && source < best);
}

// The nearest of `sources` (in any order) for x, y, given the steps of the
// shortest chains to x (steps_to) and from y (steps_from); nothing when
// none of them chains. `left_out` is never taken: a line is not explained
// by itself.
std::optional<FormPair> nearest_non_implication(const std::vector<int>& to_x,
                                                const std::vector<int>& from_y,
                                                std::span<const FormPair> sources,
                                                std::optional<FormPair> left_out = std::nullopt);

// A referenced non-implication with its two chains.
struct NonImplicationRoute {
  FormPair source;
  std::vector<int> a_to_x, y_to_b;  // both ends included
};

// The route through `source`, a, b, to x, y: `to_x` and `to_b` are the
// steps_to of x and of b.
NonImplicationRoute route_through(const ImplicationGraph& graph, const std::vector<int>& to_x,
                                  const std::vector<int>& to_b, FormPair source, int y);

#endif  // COMMON_NEAREST_NON_IMPLICATION_H_
