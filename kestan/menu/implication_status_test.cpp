/*
 * Runs the whole program on small tables with typed input and compares the screen, and in the last
 * test the files, with text built here. The helpers rebuild item 2's range message and report from
 * literal strings, so a changed word or line end in the program's output fails a test. Most cases
 * go through screen_of, which strips the startup screen and first menu so that expectations begin
 * at the question.
 */
#include <gtest/gtest.h>

#include "common/table_file.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kQuestion(kStatusQuestion);

// Ends without a line end, as the program's message does; the question shown next brings its own.
std::string range_message(int last) {
  return "\nn and k must be non-negative\n integers less than " + std::to_string(last + 1);
}

// The caller pads position to the program's fields of three, as in " 12,  3". The sentence brings
// its own line end, so an empty one leaves just a blank line before "Choose".
std::string status_report(const std::string& position, char code, const std::string& sentence) {
  return "\n\nThe entry at position (" + position + ") is " + std::string(1, code) +
         "\nThis means that \n" + sentence +
         "\nChoose option 1 from the main menu to see more on the meanings\n"
         " of the implication codes.\n";
}

// One question answered with `answer`, then the prompt answered 2.
std::string screen_of(const Files& files, int last, const std::string& answer) {
  // The n declines a copy file and the first 2 picks the item. An answer that never forms a valid
  // pair leaves the last 2 to be read by the repeated question instead of the prompt.
  return run_kestan_on(files, "n\n2\n" + answer + "\n2\n")
      .screen.substr(startup_screen(last).size() + kMenu.size());
}

TEST(ImplicationStatus, EachCodeHasItsSentence) {
  // Row 3 holds every code, then an entry that is no code.
  const Files files =
      table_files({"0000000000", "1111111111", "0000000000", "01234567x1", "0000000000",
                   "0000000000", "0000000000", "0000000000", "0000000000", "0000000000"});
  struct Case {
    int k;
    std::string sentence;
  };
  const Case cases[] = {
      {0, "the status of the implication <form 3 implies form 0> is unknown\n"},
      {1, "form 3 implies form 1.\n"},
      {2, "form 3 implies form 2.\n"},
      {3, "form 3 does not imply form 3 in ZF.\n"},
      {4, "form 3 does not imply form 4 in ZF.\n"},
      {5, "form 3 does not imply form 5 in ZF$^0$.\n"},
      {6, "form 3 does not imply form 6 in ZF$^0$.\n"},
      {7, "the status of the implication <form 3 implies form 7> is unknown\n"},
      {8, ""},
  };
  for (const Case& c : cases) {
    // Row 3 holds these same characters in this order, so k is both the column asked for and the
    // index of its code: k = 5 finds '5', which reads as a failure in ZF$^0$.
    char code = "01234567x"[c.k];
    EXPECT_EQ(screen_of(files, 9, "3," + std::to_string(c.k)),
              kQuestion + status_report("  3,  " + std::to_string(c.k), code, c.sentence) +
                  std::string(kPromptB))
        << c.k;
  }
}

TEST(ImplicationStatus, NumbersStandInFieldsOfThree) {
  // With 101 forms the highest is 100, which fills a field of three and makes 101 the first number
  // refused.
  CodeTable table1(101, std::vector<char>(101, '0'));
  table1[100][100] = '1';
  table1[12][3] = '3';
  table1[0][100] = '6';
  Files files = {{"book1", format_code_table(table1)},
                 {"book2", format_number_table(NumberTable(101, std::vector<int16_t>(101, 0)))}};
  struct Case {
    std::string answer;
    std::string report;
  };
  const Case cases[] = {
      {"100,100", status_report("100,100", '1', "form 100 implies form 100.\n")},
      {"12,3", status_report(" 12,  3", '3', "form 12 does not imply form 3 in ZF.\n")},
      {"0,100", status_report("  0,100", '6', "form 0 does not imply form 100 in ZF$^0$.\n")},
      {"101,0", range_message(100) + kQuestion},
  };
  for (const Case& c : cases) {
    // Compares just the beginning, because after 101,0 the run is still asking and the screen does
    // not end with the prompt.
    EXPECT_TRUE(screen_of(files, 100, c.answer).starts_with(kQuestion + c.report)) << c.answer;
  }
}

// Numbers outside 0 to `last` get the range message; answers of another
// form than "n,k" just get the question again. Either way the question
// comes again until a valid pair.
TEST(ImplicationStatus, AsksAgainUntilAValidPair) {
  const std::string report = status_report("  2,  1", '3', "form 2 does not imply form 1 in ZF.\n");
  struct Case {
    std::string answer;
    std::string shown;  // what comes between the first question and the one answered 2,1
  };
  // The highest form here is 2, so 3 is the nearest refusal on either side of the comma. 65536
  // would become 0, a valid form, if cut to 16 bits before the check. In "1;2 2,1" the question
  // comes back just once, so the rest of a misshapen line is not tried as another answer.
  const Case cases[] = {
      {"-1,0", range_message(2)},
      {"0,-1", range_message(2)},
      {"3,0", range_message(2)},
      {"0,3", range_message(2)},
      {"65536,0", range_message(2)},
      {"0,99999999999999999999999", range_message(2)},
      {"abc", ""},
      {"1 ,2", ""},
      {"1;2 2,1", ""},
      {"1,x", ""},
      {"+,1", ""},
      {",1", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen_of(example_tables(), 2, c.answer + "\n2,1"),
              kQuestion + c.shown + kQuestion + report + std::string(kPromptB))
        << c.answer;
  }
}

TEST(ImplicationStatus, BlanksAndLineEndsMayStandBeforeEachNumber) {
  const std::string report = status_report("  2,  2", '1', "form 2 implies form 2.\n");
  // The answer spans four lines, yet the question appears once: line ends before n or after the
  // comma do not count as a failed answer.
  EXPECT_EQ(screen_of(example_tables(), 2, "\n  2,\n\n   2"),
            kQuestion + report + std::string(kPromptB));
  // The first and the last pair are valid; what follows k is the next answer.
  EXPECT_EQ(run_kestan_on(example_tables(), "n\n2\n0,0 2\n").screen,
            startup_screen(2) + std::string(kMenu) + kQuestion +
                status_report("  0,  0", '1', "form 0 implies form 0.\n") + std::string(kPromptB));
}

// The copy file gets the report, and not the question, the range message
// or the prompt.
TEST(ImplicationStatus, TheCopyFileGetsTheReportOnly) {
  // 5,1 is out of range and asked again, 0,1 is reported, 1 returns to the menu, 2 picks the item
  // again, 2,0 is reported and the last 2 ends the run. Two reports in one run show that the
  // second is added after the first in the copy file.
  RunResult run = run_kestan_on(example_tables(), "y\nout\n2\n5,1\n0,1\n1\n2\n2,0\n2\n");
  const std::string first = status_report("  0,  1", '4', "form 0 does not imply form 1 in ZF.\n");
  const std::string second = status_report("  2,  0", '1', "form 2 implies form 0.\n");
  EXPECT_EQ(run.files, with(example_tables(), {{"out", crlf(first + second)}}));
  EXPECT_EQ(run.screen, startup_screen(2) + "\nType name of output file\n" + std::string(kMenu) +
                            kQuestion + range_message(2) + kQuestion + first +
                            std::string(kPromptB) + std::string(kMenu) + kQuestion + second +
                            std::string(kPromptB));
}

}  // namespace
