#ifndef KESTAN_WANTED_ROWS_H_
#define KESTAN_WANTED_ROWS_H_

// What the two ways of ranking the unknown pairs (kestan/most_wanted.h)
// share: table 1 as rows of bits, the classes and the pairs of them that
// the ranking holds, and the ranking as one number per pair.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "closure/bit_rows.h"
#include "common/tables.h"

// Built twice where the processor may lack the wider instructions, so that
// each machine runs the quicker; only on functions that no other file
// calls, since a declaration elsewhere would lack the attribute.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define KESTAN_CLONES(wide) __attribute__((target_clones(wide, "default")))
#else
#define KESTAN_CLONES(wide)
#endif

// Sets of forms as rows of words (closure/bit_rows.h's layout), row after
// row.
struct BitRows {
  std::size_t words = 0;
  std::vector<bit_rows::Word> bits;
  std::size_t count() const { return words == 0 ? 0 : bits.size() / words; }
  const bit_rows::Word* row(std::size_t r) const { return bits.data() + r * words; }
  const bit_rows::Word* row(int r) const { return row(static_cast<std::size_t>(r)); }
};

// The rows of table 1 where the code is one of `codes`.
BitRows code_rows(const CodeTable& table1, std::initializer_list<char> codes);

// The same off the fixed entries when `fixed` is false and on them all
// when it is true; and the columns of the same.
struct Relation {
  BitRows rows;
  BitRows cols;
};

Relation relation(const CodeTable& table1, std::initializer_list<char> codes, bool fixed);

// The classes, each by its index in the ascending list of smallest forms,
// and the pairs of them that the ranking holds.
struct Scope {
  std::vector<int> classes;                 // the smallest forms, ascending
  std::vector<std::size_t> index;           // per form that names a class, its index
  std::vector<bit_rows::Word> class_forms;  // the forms that name classes
  std::optional<std::size_t> focus;         // the one class all pairs involve, if any
};

// Calls visit(j) for each class j that the ranking pairs with class i as
// x, ascending: the unknown pairs off the fixed entries, which U holds,
// within the focus.
template <typename Visit>
void for_each_partner(const Scope& scope, const BitRows& u_rows, std::size_t i, Visit visit) {
  const bit_rows::Word* row = u_rows.row(scope.classes[i]);
  if (scope.focus && i != *scope.focus) {
    if (bit_rows::has(row, scope.classes[*scope.focus])) visit(*scope.focus);
    return;
  }
  for (std::size_t w = 0; w < u_rows.words; ++w) {
    bit_rows::for_each_in_word(row[w] & scope.class_forms[w],
                               static_cast<int>(w) * bit_rows::kWordBits,
                               [&](int y) { visit(scope.index[static_cast<std::size_t>(y)]); });
  }
}

// Whether for_each_partner visits class j for class i.
inline bool is_partner(const Scope& scope, const BitRows& u_rows, std::size_t i, std::size_t j) {
  if (scope.focus && i != *scope.focus && j != *scope.focus) return false;
  return bit_rows::has(u_rows.row(scope.classes[i]), scope.classes[j]);
}

// How many classes for_each_partner visits.
std::size_t partners_count(const Scope& scope, const BitRows& u_rows, std::size_t i);

struct PairCounts {
  long if_implies = 0;  // settled if x implies y
  long if_not = 0;      // settled if x does not imply y
};

// The ranking as one number per pair, smallest first: the larger count and
// the smaller, each turned round so that more comes first, then x, then y
// (as class indices, which keep the order of their forms), and last which
// count is the larger, so that both can be read back. Up to 1024 forms
// (the table files stop at 1000): indices take 10 bits, counts 20.
std::uint64_t rank_key(PairCounts counts, std::size_t x, std::size_t y);

// The lowest bit of a key's counts: keys made in the order of x, then y,
// are in the ranking's order once sorted stably by the bits from here up.
constexpr int kKeyCountsFrom = 21;

struct KeyedPair {
  std::size_t x = 0;
  std::size_t y = 0;
  PairCounts counts;
};
KeyedPair keyed_pair(std::uint64_t key);
long larger_count(std::uint64_t key);

// The ranking's keys of the pairs it keeps, first first, and how many
// pairs it has.
struct Ranking {
  std::vector<std::uint64_t> keys;
  std::size_t total = 0;
};

// Up to this many pairs asked for, they are chosen without sorting the
// rest.
constexpr std::size_t kFewPairs = 4096;

// The keys of the first `limit` pairs offered so far: a heap of the best so
// far, its worst on top, so that a key worse than all of them costs one
// comparison.
class BestKeys {
 public:
  explicit BestKeys(std::size_t limit) : limit_(limit) {}
  bool full() const { return keys_.size() >= limit_; }
  // The last kept; only when some are.
  std::uint64_t worst() const { return keys_.front(); }
  void offer(std::uint64_t key);
  // The keys kept, first first.
  std::vector<std::uint64_t> take();

 private:
  std::size_t limit_;
  std::vector<std::uint64_t> keys_;
};

#endif  // KESTAN_WANTED_ROWS_H_
