/*
 * Feeds small TeX texts to read_forms_file and compares the entries it returns with literal
 * values. The first two tests go through seen, which copies entries into Seen so that whole lists
 * compare with one ==. The last two look at the returned FormsFile itself, since
 * first_bad_utf8_line belongs to the file and not to an entry.
 */
#include "common/forms_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
  int line;
  std::string number;
  int form;
  std::string name, statement;
  FormsFault fault;
  int fault_line;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> seen(std::string_view text) {
  std::vector<Seen> out;
  // The loop binds to a member of the returned temporary, which keeps the whole result alive until
  // the loop ends.
  for (const FormsEntry& e : read_forms_file(text).entries) {
    out.push_back({e.line, e.number, e.form, e.name, e.statement, e.fault, e.fault_line});
  }
  return out;
}

TEST(FormsFile, ReadsEntriesAfterThePreamble) {
  std::string text =
      "% forms.tex\r\n"
      "\\def\\form#1#2{\\par{\\bf #1} #2: }\r\n"
      "Form 5 is not read here.\r\n"
      "\\form{0}{} $0=0$.\r\n"
      "\\form{1}{{\\it AC}$_{\\rm WO}$} Every set can be\r\n"
      "  well-ordered. % the comment goes\r\n"
      "% a line of comment only\r\n"
      "\r\n"
      "It holds 100\\% of the time.\r\n"
      "\r\n"
      "\r\n"
      "\\formula is no entry line, but continues the statement\r\n"
      "\\form {2} {K\\\"onig's lemma \\{x\\}}   \r\n"
      "\r\n"
      "  Trees are finite.\n"
      "\\form{3}{Last}";
  std::vector<Seen> expected = {
      {4, "0", 0, "", "$0=0$.", FormsFault::none, 0},
      {5, "1", 1, "{\\it AC}$_{\\rm WO}$",
       "Every set can be\n  well-ordered.\n\nIt holds 100\\% of the time.\n\n\n"
       "\\formula is no entry line, but continues the statement",
       FormsFault::none, 0},
      {13, "2", 2, "K\\\"onig's lemma \\{x\\}", "  Trees are finite.", FormsFault::none, 0},
      {16, "3", 3, "Last", "", FormsFault::none, 0},
  };
  EXPECT_EQ(seen(text), expected);
}

TEST(FormsFile, FaultyEntriesAreKeptWithTheirFault) {
  struct Case {
    const char* text;
    Seen expected;
  };
  for (const Case& c : std::vector<Case>{
           {"\\form{}{Empty} x", {1, "", -1, "Empty", "x", FormsFault::no_number, 1}},
           {"\\form{a1}{N} x", {1, "a1", -1, "N", "x", FormsFault::no_number, 1}},
           {"\\form x", {1, "", -1, "", "x", FormsFault::no_number, 1}},
           {"\\form", {1, "", -1, "", "", FormsFault::no_number, 1}},
           {"\\form{12", {1, "", -1, "", "{12", FormsFault::no_number, 1}},
           {"\\form{1234}{N} x", {1, "1234", 1234, "N", "x", FormsFault::none, 0}},
           {"\\form{12345678901}{N}", {1, "12345678901", -1, "N", "", FormsFault::none, 0}},
           {"\\form{7}{Name % }", {1, "7", 7, "", "{Name", FormsFault::name_unclosed, 1}},
           {"\\form{7} text", {1, "7", 7, "", "text", FormsFault::name_unclosed, 1}},
           {"\\form{7}{N} {a\n{b}\nc",
            {1, "7", 7, "N", "{a\n{b}\nc", FormsFault::braces_unclosed, 1}},
           {"\\form{7}{N} a\nb}", {1, "7", 7, "N", "a\nb}", FormsFault::brace_unopened, 2}},
           {"\\form{7}{N\ra} b\rc\r\n", {1, "7", 7, "N a", "b c", FormsFault::none, 0}},
           {"\\form{7}{N} \\{ \\} \\\\% }", {1, "7", 7, "N", "\\{ \\} \\\\", FormsFault::none, 0}},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(seen(c.text), std::vector<Seen>{c.expected});
  }
}

TEST(FormsFile, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  FormsFile file = read_forms_file("\\form{4}{Caf\xC3\xA9}\n\\form{5}{x\xFF} a\xC0");
  ASSERT_EQ(file.entries.size(), 2u);
  EXPECT_EQ(file.entries[0].name, "Caf\xC3\xA9");
  EXPECT_EQ(file.entries[1].name, "x\xEF\xBF\xBD");
  EXPECT_EQ(file.entries[1].statement, "a\xEF\xBF\xBD");
  EXPECT_EQ(file.first_bad_utf8_line, 2);
}

TEST(FormsFile, LargeAndBinaryInputIsReadInOnePass) {
  // No brace ever closes, so recursion per brace or a rescan from each one would exhaust the stack
  // or the time.
  std::string huge = "\\form{9}{" + std::string(10'000'000, '{');
  FormsFile file = read_forms_file(huge);
  ASSERT_EQ(file.entries.size(), 1u);
  EXPECT_EQ(file.entries[0].fault, FormsFault::name_unclosed);

  std::string binary;
  // 37 is odd, so the 4096 steps go through all 256 byte values 16 times.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) % 256);
  binary += "\n\\form{3}{B} ";
  // The explicit length keeps the NUL, and "end" is joined separately because its e would extend
  // the hexadecimal escape.
  binary += std::string("\0\x01\xFE", 3) + "end";
  file = read_forms_file(binary);
  ASSERT_EQ(file.entries.size(), 1u);
  EXPECT_EQ(file.entries[0].name, "B");
  EXPECT_EQ(file.entries[0].statement, std::string("\0\x01\xEF\xBF\xBD", 5) + "end");
  // The fifth byte, 4 * 37 = 148, is a lone continuation byte and comes before any line break.
  EXPECT_EQ(file.first_bad_utf8_line, 1);
}

}  // namespace
