#include "query/command_data.h"

#include <gtest/gtest.h>

#include "common/testing/transcript.h"

namespace {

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
    CodeTable im = code_table({"1000", "1111", "1010", "1001"});
    im[2][3] = c.code;
    Citations citations(c.rfb1, im);
    EXPECT_EQ(citations.stale_entry(), c.stale) << c.where;
    const ReferenceEntry* cited = citations.find(2, 3);
    EXPECT_EQ(cited ? std::optional<int>(cited->line_number) : std::nullopt, c.line) << c.where;
  }
  // Lines for fixed entries are replaced by them, and never stale.
  Citations fixed("\\+2&0&3\r\n\\+1&2&5\r\n", code_table({"10", "11"}));
  EXPECT_EQ(fixed.stale_entry(), std::nullopt);
}

}  // namespace
