/*
 * Checks the block arithmetic and the exact grid text, trailing blanks included.
 */
#include "kestan/menu/table_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(TableGrid, BlocksTruncateTowardZero) {
  const std::pair<int, int> cases[] = {{0, 1},  {17, 1},  {18, 2},  {35, 2}, {36, 3},
                                       {-1, 1}, {-17, 1}, {-18, 0}, {-35, 0}};
  for (auto [span, blocks] : cases) EXPECT_EQ(block_count(span), blocks) << span;
}

TEST(TableGrid, EmptyLineAfterEverySixthRow) {
  std::vector<GridRow> rows;
  for (int label = 0; label < 7; ++label) rows.push_back({label, {'1', std::nullopt}});
  std::string row_text;
  for (int label = 0; label < 7; ++label) {
    // Label 5 is the sixth row, so the gap follows it; the seventh row shows that no second gap
    // comes at once.
    row_text += "  " + std::to_string(label) + "      1    \n" + (label == 5 ? "\n" : "");
  }
  EXPECT_EQ(grid_lines({3, 120}, rows), "         3 120\n\n" + row_text);
  // With no labels or rows, the six blanks still stand.
  EXPECT_EQ(grid_lines({}, {}), "      \n\n");
}

}  // namespace
