/*
 * Checks the one-line wording of stop_text on hand-made reading results, without touching a file.
 * Each case holds a file name, the result of reading it and the whole text expected.
 */
#include "kestan/book_pair.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every way the start-up stops, said on one line with the file named.
TEST(StopText, OnTheCommandLineNamesTheFileAndWhy) {
  struct Case {
    const char* file;
    TableFileRead read;
    std::string reason;
  };
  const std::string readme = " See the file readme.txt for setup instructions";
  // The out-of-memory cases differ in their last number, the row: 17 and 0 must appear in the
  // text, while -1 must give the wording without a row.
  const Case cases[] = {
      {"book1", {TableStatus::missing}, "The data file book1 is missing." + readme},
      {"book2", {TableStatus::missing}, "The data file book2 is missing." + readme},
      {"book2", {TableStatus::not_regular}, "The data file book2 is not a regular file." + readme},
      {"book1",
       {TableStatus::not_a_table, CountStatus::no_entries},
       "book1 is not a table file: its first row has no entries."},
      {"book1",
       {TableStatus::out_of_memory, CountStatus::ok, 999, 17},
       "Sorry, out of memory at row 17 of book1"},
      {"book2",
       {TableStatus::out_of_memory, CountStatus::ok, 999, 0},
       "Sorry, out of memory at row 0 of book2"},
      {"book2",
       {TableStatus::out_of_memory, CountStatus::ok, 999, -1},
       "Sorry, out of memory reading book2"},
  };
  for (const Case& c : cases) {
    // The text expected is also the failure message, which tells the failing case apart.
    EXPECT_EQ(stop_text({c.read.last, c.file, c.read}, StopTextFor::command_line), c.reason)
        << c.reason;
  }
}

}  // namespace
