/*
 * Compares the bit row operations with plain loops over single bits and cells, on random data. The
 * seeds are fixed, so a failure comes back on every run.
 */
#include "closure/bit_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Sizes within one word, of exactly one word, and across several.
TEST(BitRows, TransposeTurnsRowsIntoColumns) {
  std::mt19937_64 random(5);
  for (int forms : {1, 7, 64, 65, 130, 200}) {
    size_t words = bit_rows::words_for(static_cast<size_t>(forms));
    std::vector<bit_rows::Word> rows(static_cast<size_t>(forms) * words, 0);
    for (int x = 0; x < forms; ++x) {
      for (int y = 0; y < forms; ++y) {
        // About a third of the bits are set, so a row and its column rarely agree by chance.
        if (random() % 3 == 0) bit_rows::add(&rows[static_cast<size_t>(x) * words], y);
      }
    }
    // Starting from all ones shows that transpose overwrites the words of cols: a zero it failed
    // to write would stay a one.
    std::vector<bit_rows::Word> cols(rows.size(), ~bit_rows::Word{0});
    bit_rows::transpose(rows.data(), cols.data(), forms, words);
    for (int x = 0; x < forms; ++x) {
      for (int y = 0; y < forms; ++y) {
        ASSERT_EQ(bit_rows::has(&cols[static_cast<size_t>(y) * words], x),
                  bit_rows::has(&rows[static_cast<size_t>(x) * words], y))
            << forms << " forms, " << x << ", " << y;
      }
    }
  }
}

// Whole words, compared 16 cells at once, and the short last word of a row.
TEST(BitRows, EqualBitsMarksTheCellsThatHoldTheCode) {
  std::mt19937_64 random(7);
  std::string cells(64, '0');
  for (char& c : cells) c = "0135"[random() % 4];
  for (size_t size : {size_t{0}, size_t{1}, size_t{17}, size_t{63}, size_t{64}}) {
    // '7' is never among the cells, so its result must be 0 at every size, as it must for any code
    // at size 0.
    for (char code : {'1', '5', '7'}) {
      bit_rows::Word want = 0;
      for (size_t i = 0; i < size; ++i) want |= bit_rows::Word{cells[i] == code} << i;
      EXPECT_EQ(bit_rows::equal_bits(cells.data(), size, code), want) << size << " " << code;
    }
  }
}

}  // namespace
