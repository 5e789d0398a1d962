/*
 * Runs the whole program on a set of files and a typed input, then checks the exit status, the
 * screen and the files left behind. Two tests cut the input off at one question after another; the
 * last compares runs that differ in their line ends alone.
 */
#include "kestan/kestan.h"

#include <gtest/gtest.h>

#include "kestan/testing/kestan_fixture.h"

namespace {

// The end of the input at any prompt or pause ends the run there, with
// status 1 and the copy file flushed and closed.
TEST(Kestan, TheEndOfTheInputEndsTheRun) {
  const std::string start = startup_screen(2);
  const std::string named = start + "\nType name of output file\n";
  const std::string menu = named + std::string(kMenu);
  const std::string status_question(kStatusQuestion);
  const std::string status_report =
      "\n\nThe entry at position (  0,  1) is 4\n"
      "This means that \n"
      "form 0 does not imply form 1 in ZF.\n"
      "\n"
      "Choose option 1 from the main menu to see more on the meanings\n"
      " of the implication codes.\n";
  const std::string form_question = "\n\nEnter the form number followed by <enter>.\n";
  struct Case {
    std::string where;
    std::string input;
    std::string screen;
    std::string copy;
  };
  // A word cut off by the end of the input is not refused: "abc" with a line end gets the refusal
  // and the menu again, without one it gets neither. The file name "old" needs no line end to
  // bring up the overwrite question.
  const Case cases[] = {
      {"copy question", "", start, ""},
      {"file name", "y\n", named, ""},
      {"overwrite question", "y\nold", named + "\n\nold already exists.\n  Overwrite? (y/n)\n",
       "kept\r\n"},
      {"main menu", "y\nout\n", menu, ""},
      {"main menu, after a word", "y\nout\nabc\n",
       menu + "\nabc is not a valid response" + std::string(kMenu), ""},
      {"main menu, inside a word", "y\nout\nabc", menu, ""},
      {"prompt B", "y\nout\n2\n0,1\n",
       menu + status_question + status_report + std::string(kPromptB), crlf(status_report)},
      {"pair", "y\nout\n2\n", menu + status_question, ""},
      {"pair after the comma", "y\nout\n2\n0,", menu + status_question, ""},
      {"pair without a comma", "y\nout\n2\n0", menu + status_question, ""},
      {"form number", "y\nout\n3\n", menu + form_question, ""},
  };
  for (const Case& c : cases) {
    Files before = with(example_tables(), {{"old", "kept\r\n"}});
    RunResult run = run_kestan_on(before, c.input);
    EXPECT_EQ(run.status, 1) << c.where;
    EXPECT_EQ(run.screen, c.screen) << c.where;
    Files after = before;
    // Inputs that get past the name "out" create that file, so `copy` is compared for those cases
    // alone. The overwrite case is held to the unchanged set, where "old" still has its text.
    if (c.input.starts_with("y\nout\n")) after["out"] = c.copy;
    EXPECT_EQ(run.files, after) << c.where;
  }
}

TEST(Kestan, TheEndOfTheInputAtPromptAAndAtAPause) {
  RunResult a = run_kestan_on(example_tables(), "y\nout\n1\n");
  EXPECT_EQ(a.status, 1);
  EXPECT_TRUE(a.screen.ends_with("    a reference\n" + std::string(kPromptA)));
  EXPECT_EQ(a.files, with(example_tables(), {{"out", ""}}));
  // The final 1 has no line end but still counts as the form number. The run then ends at the
  // pause, with the list on the screen and the copy file empty.
  RunResult pause = run_kestan_on(example_tables(), "y\nout\n3\n1");
  EXPECT_EQ(pause.status, 1);
  EXPECT_TRUE(pause.screen.ends_with(
      "\n\nThe following forms imply form 1 in ZF^0.\n   1,\nType <enter> for more.\n"));
  EXPECT_EQ(pause.files, with(example_tables(), {{"out", ""}}));
}

// Answers ended by CR LF read as if ended by LF alone.
TEST(Kestan, AnswersEndedByCrLf) {
  const std::string answers = "y\nout\n2\n0,1\n1\n3\n0 x\n\nx\n\n\n\n1\n1\n3\n1\n8\n";
  std::string with_cr;
  for (char c : answers) with_cr += c == '\n' ? std::string("\r\n") : std::string(1, c);
  RunResult lf = run_kestan_on(example_tables(), answers);
  RunResult cr_lf = run_kestan_on(example_tables(), with_cr);
  // Two runs that stopped at the same early prompt would also agree, so the checks below pin down
  // how far the LF run came.
  EXPECT_EQ(cr_lf.screen, lf.screen);
  EXPECT_EQ(cr_lf.files, lf.files);
  // The LF run went through every answer: items 2, 3 and 1, then item 8.
  EXPECT_TRUE(lf.screen.ends_with(std::string(kPromptA) + prompt_refusal("3") +
                                  std::string(kPromptA) + std::string(kMenu)));
  EXPECT_TRUE(lf.files.at("out").starts_with(crlf("\n\nThe entry at position (  0,  1) is 4\n")));
  EXPECT_TRUE(lf.files.at("out").ends_with(crlf("in ZF:  \n   1,")));
}

}  // namespace
