#include "common/answer_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(AnswerReader, NumbersTypedAheadAreMetByTheNextReads) {
  std::istringstream in("  1 2\n\n 3,4 rest\r\nnext\n");
  AnswerReader reader(in);
  EXPECT_EQ(reader.number().value, 1);
  EXPECT_EQ(reader.number().value, 2);
  EXPECT_EQ(reader.number().value, 3);
  EXPECT_TRUE(reader.take(','));
  EXPECT_EQ(reader.number().value, 4);
  EXPECT_EQ(reader.line(), " rest");
  EXPECT_EQ(reader.line(), "next");
  EXPECT_FALSE(reader.line().has_value());
  EXPECT_TRUE(reader.number().ended());
}

TEST(AnswerReader, ANonNumberIsAWordAndItsLineIsDropped) {
  std::istringstream in("abc def\n+ 5\n-\n12abc 7\n");
  AnswerReader reader(in);
  NumberAnswer word = reader.number();
  EXPECT_EQ(word.kind, NumberAnswer::Kind::not_number);
  EXPECT_EQ(word.text, "abc");
  NumberAnswer plus = reader.number();
  EXPECT_EQ(plus.kind, NumberAnswer::Kind::not_number);
  EXPECT_EQ(plus.text, "+");
  EXPECT_EQ(reader.number().text, "-");
  // "12abc" is 12; the letters are met by the next read.
  EXPECT_EQ(reader.number().value, 12);
  EXPECT_EQ(reader.number().text, "abc");
  EXPECT_TRUE(reader.number().ended());
}

TEST(AnswerReader, NumbersKeepTheirValueInDecimal) {
  std::istringstream in("007 -0012 +9 32768 123456789012345678901234567890 -9223372036854775808");
  AnswerReader reader(in);
  EXPECT_EQ(reader.number().text, "7");
  NumberAnswer negative = reader.number();
  EXPECT_EQ(negative.value, -12);
  EXPECT_EQ(negative.text, "-12");
  EXPECT_EQ(reader.number().value, 9);
  NumberAnswer beyond16 = reader.number();
  EXPECT_EQ(beyond16.value, 32768);
  EXPECT_FALSE(beyond16.within(0, 32767));
  NumberAnswer huge = reader.number();
  EXPECT_TRUE(huge.huge);
  EXPECT_EQ(huge.text, "123456789012345678901234567890");
  EXPECT_FALSE(huge.within(0, 999));
  NumberAnswer lowest = reader.number();
  EXPECT_FALSE(lowest.huge);
  EXPECT_EQ(lowest.value, INT64_MIN);
}

TEST(AnswerReader, WordsCharactersAndLines) {
  std::istringstream in("\n\n  n more\n5\nlast\r");
  AnswerReader reader(in);
  EXPECT_EQ(reader.word(), "n");
  EXPECT_EQ(reader.line(), " more");
  EXPECT_EQ(reader.number().value, 5);
  EXPECT_EQ(reader.character(), '\n');
  EXPECT_EQ(reader.line(), "last");
  EXPECT_FALSE(reader.word().has_value());
  EXPECT_FALSE(reader.character().has_value());
}

}  // namespace
