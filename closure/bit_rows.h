#ifndef CLOSURE_BIT_ROWS_H_
#define CLOSURE_BIT_ROWS_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The cells of `cells` that hold `c`, of the first `size` (at most 64): bit
// i for cell i. A whole word is compared 16 cells at once where the
// processor can.
inline Word equal_bits(const char* cells, size_t size, char c) {
#if defined(__SSE2__)
  if (size == kWordBits) {
    Word bits = 0;
    for (int i = 0; i < kWordBits; i += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
      Word equal =
          static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
      bits |= equal << i;
    }
    return bits;
  }
#endif
  Word bits = 0;
  for (size_t i = 0; i < size; ++i) bits |= Word{cells[i] == c} << i;
  return bits;
}

// Transposes a 64 by 64 block of bits: bit c of word r goes to bit r of
// word c.
inline void transpose_block(Word block[kWordBits]) {
  Word mask = 0x00000000ffffffffull;
  for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
    for (int k = 0; k < kWordBits; k = ((k | j) + 1) & ~j) {
      Word t = ((block[k] >> j) ^ block[k | j]) & mask;
      block[k | j] ^= t;
      block[k] ^= t << j;
    }
  }
}

// The columns of a square set of `forms` forms held as rows of `words`
// words: form x of column y exactly when form y of row x.
inline void transpose(const Word* rows, Word* cols, int forms, size_t words) {
  Word block[kWordBits];
  for (size_t bi = 0; bi < words; ++bi) {
    for (size_t bj = 0; bj < words; ++bj) {
      for (int r = 0; r < kWordBits; ++r) {
        size_t x = bi * kWordBits + static_cast<size_t>(r);
        block[r] = x < static_cast<size_t>(forms) ? rows[x * words + bj] : 0;
      }
      transpose_block(block);
      for (int r = 0; r < kWordBits; ++r) {
        size_t y = bj * kWordBits + static_cast<size_t>(r);
        if (y < static_cast<size_t>(forms)) cols[y * words + bi] = block[r];
      }
    }
  }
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

// Whether `a` and `b` share a form, in a fixed number of steps that a
// compiler can do several words at a time: a quicker test than visiting
// the words of a mask one by one, where the answer is mostly no.
inline bool any_common(const Word* a, const Word* b, size_t words) {
  Word common = 0;
  for (size_t w = 0; w < words; ++w) common |= a[w] & b[w];
  return common != 0;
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

// for_each_common, after one straight run over all `words` words has told
// whether there is anything to visit, where mostly there is not.
template <typename Visit>
void for_each_common_tested(const Word* a, const Word* b, WordMask mask, size_t words,
                            Visit visit) {
  if (mask != 0 && any_common(a, b, words)) for_each_common(a, b, mask, visit);
}

}  // namespace bit_rows

#endif  // CLOSURE_BIT_ROWS_H_
