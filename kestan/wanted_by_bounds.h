#ifndef KESTAN_WANTED_BY_BOUNDS_H_
#define KESTAN_WANTED_BY_BOUNDS_H_

// The first few of the ranking of the unknown pairs, counting only the
// pairs whose counts may still reach them.

#include <cstddef>
#include <optional>

#include "kestan/wanted_rows.h"

// The first `limit` (below kFewPairs) of the ranking; none when the bounds
// leave so many pairs to count that counting all pairs at once costs less.
std::optional<Ranking> ranking_by_bounds(const Relation& i, const Relation& u, const Scope& scope,
                                         std::size_t limit);

#endif  // KESTAN_WANTED_BY_BOUNDS_H_
