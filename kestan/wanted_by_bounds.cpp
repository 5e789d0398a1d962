#include "kestan/wanted_by_bounds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

using bit_rows::kWordBits;
using bit_rows::Word;

namespace {

// What bounds the counts of a pair from one of its classes. With up(x) the
// forms that imply x and down(x) those that x implies, if_implies(x, y)
// counts the unknown pairs in up(x) × down(y), and if_not(x, y) those in
// down(x) × up(y); neither exceeds the product of the two sets' sizes, the
// unknown pairs in the rows of the first set, or those in the columns of
// the second. Per class index; up to 1024 forms keep each below 2^21.
struct Side {
  std::vector<std::int32_t> size, unknown_in_rows, unknown_in_cols;
};
struct Reach {
  Side up, down;
};

KESTAN_CLONES("popcnt")
std::vector<std::int32_t> row_sizes(const BitRows& rows) {
  std::vector<std::int32_t> sizes(rows.count(), 0);
  for (std::size_t a = 0; a < sizes.size(); ++a) {
    for (std::size_t w = 0; w < rows.words; ++w) sizes[a] += std::popcount(rows.row(a)[w]);
  }
  return sizes;
}

void add_side(Side& side, const Word* set, std::size_t words,
              const std::vector<std::int32_t>& unknown_in_row,
              const std::vector<std::int32_t>& unknown_in_col) {
  std::int32_t size = 0, in_rows = 0, in_cols = 0;
  bit_rows::for_each_form(set, words, [&](int a) {
    ++size;
    in_rows += unknown_in_row[static_cast<std::size_t>(a)];
    in_cols += unknown_in_col[static_cast<std::size_t>(a)];
  });
  side.size.push_back(size);
  side.unknown_in_rows.push_back(in_rows);
  side.unknown_in_cols.push_back(in_cols);
}

Reach reach(const Relation& i, const Relation& u, const std::vector<int>& classes) {
  std::vector<std::int32_t> unknown_in_row = row_sizes(u.rows), unknown_in_col = row_sizes(u.cols);
  Reach r;
  for (int x : classes) {
    add_side(r.up, i.cols.row(x), i.rows.words, unknown_in_row, unknown_in_col);
    add_side(r.down, i.rows.row(x), i.rows.words, unknown_in_row, unknown_in_col);
  }
  return r;
}

// For class i as x and every class j as y, the bound of the larger count;
// returns the largest.
KESTAN_CLONES("avx2")
std::int32_t row_bounds(const Reach& r, std::size_t i, std::vector<std::int32_t>& out) {
  std::int32_t up = r.up.size[i], up_rows = r.up.unknown_in_rows[i];
  std::int32_t down = r.down.size[i], down_rows = r.down.unknown_in_rows[i];
  const std::int32_t *y_down = r.down.size.data(), *y_down_cols = r.down.unknown_in_cols.data();
  const std::int32_t *y_up = r.up.size.data(), *y_up_cols = r.up.unknown_in_cols.data();
  std::int32_t largest = 0;
  for (std::size_t j = 0; j < out.size(); ++j) {
    std::int32_t if_implies = std::min({up * y_down[j], up_rows, y_down_cols[j]});
    std::int32_t if_not = std::min({down * y_up[j], down_rows, y_up_cols[j]});
    out[j] = std::max(if_implies, if_not);
    largest = std::max(largest, out[j]);
  }
  return largest;
}

// Calls visit(j) for each j whose bound reaches `least`, ascending; few
// do, so a block of bounds is passed over when none of it does, a test
// that the compiler makes several bounds at a time.
template <typename Visit>
void for_each_reaching(const std::vector<std::int32_t>& bounds, long least, Visit visit) {
  constexpr std::size_t kBlock = 16;
  std::int32_t reach = static_cast<std::int32_t>(std::min<long>(least, INT32_MAX));
  std::size_t start = 0;
  for (; start + kBlock <= bounds.size(); start += kBlock) {
    int any = 0;
    for (std::size_t j = 0; j < kBlock; ++j) any |= bounds[start + j] >= reach;
    if (any == 0) continue;
    for (std::size_t j = start; j < start + kBlock; ++j) {
      if (bounds[j] >= reach) visit(j);
    }
  }
  for (std::size_t j = start; j < bounds.size(); ++j) {
    if (bounds[j] >= reach) visit(j);
  }
}

// The unknown pairs (a, b) with a in `set` and b in `with`; the loops
// written out, since a called visitor would not share the wider
// instructions.
KESTAN_CLONES("popcnt")
long unknown_between(const BitRows& u_rows, const Word* set, const Word* with) {
  long n = 0;
  for (std::size_t sw = 0; sw < u_rows.words; ++sw) {
    for (Word bits = set[sw]; bits != 0; bits &= bits - 1) {
      const Word* row =
          u_rows.row(sw * kWordBits + static_cast<std::size_t>(std::countr_zero(bits)));
      for (std::size_t w = 0; w < u_rows.words; ++w) n += std::popcount(row[w] & with[w]);
    }
  }
  return n;
}

// The unknown pairs for each form b, (a, b) with a in a set, as bit planes:
// plane k holds bit k of every form's count, so that the count of a set of
// b is its words' bits counted plane by plane.
struct ColumnCounts {
  std::size_t words = 0;
  std::vector<Word> planes;  // plane after plane, `words` each
};

// Adds the row of U of each form of `set` to every column's count, with a
// carry from plane to plane as in binary addition, all words of a plane at
// once; a count never exceeds the size of the set, so that many planes
// suffice.
KESTAN_CLONES("avx2")
ColumnCounts column_counts(const BitRows& u_rows, const Word* set, std::int32_t size) {
  std::size_t words = u_rows.words;
  std::size_t planes = static_cast<std::size_t>(std::bit_width(static_cast<std::uint32_t>(size)));
  ColumnCounts c{words, std::vector<Word>(words * planes)};
  std::vector<Word> carry(words);
  for (std::size_t sw = 0; sw < words; ++sw) {
    for (Word bits = set[sw]; bits != 0; bits &= bits - 1) {
      const Word* row =
          u_rows.row(sw * kWordBits + static_cast<std::size_t>(std::countr_zero(bits)));
      std::copy_n(row, words, carry.data());
      Word carried = 1;
      for (Word* plane = c.planes.data(); carried != 0; plane += words) {
        carried = 0;
        for (std::size_t w = 0; w < words; ++w) {
          Word next = plane[w] & carry[w];
          plane[w] ^= carry[w];
          carry[w] = next;
          carried |= next;
        }
      }
    }
  }
  return c;
}

// The sum of the counts of the forms of `set`.
KESTAN_CLONES("popcnt")
long count_over(const ColumnCounts& c, const Word* set) {
  long n = 0;
  for (std::size_t k = 0; k * c.words < c.planes.size(); ++k) {
    const Word* plane = c.planes.data() + k * c.words;
    long bits = 0;
    for (std::size_t w = 0; w < c.words; ++w) bits += std::popcount(plane[w] & set[w]);
    n += bits << k;
  }
  return n;
}

// The classes y to count with class x, and where planned their bounds.
struct RowWork {
  std::size_t x = 0;
  std::vector<std::size_t> ys;
  std::vector<std::int32_t> bounds;
};

std::size_t planes_of(const Reach& r, std::size_t x) {
  auto planes = [](std::int32_t size) {
    return static_cast<std::size_t>(std::bit_width(static_cast<std::uint32_t>(size)));
  };
  return planes(r.up.size[x]) + planes(r.down.size[x]);
}

// What counting `pairs` pairs of row x costs, in rows of words compared:
// each pair alone, the rows of up(x) and down(x) against a row of y; by
// column, about three for each of those rows once, then the planes of both
// counts for each pair.
std::size_t alone_cost(const Reach& r, std::size_t x, std::size_t pairs) {
  return pairs * static_cast<std::size_t>(r.up.size[x] + r.down.size[x]);
}
std::size_t by_column_cost(const Reach& r, std::size_t x, std::size_t pairs) {
  return 3 * static_cast<std::size_t>(r.up.size[x] + r.down.size[x]) + pairs * planes_of(r, x);
}
bool by_column(const Reach& r, std::size_t x, std::size_t pairs) {
  return by_column_cost(r, x, pairs) < alone_cost(r, x, pairs);
}
std::size_t row_cost(const Reach& r, std::size_t x, std::size_t pairs, std::size_t words) {
  return std::min(alone_cost(r, x, pairs), by_column_cost(r, x, pairs)) * words;
}

// The same in words for all pairs at once (kestan/wanted_by_products.h):
// for each form and class, two rows of words compared; then for each class
// a row of counts added per form of up(x) and of down(x), eight to an
// instruction.
std::size_t all_at_once_cost(const Reach& r, std::size_t forms, std::size_t words) {
  std::size_t classes = r.up.size.size(), added = 0;
  for (std::size_t x = 0; x < classes; ++x)
    added += static_cast<std::size_t>(r.up.size[x] + r.down.size[x]);
  return 2 * forms * classes * words + added * classes / 8;
}

void count_row(const Relation& i, const Relation& u, const Reach& r, const Scope& scope,
               const RowWork& row, BestKeys& kept) {
  int x = scope.classes[row.x];
  if (by_column(r, row.x, row.ys.size())) {
    ColumnCounts up = column_counts(u.rows, i.cols.row(x), r.up.size[row.x]);
    ColumnCounts down = column_counts(u.rows, i.rows.row(x), r.down.size[row.x]);
    for (std::size_t y : row.ys) {
      int form = scope.classes[y];
      PairCounts c{count_over(up, i.rows.row(form)), count_over(down, i.cols.row(form))};
      kept.offer(rank_key(c, row.x, y));
    }
    return;
  }
  for (std::size_t y : row.ys) {
    int form = scope.classes[y];
    PairCounts c{unknown_between(u.rows, i.cols.row(x), i.rows.row(form)),
                 unknown_between(u.rows, i.rows.row(x), i.cols.row(form))};
    kept.offer(rank_key(c, row.x, y));
  }
}

// The classes as x, the largest bound of each row first.
std::vector<std::pair<std::int32_t, std::size_t>> rows_by_bound(const Reach& r,
                                                                std::vector<std::int32_t>& bounds) {
  std::vector<std::pair<std::int32_t, std::size_t>> rows;  // the bound turned round, x
  for (std::size_t x = 0; x < bounds.size(); ++x) rows.emplace_back(-row_bounds(r, x, bounds), x);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Some pairs of the largest bounds, counted: with `limit` of them or more,
// the larger count of the last of their first `limit` is a count that the
// first `limit` of all must reach. Four times as many as asked for find a
// higher one than `limit` alone, for little more.
long count_to_reach(const Relation& i, const Relation& u, const Reach& r, const Scope& scope,
                    const std::vector<std::pair<std::int32_t, std::size_t>>& rows,
                    std::size_t limit, std::vector<std::int32_t>& bounds) {
  BestKeys largest(4 * limit);
  for (const auto& [turned, row_x] : rows) {
    if (largest.full() && -turned < larger_count(largest.worst())) break;
    std::size_t x = row_x;  // a copy, which a lambda may capture
    row_bounds(r, x, bounds);
    long floor = largest.full() ? larger_count(largest.worst()) : 0;
    for_each_reaching(bounds, floor, [&](std::size_t y) {
      if (is_partner(scope, u.rows, x, y)) largest.offer(rank_key({bounds[y], 0}, x, y));
    });
  }
  std::vector<RowWork> work;
  std::vector<std::uint64_t> chosen = largest.take();
  std::sort(chosen.begin(), chosen.end(),
            [](std::uint64_t p, std::uint64_t q) { return keyed_pair(p).x < keyed_pair(q).x; });
  for (std::uint64_t key : chosen) {
    KeyedPair pair = keyed_pair(key);
    if (work.empty() || work.back().x != pair.x) work.push_back({pair.x, {}, {}});
    work.back().ys.push_back(pair.y);
  }
  BestKeys counted(limit);
  for (const RowWork& row : work) count_row(i, u, r, scope, row, counted);
  return counted.full() ? larger_count(counted.worst()) : 0;
}

}  // namespace

// Every row whose bound reaches a count that the first `limit` must reach,
// with the pairs whose bound reaches it, planned and costed before any is
// counted; then each row, the largest bounds first, with the pairs whose
// bound still reaches the last kept.
std::optional<Ranking> ranking_by_bounds(const Relation& i, const Relation& u, const Scope& scope,
                                         std::size_t limit) {
  Reach r = reach(i, u, scope.classes);
  std::size_t size = scope.classes.size();
  Ranking ranking;
  for (std::size_t x = 0; x < size; ++x) ranking.total += partners_count(scope, u.rows, x);
  if (limit == 0) return ranking;
  std::vector<std::int32_t> bounds(size);
  std::vector<std::pair<std::int32_t, std::size_t>> rows = rows_by_bound(r, bounds);
  long least = count_to_reach(i, u, r, scope, rows, limit, bounds);
  std::vector<RowWork> plan;
  // Only where that costs clearly less: the estimates leave out the
  // planning, and a row at a time uses the cache less well.
  std::size_t cost = 0, budget = all_at_once_cost(r, u.rows.count(), u.rows.words) / 2;
  for (const auto& [turned, row_x] : rows) {
    if (-turned < least) break;
    std::size_t x = row_x;  // a copy, which a lambda may capture
    RowWork row{x, {}, {}};
    row_bounds(r, x, bounds);
    for_each_reaching(bounds, least, [&](std::size_t y) {
      if (!is_partner(scope, u.rows, x, y)) return;
      row.ys.push_back(y);
      row.bounds.push_back(bounds[y]);
    });
    cost += row_cost(r, x, row.ys.size(), u.rows.words);
    if (cost > budget) return std::nullopt;
    plan.push_back(std::move(row));
  }
  BestKeys kept(limit);
  for (RowWork& row : plan) {
    if (kept.full()) least = std::max(least, larger_count(kept.worst()));
    RowWork reaching{row.x, {}, {}};
    for (std::size_t k = 0; k < row.ys.size(); ++k) {
      if (row.bounds[k] >= least) reaching.ys.push_back(row.ys[k]);
    }
    count_row(i, u, r, scope, reaching, kept);
  }
  ranking.keys = kept.take();
  return ranking;
}
