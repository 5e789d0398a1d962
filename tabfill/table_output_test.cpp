#include "tabfill/table_output.h"

#include <gtest/gtest.h>

#include <random>

#include "common/table_file.h"
#include "common/testing/transcript.h"

namespace {

// Tables whose rows take one line, exactly one line and the terminator's
// own, and a line and a piece, with every code and every kind of number.
TEST(WriteTablePair, WritesTheSameBytesAsTheTableFormat) {
  std::mt19937 random(3);
  for (size_t forms : {1u, 2u, 99u, 100u, 101u, 250u}) {
    CodeTable table1(forms, std::vector<char>(forms));
    NumberTable table2(forms, std::vector<int16_t>(forms));
    for (size_t x = 0; x < forms; ++x) {
      for (size_t y = 0; y < forms; ++y) {
        table1[x][y] = static_cast<char>('0' + random() % 8);
        int kind = static_cast<int>(random() % 4);
        int value = kind == 0   ? 0
                    : kind == 1 ? static_cast<int>(random() % 1000)
                                : static_cast<int>(random() % 65536) - 32768;
        table2[x][y] = static_cast<int16_t>(value);
      }
    }
    table2[0][0] = -32768;
    table2[0][forms - 1] = 32767;
    TempFolder folder;
    ASSERT_EQ(write_table_pair(folder.path(), table1, table2, {}).status,
              ReplacementOutcome::Status::replaced);
    EXPECT_EQ(folder.files(), table_pair(format_code_table(table1), format_number_table(table2)))
        << forms << " forms";
  }
}

}  // namespace
