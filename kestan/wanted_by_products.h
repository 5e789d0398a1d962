#ifndef KESTAN_WANTED_BY_PRODUCTS_H_
#define KESTAN_WANTED_BY_PRODUCTS_H_

// The ranking of the unknown pairs from the counts of all pairs at once:
// with I the implications (diagonal in) and U the unknown pairs, if_implies
// is I^T U I^T and if_not is I U I, counted exactly over rows of bits.

#include <cstddef>
#include <optional>

#include "kestan/wanted_rows.h"

// The whole ranking, or its first `limit`.
Ranking ranking_by_products(const Relation& i, const Relation& u, const Scope& scope,
                            std::optional<std::size_t> limit);

#endif  // KESTAN_WANTED_BY_PRODUCTS_H_
