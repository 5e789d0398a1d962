#include "lsp/editor_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EditorText, ReadsLatin1WhereEveryCharacterAllows) {
  struct Case {
    std::string utf8, bytes;
    bool latin1;
  };
  const std::vector<Case> cases = {
      {"\\+2 3 1\r\n", "\\+2 3 1\r\n", true},
      {"G\xc3\xb6"
       "del \xc2\xa7",
       "G\xf6"
       "del \xa7",
       true},
      // The euro sign is no Latin-1 character: the text stays UTF-8.
      {"G\xc3\xb6"
       "del \xe2\x82\xac",
       "G\xc3\xb6"
       "del \xe2\x82\xac",
       false},
  };
  for (const Case& c : cases) {
    EditorText text = reference_bytes(c.utf8);
    EXPECT_EQ(text.bytes, c.bytes) << c.utf8;
    EXPECT_EQ(text.latin1, c.latin1) << c.utf8;
  }
}

TEST(EditorText, CountsUtf16UnitsBothWays) {
  // "a", e acute (2 bytes, 1 unit), the euro sign (3 bytes, 1 unit), a
  // letter beyond U+FFFF (4 bytes, 2 units), "b".
  const std::string line =
      "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x94\xb8"
      "b";
  const std::vector<std::pair<std::size_t, int>> bytes_units = {{0, 0},  {1, 1},  {3, 2}, {6, 3},
                                                                {10, 5}, {11, 6}, {50, 6}};
  for (auto [bytes, units] : bytes_units) {
    EXPECT_EQ(utf16_units(line, bytes, false), units) << bytes;
    EXPECT_EQ(byte_offset(line, units, false), std::min<std::size_t>(bytes, line.size())) << units;
  }
  // Inside the surrogate pair: the start of its character.
  EXPECT_EQ(byte_offset(line, 4, false), 6u);
  EXPECT_EQ(utf16_units("\xe9t\xe9", 2, true), 2);
  EXPECT_EQ(byte_offset("\xe9t\xe9", 9, true), 3u);
}

TEST(EditorText, CutsLinesAtLfAsTabfillDoes) {
  TextLines lines("one\r\ntwo\n\nfour");
  ASSERT_EQ(lines.count(), 4);
  EXPECT_EQ(lines.line(0), "one");
  EXPECT_EQ(lines.line(1), "two");
  EXPECT_EQ(lines.line(2), "");
  EXPECT_EQ(lines.line(3), "four");
  EXPECT_EQ(lines.line(4), "");
  EXPECT_EQ(lines.start(3), 10u);
}

}  // namespace
