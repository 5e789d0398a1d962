#include "kestan/command_data.h"

#include <gtest/gtest.h>

#include "common/testing/transcript.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

// The command modes read the tables as the start-up does and print its
// reason after their own prefix, nothing on the answer stream.
TEST(LoadDatabase, TablesThatCannotBeReadAreOneErrorLine) {
  const std::string book1 = example_tables().at("book1");
  struct Case {
    Files files;
    std::string err;
  };
  const Case cases[] = {
      {{{"book1", book1}},
       "kestan: error: The data file book2 is missing. See the file readme.txt for setup "
       "instructions\n"},
      {{{"book1", "  -1\r\n"}, {"book2", "   0  -1\r\n"}},
       "kestan: error: book1 is not a table file: its first row has no entries.\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write(c.files);
    std::ostringstream err;
    EXPECT_EQ(load_database(folder.path(), err), std::nullopt);
    EXPECT_EQ(err.str(), c.err);
  }
  TempFolder fine;
  fine.write(example_tables());
  std::ostringstream err;
  std::optional<Database> db = load_database(fine.path(), err);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->last, 2);
  EXPECT_EQ(db->table1, code_table({"1 4 0", "1 1 1", "1 3 1"}));
  EXPECT_EQ(db->table2, number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(err.str(), "");
}

// Which referenced entries of table 1 count as given by rfb1.tex, and which
// line cites them.
TEST(Citations, TellWhenTheTablesAreOlderThanTheFile) {
  struct Case {
    std::string where;
    std::string rfb1;
    char code;  // the entry of table 1 at 2,3
    std::optional<std::pair<int, int>> stale;
    std::optional<int> line;  // the line that cites 2,3
  };
  const std::pair<int, int> entry{2, 3};
  const Case cases[] = {
      {"given", "\\+2&3&3\r\n", '3', std::nullopt, 1},
      {"replaced by a later line", "\\+2&3&3\r\n\\+2&3&1\r\n", '1', std::nullopt, 2},
      {"a later digit that is not a code", "\\+2&3&1\r\n\\+2&3&2\r\n", '1', std::nullopt, 1},
      {"a 5 that became a 4", "\\+2&3&5\r\n", '4', std::nullopt, 1},
      {"a 7 that became derived", "\\+2&3&7\r\n", '2', std::nullopt, 1},
      {"given by no line", "% nothing\r\n", '3', entry, std::nullopt},
      {"given another code", "\\+2&3&5\r\n", '3', entry, 1},
  };
  for (const Case& c : cases) {
    CodeTable table1 = code_table({"1000", "1111", "1010", "1001"});
    table1[2][3] = c.code;
    Citations citations(c.rfb1, table1);
    EXPECT_EQ(citations.stale_entry(), c.stale) << c.where;
    const ReferenceEntry* cited = citations.find(2, 3);
    EXPECT_EQ(cited ? std::optional<int>(cited->line_number) : std::nullopt, c.line) << c.where;
  }
  // Lines for fixed entries are replaced by them, and never stale.
  Citations fixed("\\+2&0&3\r\n\\+1&2&5\r\n", code_table({"10", "11"}));
  EXPECT_EQ(fixed.stale_entry(), std::nullopt);
}

}  // namespace
