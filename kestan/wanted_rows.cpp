/*
 * Turns table 1 into rows of bits and packs each pair's counts and indices into one integer whose
 * ascending order is the ranking. A relation is built by rows, has its fixed entries forced, and
 * is then transposed, so rows and columns agree. The keys from rank_key go to BestKeys, which
 * holds the smallest offered, and keyed_pair unpacks them by the same shifts.
 */
#include "kestan/wanted_rows.h"

#include <bit>
#include <utility>

using bit_rows::kWordBits;
using bit_rows::Word;

BitRows code_rows(const CodeTable& table1, std::initializer_list<char> codes) {
  std::size_t forms = table1.size();
  std::size_t words = bit_rows::words_for(forms);
  BitRows rows{words, std::vector<Word>(forms * words, 0)};
  for (std::size_t a = 0; a < forms; ++a) {
    Word* row = rows.bits.data() + a * words;
    const char* cells = table1[a].data();
    for (std::size_t w = 0; w < words; ++w) {
      // The last word covers only the cells left: with 64-bit words, 100 forms leave 36 for word
      // 1.
      std::size_t size = std::min(forms - w * kWordBits, std::size_t{kWordBits});
      for (char c : codes) row[w] |= bit_rows::equal_bits(cells + w * kWordBits, size, c);
    }
  }
  return rows;
}

Relation relation(const CodeTable& table1, std::initializer_list<char> codes, bool fixed) {
  std::size_t forms = table1.size();
  Relation r{code_rows(table1, codes), {}};
  std::size_t words = r.rows.words;
  r.cols = {words, std::vector<Word>(forms * words, 0)};
  for (std::size_t a = 0; a < forms; ++a) {
    Word* row = r.rows.bits.data() + a * words;
    int n = static_cast<int>(a);
    // Column 0 and the diagonal are fixed in each row, and row 1 is fixed whole below.
    for (int b : {0, n}) {
      if (fixed)
        bit_rows::add(row, b);
      else
        bit_rows::remove(row, b);
    }
    if (n == 1) {
      for (std::size_t w = 0; w < words; ++w) row[w] = fixed ? ~Word{0} : 0;
      // Filling row 1 also sets bits past the last form; they are cut off here, since popcounts
      // would count them and walks over the set would yield forms that do not exist.
      if (forms % kWordBits != 0) row[words - 1] &= (Word{1} << (forms % kWordBits)) - 1;
    }
  }
  // Must follow the forcing above, or the columns would miss the fixed entries.
  bit_rows::transpose(r.rows.bits.data(), r.cols.bits.data(), static_cast<int>(forms), words);
  return r;
}

namespace {

// Built twice only here, within the file: a function called from others
// would need the attribute wherever it is declared.
KESTAN_CLONES("popcnt")
std::size_t common_count(const Word* a, const Word* b, std::size_t words) {
  std::size_t n = 0;
  for (std::size_t w = 0; w < words; ++w) n += static_cast<std::size_t>(std::popcount(a[w] & b[w]));
  return n;
}

}  // namespace

std::size_t partners_count(const Scope& scope, const BitRows& u_rows, std::size_t i) {
  const Word* row = u_rows.row(scope.classes[i]);
  // Outside the focus row, the focus is the only possible partner, so the count is 0 or 1.
  if (scope.focus && i != *scope.focus) return bit_rows::has(row, scope.classes[*scope.focus]);
  return common_count(row, scope.class_forms.data(), u_rows.words);
}

namespace {

constexpr int kCountBits = 20;
constexpr int kIndexBits = 10;
constexpr std::uint64_t kMostCount = (std::uint64_t{1} << kCountBits) - 1;
constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
constexpr int kLargerShift = kCountBits + 2 * kIndexBits + 1;
// Sorting from kKeyCountsFrom skips just the indices and the flag, so the header's constant must
// move with these widths.
static_assert(kKeyCountsFrom == 2 * kIndexBits + 1);

}  // namespace

// Counts must lie in 0 to 1048575, or turning them round would spill into other fields. For {5, 9}
// the high field is 1048575 - 9 = 1048566, the low 1048570 and the flag 1, from which keyed_pair
// restores {5, 9}. Equal counts leave the flag 0.
std::uint64_t rank_key(PairCounts counts, std::size_t x, std::size_t y) {
  bool not_larger = counts.if_not > counts.if_implies;
  auto turned = [](long count) { return kMostCount - static_cast<std::uint64_t>(count); };
  std::uint64_t high = turned(std::max(counts.if_implies, counts.if_not));
  std::uint64_t low = turned(std::min(counts.if_implies, counts.if_not));
  return high << kLargerShift | low << (2 * kIndexBits + 1) | x << (kIndexBits + 1) | y << 1 |
         std::uint64_t{not_larger};
}

long larger_count(std::uint64_t key) {
  return static_cast<long>(kMostCount - (key >> kLargerShift));
}

KeyedPair keyed_pair(std::uint64_t key) {
  long larger = larger_count(key);
  long smaller = static_cast<long>(kMostCount - ((key >> (2 * kIndexBits + 1)) & kMostCount));
  bool not_larger = (key & 1) != 0;
  return {(key >> (kIndexBits + 1)) & kIndexMask, (key >> 1) & kIndexMask,
          not_larger ? PairCounts{smaller, larger} : PairCounts{larger, smaller}};
}

void BestKeys::offer(std::uint64_t key) {
  if (!full()) {
    keys_.push_back(key);
    // A max-heap puts the largest key, which ranks last, at the front.
    std::push_heap(keys_.begin(), keys_.end());
  } else if (limit_ > 0 && key < keys_.front()) {
    std::pop_heap(keys_.begin(), keys_.end());
    keys_.back() = key;
    std::push_heap(keys_.begin(), keys_.end());
  }
}

std::vector<std::uint64_t> BestKeys::take() {
  // Sorting uses up the heap order and the keys are then moved out, so this is the last call on
  // the object.
  std::sort_heap(keys_.begin(), keys_.end());
  return std::move(keys_);
}
