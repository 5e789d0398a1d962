/*
 * Tests which words find which forms, and that the search copes with malformed forms files. The
 * first test runs a table of queries against one database; the second builds a new database for
 * each fault and also runs the form command on it, since both commands read the same file.
 */
#include "kestan/commands/search_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestan/testing/command_fixture.h"

namespace {

TEST(SearchCommand, FindsFormsByWords) {
  const Files db = odd_database();
  struct Case {
    std::vector<std::string> words;
    std::string out;
    int status = 0;
  };
  // "WELL-ordered" is one argument but splits into two words, so it finds the same forms as "well"
  // and "ordered". Form 5 comes after form 2 because its name lacks "well". "it" finds nothing, as
  // \it is a control sequence, and "?!" holds no word at all.
  for (const Case& c : std::vector<Case>{
           // In the name first, then by number.
           {{"well", "ordered"}, "2  {\\it Well}-Ordered {sets {of}} reals\n5  Ordered pairs\n"},
           {{"WELL-ordered"}, "2  {\\it Well}-Ordered {sets {of}} reals\n5  Ordered pairs\n"},
           {{"Konig"}, "3  K\\H{o}nig's lemma\n"},
           {{"tree", "branch"}, "3  K\\H{o}nig's lemma\n"},
           {{"100"}, "2  {\\it Well}-Ordered {sets {of}} reals\n"},
           {{"4"}, "4\n"},
           {{"0"}, "0\n"},
           {{"read"}, "", 1},
           {{"it"}, "", 1},
           {{"?!"}, "", 1},
       }) {
    std::vector<std::string> args{"search"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    CommandRun run = run_command(db, args);
    EXPECT_EQ(run.out, c.out) << c.words.front();
    EXPECT_EQ(run.status, c.status) << c.words.front();
    EXPECT_EQ(run.err, "");
  }
  CommandRun json = run_command(db, {"search", "--json", "lemma"});
  EXPECT_EQ(json.out,
            "{\n  \"forms\": [\n    {\n      \"n\": 3,\n"
            "      \"name\": \"K\\\\H{o}nig's lemma\",\n"
            "      \"statement\": \"  Every infinite tree\\nhas a branch.\"\n    }\n  ]\n}\n");
  CommandRun none = run_command(db, {"search", "--json", "nothing"});
  EXPECT_EQ(none.out, "{\n  \"forms\": []\n}\n");
  EXPECT_EQ(none.status, 1);
}

// A forms file with faults is read as it stands (tabfill --check reports
// them): the commands answer from what it gives, in one pass over it.
TEST(SearchCommand, FormsFilesWithFaultsAreReadAsTheyStand) {
  std::string binary = "\\form{3}{B} ";
  // 37 is odd, so its multiples modulo 256 run through every byte value, here twice.
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37) % 256);
  std::string long_line = "\\form{2}{Long} ";
  // Two million words of five bytes make the 10 MB line. Its case adds three million open braces,
  // which a reader that recursed on each brace would hardly survive.
  for (int i = 0; i < 2'000'000; ++i) long_line += "word ";
  struct Case {
    const char* name;
    std::string forms;
    std::vector<std::string> args;
    std::string out;
  };
  // An unclosed name brace leaves form 2 without a name, but its words are still found. The stray
  // brace in "a}b" is dropped without ending the word, so "ab" matches. An entry with no number
  // belongs to no form and is not found.
  for (const Case& c : std::vector<Case>{
           {"an unclosed brace",
            "\\form{2}{Two {x}\r\nsome {statement\r\n",
            {"search", "statement"},
            "2\n"},
           {"a brace closing none", "\\form{3}{Three} a}b\r\n", {"search", "ab"}, "3  Three\n"},
           {"no number",
            "\\form{}{None} x\r\n\\form x\r\n\\form{2}{Two}\r\n",
            {"search", "none"},
            ""},
           {"a line of 10 MB",
            long_line + "\r\n\\form{4}{" + std::string(3'000'000, '{'),
            {"search", "word"},
            "2  Long\n"},
           {"binary", binary, {"search", "b"}, "3  B\n"},
       }) {
    SCOPED_TRACE(c.name);
    const Files db =
        database_from("\\+2&3&1&\\ref{A}\\cr\n\\+3&4&1&x\\cr\n", {{"forms.tex", c.forms}});
    CommandRun run = run_command(db, c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.out.empty() ? 1 : 0);
    // Form 3 is in the tables of each case, so the form command must succeed whatever the forms
    // file holds.
    EXPECT_EQ(run_command(db, {"form", "3", "--json"}).status, 0);
  }
  // In JSON the bytes that are not UTF-8 are U+FFFD.
  const Files db = database_from("\\+3&4&1&x\\cr\n", {{"forms.tex", binary}});
  // The bytes start 0, 37, 74. Byte 37 is a percent sign, which opens a TeX comment, so the text
  // skips to the newline (byte 10). Then come 47, 84 and 121, which are "/Ty", and 158, which is
  // not valid UTF-8 there and becomes U+FFFD.
  std::string json = run_command(db, {"form", "3", "--json"}).out;
  EXPECT_TRUE(
      json.starts_with("{\n  \"form\": 3,\n  \"name\": \"B\",\n"
                       "  \"statement\": \"\\u0000\\n/Ty\xEF\xBF\xBD"))
      << json.substr(0, 80);
}

}  // namespace
