#include "kestan/form_pair.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Reads one pair from `input` with `last` 2, then the line that follows.
struct Read {
  FormPair pair;
  std::string rest;
};

Read read_from(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream screen;
  Session s(in, screen, ".");
  s.last = 2;
  Read read{read_form_pair(s), ""};
  read.rest = read_line(s);
  return read;
}

TEST(FormPair, ReadsNCommaKAndLeavesWhatFollows) {
  using Kind = FormPair::Kind;
  struct Case {
    std::string input;
    Kind kind;
    std::string rest;  // the next line read after the pair
  };
  const Case cases[] = {
      {"1,2 more\nnext\n", Kind::pair, " more"},
      {"\n 0,\n 2\nnext\n", Kind::pair, ""},
      {"3,0\nnext\n", Kind::out_of_range, ""},
      {"-1,1\nnext\n", Kind::out_of_range, ""},
      // The comma must follow n directly; the rest of the line goes.
      {"1 ,2\nnext\n", Kind::malformed, "next"},
      {"1;2\nnext\n", Kind::malformed, "next"},
      // A word has lost its line already.
      {"x,1\nnext\n", Kind::malformed, "next"},
      {"1,x\nnext\n", Kind::malformed, "next"},
  };
  for (const Case& c : cases) {
    Read read = read_from(c.input);
    EXPECT_EQ(read.pair.kind, c.kind) << c.input;
    EXPECT_EQ(read.rest, c.rest) << c.input;
  }
  Read pair = read_from("2,1\n");
  EXPECT_EQ(pair.pair.n, 2);
  EXPECT_EQ(pair.pair.k, 1);
}

// The end of the input anywhere inside the answer ends the program there.
TEST(FormPair, TheEndOfInputInsideThePairEndsTheRun) {
  for (const char* input : {"", "1", "1,", "1, ", "1,x"}) {
    std::istringstream in(input);
    std::ostringstream screen;
    Session s(in, screen, ".");
    s.last = 2;
    EXPECT_THROW(read_form_pair(s), InputEnded) << input;
  }
}

}  // namespace
