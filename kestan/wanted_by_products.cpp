#include "kestan/wanted_by_products.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <thread>
#include <vector>

#include "common/processors.h"

using bit_rows::Word;

namespace {

// Counts per class run in lanes of this many, each row of counts padded to
// whole lanes: fixed-width inner loops the compiler turns into vector
// additions.
constexpr std::size_t kLane = 16;
std::size_t lanes_for(std::size_t classes) { return (classes + kLane - 1) / kLane * kLane; }

// For each row of `left` and each of the rows `right`, the size of their
// common part, at row * stride + column; four of `right` at a time, so that
// each word of `left` is read once for four and the four counts run side by
// side.
KESTAN_CLONES("popcnt")
void common_counts(const BitRows& left, const std::vector<const Word*>& right, std::size_t stride,
                   std::vector<std::uint16_t>& out) {
  std::size_t words = left.words, forms = left.count(), classes = right.size();
  out.assign(forms * stride, 0);
  auto count = [](Word w) { return static_cast<std::uint16_t>(std::popcount(w)); };
  for (std::size_t i = 0; i < forms; ++i) {
    const Word* l = left.row(i);
    std::uint16_t* o = out.data() + i * stride;
    std::size_t j = 0;
    for (; j + 4 <= classes; j += 4) {
      const Word *row0 = right[j], *row1 = right[j + 1], *row2 = right[j + 2], *row3 = right[j + 3];
      std::uint16_t n0 = 0, n1 = 0, n2 = 0, n3 = 0;
      for (std::size_t w = 0; w < words; ++w) {
        Word lw = l[w];
        n0 = static_cast<std::uint16_t>(n0 + count(lw & row0[w]));
        n1 = static_cast<std::uint16_t>(n1 + count(lw & row1[w]));
        n2 = static_cast<std::uint16_t>(n2 + count(lw & row2[w]));
        n3 = static_cast<std::uint16_t>(n3 + count(lw & row3[w]));
      }
      o[j] = n0;
      o[j + 1] = n1;
      o[j + 2] = n2;
      o[j + 3] = n3;
    }
    for (; j < classes; ++j) {
      std::uint16_t n = 0;
      for (std::size_t w = 0; w < words; ++w)
        n = static_cast<std::uint16_t>(n + count(l[w] & right[j][w]));
      o[j] = n;
    }
  }
}

// `add` (a row of counts) added into `o`, both `stride` long.
KESTAN_CLONES("avx2")
void add_row(std::uint32_t* o, const std::uint16_t* add, std::size_t stride) {
  for (std::size_t j = 0; j < stride; j += kLane) {
    for (std::size_t t = 0; t < kLane; ++t) o[j + t] += add[j + t];
  }
}

// The sum of the rows a of `counts` (one per form, `stride` long) over the
// forms a of `over`.
void sum_rows(const Word* over, std::size_t words, const std::vector<std::uint16_t>& counts,
              std::size_t stride, std::vector<std::uint32_t>& out) {
  std::fill(out.begin(), out.end(), 0);
  bit_rows::for_each_form(over, words, [&](int a) {
    add_row(out.data(), counts.data() + static_cast<std::size_t>(a) * stride, stride);
  });
}

// For each form a and each class y, the unknown pairs (a, b) with b in
// down(y), the forms y implies, and with b in up(y), those that imply y:
// if_implies(x, y) sums the first over up(x), if_not(x, y) the second over
// down(x).
struct FormCounts {
  std::size_t stride = 0;
  std::vector<std::uint16_t> down, up;
};

FormCounts form_counts(const Relation& i, const Relation& u, const std::vector<int>& classes) {
  std::vector<const Word*> down, up;
  for (int x : classes) {
    down.push_back(i.rows.row(x));
    up.push_back(i.cols.row(x));
  }
  FormCounts c;
  c.stride = lanes_for(classes.size());
  common_counts(u.rows, down, c.stride, c.down);
  common_counts(u.rows, up, c.stride, c.up);
  return c;
}

// `keys` in ascending order by their digits of kDigitBits from bit `from`
// up, each pass stable; a digit that all keys share needs no pass. Linear
// in the keys, where the whole ranking of a thousand forms is most of a
// million of them.
void radix_sort(std::vector<std::uint64_t>& keys, int from) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  std::vector<std::uint64_t> other(keys.size());
  std::vector<std::size_t> starts(kBuckets);
  for (int shift = from; shift < 64; shift += kDigitBits) {
    auto digit = [shift](std::uint64_t key) { return (key >> shift) & (kBuckets - 1); };
    std::fill(starts.begin(), starts.end(), 0);
    for (std::uint64_t key : keys) ++starts[digit(key)];
    if (keys.empty() || starts[digit(keys.front())] == keys.size()) continue;
    std::size_t sum = 0;
    for (std::size_t& start : starts) sum += std::exchange(start, sum);
    for (std::uint64_t key : keys) other[starts[digit(key)]++] = key;
    keys.swap(other);
  }
}

