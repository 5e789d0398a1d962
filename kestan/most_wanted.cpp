#include "kestan/most_wanted.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "closure/bit_rows.h"
#include "kestan/form_classes.h"

namespace {

using bit_rows::kWordBits;
using bit_rows::Word;

// Sets of forms as rows of words (closure/bit_rows.h's layout), row after
// row.
struct BitRows {
  std::size_t words = 0;
  std::vector<Word> bits;
  const Word* row(std::size_t r) const { return bits.data() + r * words; }
};

// The rows of table 1 where `holds` says so for a code, off the fixed
// entries when `fixed` is false and on them all when it is true; and the
// columns of the same.
struct Relation {
  BitRows rows;
  BitRows cols;
};

Relation relation(const CodeTable& table1, std::initializer_list<char> codes, bool fixed) {
  std::size_t forms = table1.size();
  std::size_t words = bit_rows::words_for(forms);
  Relation r{{words, std::vector<Word>(forms * words, 0)},
             {words, std::vector<Word>(forms * words, 0)}};
  for (std::size_t a = 0; a < forms; ++a) {
    Word* row = r.rows.bits.data() + a * words;
    const char* cells = table1[a].data();
    for (std::size_t w = 0; w < words; ++w) {
      std::size_t size = std::min(forms - w * kWordBits, std::size_t{kWordBits});
      for (char c : codes) row[w] |= bit_rows::equal_bits(cells + w * kWordBits, size, c);
    }
    int n = static_cast<int>(a);
    for (int b : {0, n}) {
      if (fixed)
        bit_rows::add(row, b);
      else
        bit_rows::remove(row, b);
    }
    if (n == 1) {
      for (std::size_t w = 0; w < words; ++w) row[w] = fixed ? ~Word{0} : 0;
      if (forms % kWordBits != 0) row[words - 1] &= (Word{1} << (forms % kWordBits)) - 1;
    }
  }
  bit_rows::transpose(r.rows.bits.data(), r.cols.bits.data(), static_cast<int>(forms), words);
  return r;
}

// Counts per class run in lanes of this many, each row of counts padded to
// whole lanes: fixed-width inner loops the compiler turns into vector
// additions.
constexpr std::size_t kLane = 16;
std::size_t lanes_for(std::size_t classes) { return (classes + kLane - 1) / kLane * kLane; }

// Built twice where the processor may lack the wider instructions, so that
// each machine runs the quicker.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define KESTAN_CLONES(wide) __attribute__((target_clones(wide, "default")))
#else
#define KESTAN_CLONES(wide)
#endif

// For each row of `left` and each of the rows `right`, the size of their
// common part, at row * stride + column; four of `right` at a time, so that
// each word of `left` is read once for four and the four counts run side by
// side.
KESTAN_CLONES("popcnt")
void common_counts(const BitRows& left, const std::vector<const Word*>& right, std::size_t stride,
                   std::vector<std::uint16_t>& out) {
  std::size_t words = left.words, forms = left.bits.size() / words, classes = right.size();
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

// Row i of the result for each class i: the sum of the rows a of `counts`
// (one per form, `stride` long) over the a of row i of `over`.
std::vector<std::uint32_t> sum_rows(const std::vector<const Word*>& over, std::size_t words,
                                    const std::vector<std::uint16_t>& counts, std::size_t stride) {
  std::size_t classes = over.size();
  std::vector<std::uint32_t> out(classes * stride, 0);
  for (std::size_t i = 0; i < classes; ++i) {
    std::uint32_t* o = out.data() + i * stride;
    bit_rows::for_each_form(over[i], words, [&](int a) {
      add_row(o, counts.data() + static_cast<std::size_t>(a) * stride, stride);
    });
  }
  return out;
}

// if_implies of classes i, j at i * stride + j, if_not at j * stride + i:
// the second is summed over the columns of I, as the first is.
struct Counts {
  std::size_t stride = 0;
  std::vector<std::uint32_t> if_implies;
  std::vector<std::uint32_t> if_not_by_y;
};

Counts counts(const CodeTable& table1, const std::vector<int>& classes) {
  Relation i = relation(table1, {code::kImplies, code::kDerivedImplies}, true);
  Relation u = relation(table1, {code::kUnknown, code::kOpen}, false);
  std::vector<const Word*> implied, implying;
  for (int x : classes) {
    implied.push_back(i.rows.row(static_cast<std::size_t>(x)));
    implying.push_back(i.cols.row(static_cast<std::size_t>(x)));
  }
  std::vector<std::uint16_t> common;
  Counts result;
  result.stride = lanes_for(classes.size());
  // |U row a ∩ I row y|: the b that y implies with a, b unknown.
  common_counts(u.rows, implied, result.stride, common);
  result.if_implies = sum_rows(implying, i.rows.words, common, result.stride);
  // |U column b ∩ I row x|: the a that x implies with a, b unknown.
  common_counts(u.cols, implied, result.stride, common);
  result.if_not_by_y = sum_rows(implying, i.rows.words, common, result.stride);
  return result;
}

// The ranking as one number per pair, smallest first: the larger count and
// the smaller one, each turned round so that more comes first, then x, then
// y. Counts take 21 bits, forms 11.
constexpr int kCountBits = 21;
constexpr int kFormBits = 11;
constexpr std::uint64_t kFormMask = (std::uint64_t{1} << kFormBits) - 1;
// Classes go by their index in the ascending list of classes, which keeps
// the order of their forms.
std::uint64_t rank_key(long if_implies, long if_not, std::size_t x, std::size_t y) {
  std::uint64_t most = (std::uint64_t{1} << kCountBits) - 1;
  std::uint64_t high = most - static_cast<std::uint64_t>(std::max(if_implies, if_not));
  std::uint64_t low = most - static_cast<std::uint64_t>(std::min(if_implies, if_not));
  return (((high << kCountBits | low) << kFormBits | x) << kFormBits) | y;
}

// `keys` in ascending order by their digits of kDigitBits from the lowest,
// each pass stable; a digit that all keys share needs no pass. Linear in
// the keys, where the whole ranking of a thousand forms is most of a
// million of them.
void radix_sort(std::vector<std::uint64_t>& keys) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  std::vector<std::uint64_t> other(keys.size());
  std::vector<std::size_t> starts(kBuckets);
  for (int shift = 0; shift < 64; shift += kDigitBits) {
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

// Whether some member of class x and some member of class y hold "7".
bool asked(const CodeTable& table1, const std::vector<std::vector<int>>& members, int x, int y) {
  for (int a : members[static_cast<std::size_t>(x)]) {
    for (int b : members[static_cast<std::size_t>(y)]) {
      if (table1[a][b] == code::kOpen) return true;
    }
  }
  return false;
}

}  // namespace

WantedPairs most_wanted(const CodeTable& table1, std::optional<int> form,
                        std::optional<std::size_t> top) {
  std::vector<int> names = class_names(table1, all_forms(table1));
  int forms = static_cast<int>(table1.size());
  std::vector<int> classes;
  std::vector<std::vector<int>> members(table1.size());
  for (int f = 0; f < forms; ++f) {
    if (names[f] == f) classes.push_back(f);
    members[static_cast<std::size_t>(names[f])].push_back(f);
  }
  std::optional<int> focus;
  if (form) focus = names[*form];
  Counts c = counts(table1, classes);
  std::size_t size = classes.size();
  // With few pairs asked for, only those that may still be among them are
  // kept: a heap of the best so far, its worst on top.
  std::size_t limit = top.value_or(std::numeric_limits<std::size_t>::max());
  bool few = limit < 4096;
  std::vector<std::uint64_t> keys;
  if (!few) keys.reserve(size * size);
  std::size_t total = 0;
  auto visit = [&](std::size_t i, std::size_t j) {
    int x = classes[i], y = classes[j];
    if (x == y || !is_unknown(table1[x][y]) || is_fixed_entry(x, y)) return;
    if (focus && x != *focus && y != *focus) return;
    ++total;
    std::uint64_t key =
        rank_key(c.if_implies[i * c.stride + j], c.if_not_by_y[j * c.stride + i], i, j);
    if (!few) {
      keys.push_back(key);
    } else if (keys.size() < limit) {
      keys.push_back(key);
      std::push_heap(keys.begin(), keys.end());
    } else if (limit > 0 && key < keys.front()) {
      std::pop_heap(keys.begin(), keys.end());
      keys.back() = key;
      std::push_heap(keys.begin(), keys.end());
    }
  };
  // In tiles, since the two counts lie in transposed order: the ranking
  // does not depend on the order of the visits.
  constexpr std::size_t kTile = 64;
  for (std::size_t ti = 0; ti < size; ti += kTile) {
    for (std::size_t tj = 0; tj < size; tj += kTile) {
      for (std::size_t i = ti; i < std::min(size, ti + kTile); ++i) {
        for (std::size_t j = tj; j < std::min(size, tj + kTile); ++j) visit(i, j);
      }
    }
  }
  if (few) {
    std::sort_heap(keys.begin(), keys.end());
  } else {
    radix_sort(keys);
  }
  std::size_t kept = std::min(keys.size(), limit);
  auto end = keys.begin() + static_cast<std::ptrdiff_t>(kept);
  WantedPairs wanted{{}, total};
  wanted.ranked.reserve(kept);
  for (auto key = keys.begin(); key != end; ++key) {
    std::size_t j = *key & kFormMask, i = (*key >> kFormBits) & kFormMask;
    int x = classes[i], y = classes[j];
    wanted.ranked.push_back({x, y, c.if_implies[i * c.stride + j], c.if_not_by_y[j * c.stride + i],
                             asked(table1, members, x, y)});
  }
  return wanted;
}
