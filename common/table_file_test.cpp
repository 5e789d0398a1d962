#include "common/table_file.h"

#include <gtest/gtest.h>

#include "common/codes.h"
#include "common/table_file_reader.h"
#include "common/testing/transcript.h"

namespace {

// The three-form example: form 2 does not imply form 1 in ZF.
const CodeTable kExampleIm = code_table({"140", "111", "131"});
const NumberTable kExampleR1 = number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}});

TEST(TableFile, WritesTheExampleTables) {
  EXPECT_EQ(format_code_table(kExampleIm),
            "   1   4   0  -1\r\n   1   1   1  -1\r\n   1   3   1  -1\r\n");
  EXPECT_EQ(format_number_table(kExampleR1),
            "   0   2   0  -1\r\n   0   0   0  -1\r\n   0   0   0  -1\r\n");
}

// A row's line end comes after every 100th entry, so rows of 99, 100 and
// 101 entries take one line, a full line and a terminator line, and a full
// line plus a line of one entry.
TEST(TableFile, BreaksRowsAfterEveryHundredEntries) {
  struct Case {
    int forms;
    std::string expected_row;
  };
  auto entries = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "   0";
    return s;
  };
  const Case cases[] = {
      {99, entries(99) + "  -1\r\n"},
      {100, entries(100) + "\r\n  -1\r\n"},
      {101, entries(100) + "\r\n" + entries(1) + "  -1\r\n"},
      {201, entries(100) + "\r\n" + entries(100) + "\r\n" + entries(1) + "  -1\r\n"},
  };
  for (const Case& c : cases) {
    CodeTable table1(static_cast<size_t>(c.forms),
                     std::vector<char>(static_cast<size_t>(c.forms), code::kUnknown));
    std::string text = format_code_table(table1);
    std::string expected;
    for (int i = 0; i < c.forms; ++i) expected += c.expected_row;
    EXPECT_EQ(text, expected) << c.forms;
    FormCount count = count_forms(text);
    EXPECT_EQ(count.status, CountStatus::ok);
    EXPECT_EQ(count.last, c.forms - 1);
  }
}

TEST(TableFile, NumbersKeepTheirFourCharacterFields) {
  NumberTable table2 =
      number_table({{0, 7, 42, 999}, {1000, -5, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(format_number_table(table2).substr(0, 42),
            "   0   7  42 999  -1\r\n1000  -5   0   3  -1");
}

}  // namespace
