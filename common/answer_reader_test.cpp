#include "common/answer_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
  EXPECT_THROW(reader.line(), InputEnded);
  EXPECT_THROW(reader.number(), InputEnded);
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
  EXPECT_THROW(reader.number(), InputEnded);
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
  EXPECT_THROW(reader.word(), InputEnded);
  EXPECT_THROW(reader.character(), InputEnded);
}

// The end of the input inside an answer: a number or a line read up to it
// counts, and the end is met by the next read; a word that it cuts, in
// place of a number, is the end itself.
TEST(AnswerReader, TheEndOfInputInsideAnAnswer) {
  struct Case {
    const char* input;
    const char* first;  // what the first read gives, or nothing when it throws
  };
  const Case numbers[] = {
      {"12", "12"}, {" -3", "-3"}, {"x", nullptr}, {"-", nullptr}, {"x\n", "x"}};
  for (const Case& c : numbers) {
    std::istringstream in(c.input);
    AnswerReader reader(in);
    if (c.first == nullptr) {
      EXPECT_THROW(reader.number(), InputEnded) << c.input;
      continue;
    }
    EXPECT_EQ(reader.number().text, c.first) << c.input;
    EXPECT_THROW(reader.number(), InputEnded) << c.input;
  }
  std::istringstream in("name");
  AnswerReader reader(in);
  EXPECT_EQ(reader.line(), "name");
  EXPECT_THROW(reader.line(), InputEnded);
}

// An answer without end keeps its first characters only; what follows on
// its line is dropped, and the next line is read as usual.
TEST(AnswerReader, AnAnswerKeepsAtMostItsFirstCharacters) {
  const std::string long_line(3 * kLongestAnswer, 'a');
  std::istringstream in(long_line + "\n" + std::string(2 * kLongestAnswer, '7') + " 5\n" +
                        long_line + " next\n");
  AnswerReader reader(in);
  EXPECT_EQ(reader.line(), std::string(kLongestAnswer, 'a'));
  NumberAnswer huge = reader.number();
  EXPECT_TRUE(huge.huge);
  EXPECT_EQ(huge.text, std::string(kLongestAnswer, '7'));
  EXPECT_EQ(reader.number().value, 5);
  EXPECT_EQ(reader.word(), std::string(kLongestAnswer, 'a'));
  EXPECT_EQ(reader.word(), "next");
}

// A stream whose reads fail, as a closed descriptor or a folder given as
// standard input do.
class FailingBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }
};

TEST(AnswerReader, AReadErrorIsTheEndOfTheInput) {
  FailingBuffer buffer;
  std::istream in(&buffer);
  AnswerReader reader(in);
  EXPECT_THROW(reader.number(), InputEnded);
  EXPECT_THROW(reader.line(), InputEnded);
  EXPECT_TRUE(reader.at_end());
  // A folder opened as the input: its reads fail.
  std::ifstream folder(std::filesystem::temp_directory_path());
  ASSERT_TRUE(folder.is_open());
  AnswerReader folder_reader(folder);
  EXPECT_THROW(folder_reader.line(), InputEnded);
}

}  // namespace
