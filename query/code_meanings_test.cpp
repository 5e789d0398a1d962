/*
 * Runs the whole program on example tables with typed answers and compares the screen and the
 * files left behind, to pin down what menu item 1 prints and that none of it reaches the copy
 * file.
 */
#include <gtest/gtest.h>

#include "query/testing/kestan_fixture.h"

namespace {

// Compared character by character with the screen, so spacing and spelling here must match what
// the program prints.
const std::string kMeanings =
    "\nIf the entry at row n, column k in table 1 is:\n"
    "\n"
    "0   we know nothing about the implication <form n implies form k>\n"
    "1   form n implies form k and there is a reference in part V\n"
    "2   form n implies form k but there is no reference in part V\n"
    "    (choose option 6 from the main menu to see how the implication\n"
    "    follows from those with references in part V)\n"
    "3   there is a model of ZF in which form n is true and form k\n"
    "    is false and a reference may be found in part V\n"
    "4   there is a model of ZF in which form n is true and form k\n"
    "    is false but no reference in part V (choose option 6 from the\n"
    "    main menu to see how the non-implication follows from those\n"
    "    with references in part V)\n"
    "5   there is a model of ZF$0$ in which form n is true and form k\n"
    "    is false and a reference may be found in part V\n"
    "6   there is a model of ZF$^0$ in which form n is true and form k\n"
    "    is false but no reference in part V (choose option 6 from the\n"
    "    main menu to see how the non-implication follows from those\n"
    "    with references in part 5)\n"
    "7   it is unknown whether or not form n implies form k and we have\n"
    "    found the question asked in the literature; see part V for a\n"
    "    a reference\n";

TEST(CodeMeanings, ShowsTheCodesThenPromptA) {
  // The answers in turn: no copy file, menu item 1, 1 at prompt A, which leads back to the menu,
  // and 8 to end the run.
  RunResult run = run_kestan_on(example_tables(), "n\n1\n1\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, startup_screen(2) + std::string(kMenu) + kMeanings + std::string(kPromptA) +
                            std::string(kMenu));
}

// Item 1 writes to the screen only: a run that used items 1 and 8 leaves
// the copy file there, and empty.
TEST(CodeMeanings, IsNotCopied) {
  Files before = with(example_tables(), {{"out", "old\r\n"}});
  RunResult run = run_kestan_on(before, "y\nout\ny\n1\n1\n8\n");
  // The old content is gone because agreeing to overwrite empties the file, and nothing was
  // written after that.
  EXPECT_EQ(run.files, with(example_tables(), {{"out", ""}}));
  EXPECT_TRUE(run.screen.ends_with(kMeanings + std::string(kPromptA) + std::string(kMenu)));
}

}  // namespace
