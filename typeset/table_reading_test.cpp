/*
 * Runs read_table on small files in a temporary folder and compares both the table and the exact
 * screen text. The refusals cover a missing or empty first row, too many entries, rows cut short,
 * non-numbers and names that cannot be opened.
 */
#include "typeset/table_reading.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/testing/transcript.h"

namespace {

struct Reading {
  std::optional<NumberTable> table;
  std::string screen;
};

Reading read_text(std::string_view text) {
  TempFolder folder;
  folder.write("book", text);
  std::ostringstream screen;
  Reading reading;
  reading.table = read_table(folder.path() / "book", "book", screen);
  reading.screen = screen.str();
  return reading;
}

// Shown once a first row of two entries has been counted, so it also comes before failures found
// in later rows.
const std::string kTwoForms =
    "\nThe number of the last form is 1\n\nNow reading in book\n This will take a while\n";

TEST(TableReading, ReadsEveryEntryAsAnIntegerWhateverTheLayout) {
  // A negative number ends a row, not the line end: "1 4 -1" is row 0 and "0 1000 -7" is row 1.
  // What follows the second row is ignored.
  Reading reading = read_text("1 4\r\n-1 0\n\n 1000 -7 2 -5 99");
  ASSERT_TRUE(reading.table.has_value());
  EXPECT_EQ(*reading.table, number_table({{1, 4}, {0, 1000}}));
  EXPECT_EQ(reading.screen, kTwoForms);
  Reading wide = read_text("0 0 -1\n0 99999 -1\n");
  ASSERT_TRUE(wide.table.has_value());
  // 99999 does not fit an int16_t and is held at its largest value.
  EXPECT_EQ((*wide.table)[1][1], 32767);
}

TEST(TableReading, RefusesFilesNotOfTheShapeOfATable) {
  struct Case {
    std::string text;
    std::string screen;
  };
  const Case cases[] = {
      {"", "\nbook is not a table file: no negative number ends its first row.\n"},
      {"1 1 1\r\n", "\nbook is not a table file: no negative number ends its first row.\n"},
      {"1 1 x -1\r\n", "\nbook is not a table file: no negative number ends its first row.\n"},
      {"-1\r\n", "\nbook is not a table file: its first row has no entries.\n"},
      {"1 1 -1\r\n1 1",
       kTwoForms + "\nbook is not a table file: it ends before its 2 rows are complete.\n"},
      {"1 1 -1\r\n1 y -1\r\n",
       kTwoForms + "\nbook is not a table file: it holds something that is not a number.\n"},
  };
  for (const Case& c : cases) {
    Reading reading = read_text(c.text);
    EXPECT_FALSE(reading.table.has_value()) << c.text;
    EXPECT_EQ(reading.screen, c.screen) << c.text;
  }
}

TEST(TableReading, AFirstRowOfMoreThanAThousandEntriesIsRefused) {
  std::string row;
  // One entry over the limit, with a terminator behind it, so that the length is the only thing
  // wrong.
  for (int i = 0; i < 1001; ++i) row += "   0";
  Reading refused = read_text(row + "  -1\r\n");
  EXPECT_FALSE(refused.table.has_value());
  EXPECT_EQ(refused.screen,
            "\nbook is not a table file: its first row has more than 1000 entries.\n");
}

TEST(TableReading, AFileThatCannotBeOpenedIsNamed) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "sub");
  // "sub" exists but is a folder, and must give the same message as a missing file.
  for (std::string name : {"nosuch", "sub"}) {
    std::ostringstream screen;
    EXPECT_FALSE(read_table(folder.path() / name, name, screen).has_value());
    EXPECT_EQ(screen.str(), "\nCannot open " + name + " for reading.\n");
  }
}

}  // namespace
