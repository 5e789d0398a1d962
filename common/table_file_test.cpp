#include "common/table_file.h"

#include <gtest/gtest.h>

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
    CodeTable im(static_cast<size_t>(c.forms), std::vector<char>(static_cast<size_t>(c.forms), '0'));
    std::string text = format_code_table(im);
    std::string expected;
    for (int i = 0; i < c.forms; ++i) expected += c.expected_row;
    EXPECT_EQ(text, expected) << c.forms;
    FormCount count = count_forms(text);
    EXPECT_EQ(count.status, CountStatus::ok);
    EXPECT_EQ(count.last, c.forms - 1);
  }
}

TEST(TableFile, NumbersKeepTheirFourCharacterFields) {
  NumberTable r1 = number_table({{0, 7, 42, 999}, {1000, -5, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(format_number_table(r1).substr(0, 42), "   0   7  42 999  -1\r\n1000  -5   0   3  -1");
}

TEST(TableFile, CountsTheFirstRowOfEitherFile) {
  EXPECT_EQ(count_forms(format_code_table(kExampleIm)).last, 2);
  EXPECT_EQ(count_forms(format_number_table(kExampleR1)).last, 2);
  EXPECT_EQ(count_forms("   1  -1\n").last, 0);
  // LF-only line ends read the same.
  EXPECT_EQ(count_forms("   1   4   0  -1\n   1   1   1  -1\n").last, 2);
}

TEST(TableFile, RefusesFilesWithoutATerminatedFirstRow) {
  EXPECT_EQ(count_forms("").status, CountStatus::no_terminator);
  EXPECT_EQ(count_forms("   1   1   1").status, CountStatus::no_terminator);
  EXPECT_EQ(count_forms("\\documentclass").status, CountStatus::no_terminator);
  std::string wide;
  for (int i = 0; i < 1001; ++i) wide += "   0";
  EXPECT_EQ(count_forms(wide + "  -1\r\n").status, CountStatus::too_many);
  std::string widest_allowed;
  for (int i = 0; i < 1000; ++i) widest_allowed += "   0";
  FormCount ok = count_forms(widest_allowed + "  -1\r\n");
  EXPECT_EQ(ok.status, CountStatus::ok);
  EXPECT_EQ(ok.last, 999);
}

TEST(TableFile, FieldWidthSplitsLongNumbers) {
  // Read four characters at a time, "12345" is the two numbers 1234 and 5.
  EXPECT_EQ(count_forms("12345 -1", 4).last, 1);
  EXPECT_EQ(count_forms("12345 -1").last, 0);
}

TEST(TableFile, ReadsBackWhatWasWritten) {
  CodeTable im(3, std::vector<char>(3, 0));
  EXPECT_EQ(read_code_rows(format_code_table(kExampleIm), 2, im), ReadStatus::complete);
  EXPECT_EQ(im, kExampleIm);
  NumberTable r1(3, std::vector<int16_t>(3, 0));
  EXPECT_EQ(read_number_rows(format_number_table(kExampleR1), 2, r1), ReadStatus::complete);
  EXPECT_EQ(r1, kExampleR1);
  // Codes read as integers give their digits.
  NumberTable codes(3, std::vector<int16_t>(3, 0));
  EXPECT_EQ(read_number_rows(format_code_table(kExampleIm), 2, codes), ReadStatus::complete);
  EXPECT_EQ(codes, number_table({{1, 4, 0}, {1, 1, 1}, {1, 3, 1}}));
}

// Fields as the writer lays them are read by shortcuts; numbers of other
// widths, glued digits and other white space must read as "%d" reads them.
TEST(TableFile, ReadsNumbersOfAnyLayout) {
  struct Case {
    const char* text;
    NumberTable expected;
  };
  const Case cases[] = {
      {"   1   23  -1\r\n   4   5  -1", number_table({{1, 23}, {4, 5}})},
      {"   1   2345 -1\n6\t7 -1\n", number_table({{1, 2345}, {6, 7}})},
      {" 1 2 -1 +3 -0 -1", number_table({{1, 2}, {3, 0}})},
      {" 12  7  -1  999   0  -1", number_table({{12, 7}, {999, 0}})},
      // The number after a row's entries ends it, whatever it is.
      {"   1 1 2  -1   3   4  -1", number_table({{1, 1}, {-1, 3}})},
  };
  for (const Case& c : cases) {
    NumberTable table(2, std::vector<int16_t>(2, 0));
    EXPECT_EQ(read_number_rows(c.text, 1, table), ReadStatus::complete) << c.text;
    EXPECT_EQ(table, c.expected) << c.text;
  }
}

TEST(TableFile, ATableThatEndsEarlyLeavesTheRestAlone) {
  CodeTable im(3, std::vector<char>(3, 0));
  EXPECT_EQ(read_code_rows("   1   4   0  -1\r\n   1   1", 2, im), ReadStatus::ended_early);
  EXPECT_EQ(im, (CodeTable{{'1', '4', '0'}, {'1', '1', 0}, {0, 0, 0}}));
  NumberTable r1(2, std::vector<int16_t>(2, 9));
  EXPECT_EQ(read_number_rows("1 2 -1 x 4 -1", 1, r1), ReadStatus::not_numbers);
  EXPECT_EQ(r1, number_table({{1, 2}, {9, 9}}));
  NumberTable big(1, std::vector<int16_t>(1, 0));
  EXPECT_EQ(read_number_rows("99999 -1", 0, big), ReadStatus::complete);
  EXPECT_EQ(big[0][0], INT16_MAX);
}

}  // namespace
