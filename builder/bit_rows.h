#ifndef BUILDER_BIT_ROWS_H_
#define BUILDER_BIT_ROWS_H_

#include <bit>
#include <cstddef>
#include <cstdint>

// Sets of forms as rows of 64-bit words: form y at bit y % 64 of word y / 64.
namespace bit_rows {

using Word = std::uint64_t;
constexpr int kWordBits = 64;

constexpr size_t words_for(size_t forms) { return (forms + kWordBits - 1) / kWordBits; }

inline Word bit_of(int form) { return Word{1} << (form % kWordBits); }
inline bool has(const Word* row, int form) { return (row[form / kWordBits] & bit_of(form)) != 0; }
inline void add(Word* row, int form) { row[form / kWordBits] |= bit_of(form); }
inline void remove(Word* row, int form) { row[form / kWordBits] &= ~bit_of(form); }

inline void or_into(Word* into, const Word* from, size_t words) {
  for (size_t w = 0; w < words; ++w) into[w] |= from[w];
}

// The forms in a word, counted without a call even where the machine is
// not known to count bits itself.
inline int count(Word bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// Calls `visit` for every form of `bits`, a word of forms starting at form
// `base`, lowest first.
template <typename Visit>
void for_each_in_word(Word bits, int base, Visit visit) {
  for (; bits != 0; bits &= bits - 1) visit(base + std::countr_zero(bits));
}

// Calls `visit` for every form in the `words` words of `row`, lowest first.
template <typename Visit>
void for_each_form(const Word* row, size_t words, Visit visit) {
  for (size_t w = 0; w < words; ++w) {
    for_each_in_word(row[w], static_cast<int>(w) * kWordBits, visit);
  }
}

// The words of a row that hold any form, one bit per word: rows of up to
// 64 words, so that operations on sparse rows visit only those words.
using WordMask = std::uint64_t;
constexpr size_t kMostMaskedWords = 64;

inline WordMask mask_of(const Word* row, size_t words) {
  WordMask mask = 0;
  for (size_t w = 0; w < words; ++w) mask |= WordMask{row[w] != 0} << w;
  return mask;
}

// Calls `visit` for every form in both `a` and `b`, lowest first, looking
// only at the words of `words`.
template <typename Visit>
void for_each_common(const Word* a, const Word* b, WordMask words, Visit visit) {
  for (; words != 0; words &= words - 1) {
    int w = std::countr_zero(words);
    for_each_in_word(a[w] & b[w], w * kWordBits, visit);
  }
}

}  // namespace bit_rows

#endif  // BUILDER_BIT_ROWS_H_
