#include "common/reference_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LargestForm largest_form(std::string_view text) { return scan_reference(text).largest; }

std::vector<Duplicate> fill_codes(std::string_view text, CodeTable& table1) {
  return fill_codes(scan_reference(text).entries, table1);
}

// The codes a table holds other than "0", as "row col code", row by row.
std::vector<std::string> stored(const CodeTable& table1) {
  std::vector<std::string> entries;
  for (size_t row = 0; row < table1.size(); ++row) {
    for (size_t col = 0; col < table1[row].size(); ++col) {
      if (table1[row][col] != '0') {
        entries.push_back(std::to_string(row) + " " + std::to_string(col) + " " + table1[row][col]);
      }
    }
  }
  return entries;
}

// A file, the largest form number found in it, and the codes its entries
// store.
struct Case {
  const char* name;
  std::string text;
  int largest;
  std::vector<std::string> stored;
};

std::string padded(std::string_view start, size_t length, std::string_view end) {
  std::string line(start);
  line.resize(length, 'x');
  return line + std::string(end);
}

const Case kCases[] = {
    {"plain entry", "\\+12 45 3\n", 45, {"12 45 3"}},
    {"leading blanks", "  \\+12 45 3\n", 45, {"12 45 3"}},
    {"leading tab", "\t\\+12 45 3\n", 0, {}},
    {"other leading text", "x \\+12 45 3\n", 0, {}},
    {"ampersand after the plus", "\\+&12&45&3\\cr\n", 0, {}},
    {"TeX separators", "\\+12&45&1&\\ref{Smith 1964}, p. 7\\cr\n", 45, {"12 45 1"}},
    {"code is the first digit of a run", "\\+12 45 37\n", 45, {"12 45 3"}},
    {"digit inside a command counts", "\\+\\hskip2em 12 45 1\n", 12, {}},
    {"unstored codes", "\\+2 3 0\n\\+3 4 2\n\\+4 5 9\n", 5, {}},
    {"two runs, no code", "\\+12 45\n", 45, {}},
    {"one run only", "\\+12\n", 0, {}},
    {"bare \\+", "\\+\n\\+", 0, {}},
    {"column 0 is stored", "\\+7 0 3\n", 7, {"7 0 3"}},
    {"largest of both numbers of every line", "\\+3 10 1\n\\+2 8 5\n", 10, {"2 8 5", "3 10 1"}},
    {"leading zeros", "\\+007 012 5\n", 12, {"7 12 5"}},
    {"CR LF line ends", "\\+2 3 1\r\n\\+3 4 5\r\n", 4, {"2 3 1", "3 4 5"}},
    {"last line without line end", "text\n\\+2 3 1", 3, {"2 3 1"}},
    {"code as the 99th character", padded("\\+2 3 ", 98, "1\n"), 3, {"2 3 1"}},
    {"code beyond the 99th character", padded("\\+2 3 ", 99, "1\n"), 3, {}},
    {"code as the 99th character after blanks", padded("      \\+2 3 ", 98, "1\n"), 3, {"2 3 1"}},
    {"code beyond the 99th character after blanks", padded("      \\+2 3 ", 99, "1\n"), 3, {}},
    {"piece of a long line", padded("", 99, "\\+5 6 1\n"), 6, {"5 6 1"}},
    {"run split between pieces", padded("\\+2 ", 98, "34 1 3\n"), 3, {}},
};

// The file as it stands and, when it ends in a line end, followed by a long
// line without entries: a line read near the end of the file and one read
// with the file going on read the same.
std::vector<std::string> placements(const std::string& text) {
  if (!text.ends_with('\n')) return {text};
  return {text, text + padded("%", 120, "\n")};
}

TEST(ReferenceFile, FindsEntryLinesAndTheirNumbers) {
  for (const Case& c : kCases) {
    for (const std::string& text : placements(c.text)) {
      SCOPED_TRACE(std::string(c.name) + (text == c.text ? "" : ", file going on"));
      LargestForm largest = largest_form(text);
      EXPECT_FALSE(largest.too_long);
      EXPECT_EQ(largest.value, c.largest);

      CodeTable table1(50, std::vector<char>(50, '0'));
      EXPECT_TRUE(fill_codes(text, table1).empty());
      EXPECT_EQ(stored(table1), c.stored);
    }
  }
}

TEST(ReferenceFile, KeepsTheLongestRunAsItStands) {
  for (const std::string& text :
       placements("\\+2 999999999 1\n\\+0000000000012 3 1\n\\+98765432101 4 1\n")) {
    LargestForm largest = largest_form(text);
    EXPECT_TRUE(largest.too_long);
    EXPECT_EQ(largest.digits, "98765432101");
    EXPECT_EQ(largest.value, 999999999);
  }

  // A run of one line with a single run counts for nothing.
  EXPECT_FALSE(largest_form("\\+12345678901\n").too_long);
}

TEST(ReferenceFile, ReportsPairsGivenAgainWithAnotherCode) {
  struct DuplicateCase {
    const char* name;
    std::string text;
    std::vector<Duplicate> reported;
    char stored;
  };
  const DuplicateCase cases[] = {
      {"same code twice", "\\+12 45 3\n\\+12 45 3\n", {}, '3'},
      {"then another code", "\\+12 45 3\n\\+12 45 3\n\\+12 45 1\n", {{12, 45}}, '1'},
      {"then a code not stored", "\\+12 45 1\n\\+12 45 2\n", {{12, 45}}, '1'},
      {"unstored code alone", "\\+12 45 2\n", {}, '0'},
      {"unstored code first", "\\+12 45 2\n\\+12 45 7\n", {}, '7'},
      {"each report in order",
       "\\+12 45 1\n\\+3 4 5\n\\+12 45 7\n\\+3 4 3\n",
       {{12, 45}, {3, 4}},
       '7'},
  };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.name);
    CodeTable table1(46, std::vector<char>(46, '0'));
    EXPECT_EQ(fill_codes(c.text, table1), c.reported);
    EXPECT_EQ(table1[12][45], c.stored);
  }
}

// The numbers of the entries always lie within the tables that the largest
// form sizes; a smaller table does not make them write outside.
TEST(ReferenceFile, PassesOverNumbersOutsideTheTable) {
  CodeTable table1(3, std::vector<char>(3, '0'));
  EXPECT_TRUE(fill_codes("\\+2 3 1\n\\+3 2 1\n\\+1234567890 1 1\n\\+2 1 3\n", table1).empty());
  EXPECT_EQ(stored(table1), std::vector<std::string>{"2 1 3"});
}

}  // namespace