// The keys of the rows of x from `first` to before `end`, in the order of
// x, then y; or with `few`, the best of them.
struct RowsKept {
  std::size_t total = 0;
  std::vector<std::uint64_t> keys;
};

RowsKept rank_rows(const Relation& i, const Relation& u, const Scope& scope, const FormCounts& c,
                   std::size_t first, std::size_t end, std::optional<std::size_t> few) {
  RowsKept kept;
  BestKeys best(few.value_or(0));
  std::vector<std::uint32_t> if_implies(c.stride), if_not(c.stride);
  for (std::size_t x = first; x < end; ++x) {
    std::size_t partners = partners_count(scope, u.rows, x);
    if (partners == 0) continue;
    kept.total += partners;
    sum_rows(i.cols.row(scope.classes[x]), i.rows.words, c.down, c.stride, if_implies);
    sum_rows(i.rows.row(scope.classes[x]), i.rows.words, c.up, c.stride, if_not);
    for_each_partner(scope, u.rows, x, [&](std::size_t y) {
      std::uint64_t key = rank_key({if_implies[y], if_not[y]}, x, y);
      if (few)
        best.offer(key);
      else
        kept.keys.push_back(key);
    });
  }
  if (few) kept.keys = best.take();
  return kept;
}

}  // namespace

Ranking ranking_by_products(const Relation& i, const Relation& u, const Scope& scope,
                            std::optional<std::size_t> limit) {
  FormCounts c = form_counts(i, u, scope.classes);
  std::optional<std::size_t> few;
  if (limit && *limit < kFewPairs) few = limit;
  // The rows in as many runs as there are processors (up to four), the
  // first on this thread and each other on one of its own; runs in the
  // order of x keep the keys in that order.
  std::size_t size = scope.classes.size();
  std::size_t runs =
      std::min<std::size_t>({4, usable_processors(), std::max<std::size_t>(1, size)});
  std::vector<RowsKept> kept(runs);
  auto rank_run = [&](std::size_t r) {
    kept[r] = rank_rows(i, u, scope, c, size * r / runs, size * (r + 1) / runs, few);
  };
  {
    std::vector<std::jthread> threads;
    for (std::size_t r = 1; r < runs; ++r) threads.emplace_back(rank_run, r);
    rank_run(0);
  }
  Ranking ranking;
  std::size_t keys = 0;
  for (const RowsKept& run : kept) keys += run.keys.size();
  ranking.keys.reserve(keys);
  for (const RowsKept& run : kept) {
    ranking.total += run.total;
    ranking.keys.insert(ranking.keys.end(), run.keys.begin(), run.keys.end());
  }
  if (few) {
    BestKeys best(*few);
    for (std::uint64_t key : ranking.keys) best.offer(key);
    ranking.keys = best.take();
  } else {
    radix_sort(ranking.keys, kKeyCountsFrom);
    if (limit) ranking.keys.resize(std::min(ranking.keys.size(), *limit));
  }
  return ranking;
}
