#include <gtest/gtest.h>

#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kQuestion = "\n\nEnter the form number followed by <enter>.\n";
const std::string kPause = "\nType <enter> for more.\n";

// Fourteen forms. Column 11 holds "2" in rows 0 to 9, "4" in row 10, "1" in
// row 11, "7" and "0" below; row 11 holds "1" in columns 0 to 8, then "5",
// "6", "1", "7", "0".
Files fourteen_forms() {
  return table_files({
      "10000000000200",
      "11111111111211",
      "10100000000200",
      "10010000000200",
      "10001000000200",
      "10000100000200",
      "10000010000200",
      "10000001000200",
      "10000000100200",
      "10000000010200",
      "10000000001400",
      "11111111156170",
      "10000000000710",
      "10000000000001",
  });
}

// The six lists about form 11 of those forms.
const std::string kLists[] = {
    "\n\nThe following forms imply form 11 in ZF^0.\n"
    "   0,   1,   2,   3,   4,   5,   6,   7,   8,   9,\n"
    "  11,",
    "\n\nForm 11 implies the following forms in ZF^0:  \n"
    "   0,   1,   2,   3,   4,   5,   6,   7,   8,  11,\n",
    "\n\nThe following forms do not imply form 11 in ZF^0\n",
    "\n\nThe following forms do not imply form 11 in ZF\n"
    "  10,",
    "\n\nForm 11 does not imply the following forms in ZF^0:  \n"
    "   9,  10,",
    "\n\nForm 11 does not imply the following forms in ZF:  \n",
};

std::string screen_pass(const std::string* lists) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += lists[i] + (i < 5 ? kPause : "");
  return text;
}

std::string copy_pass(const std::string* lists) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += lists[i];
  return text;
}

// The rest of the answer's line and the text typed before each Enter of a
// pause are dropped; the copy file gets the lists without the pauses.
TEST(FormReport, SixListsTenToALine) {
  RunResult run = run_kestan_on(fourteen_forms(), "y\nout\n3\n11 2\n\nx\n\n\n2\n1\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, startup_screen(13) + "\nType name of output file\n" + std::string(kMenu) +
                            kQuestion + screen_pass(kLists) + std::string(kPromptB) +
                            std::string(kMenu));
  EXPECT_EQ(run.files, with(fourteen_forms(), {{"out", crlf(copy_pass(kLists))}}));
}

// Form 0 and form `last` of the example tables are accepted.
TEST(FormReport, FirstAndLastFormsAreReported) {
  const std::string form0[] = {
      "\n\nThe following forms imply form 0 in ZF^0.\n   0,   1,   2,",
      "\n\nForm 0 implies the following forms in ZF^0:  \n   0,",
      "\n\nThe following forms do not imply form 0 in ZF^0\n",
      "\n\nThe following forms do not imply form 0 in ZF\n",
      "\n\nForm 0 does not imply the following forms in ZF^0:  \n",
      "\n\nForm 0 does not imply the following forms in ZF:  \n   1,",
  };
  const std::string form2[] = {
      "\n\nThe following forms imply form 2 in ZF^0.\n   1,   2,",
      "\n\nForm 2 implies the following forms in ZF^0:  \n   0,   2,",
      "\n\nThe following forms do not imply form 2 in ZF^0\n",
      "\n\nThe following forms do not imply form 2 in ZF\n",
      "\n\nForm 2 does not imply the following forms in ZF^0:  \n",
      "\n\nForm 2 does not imply the following forms in ZF:  \n   1,",
  };
  const std::string start = startup_screen(2) + std::string(kMenu) + kQuestion;
  EXPECT_EQ(run_kestan_on(example_tables(), "n\n3\n0\n\n\n\n\n\n2\n").screen,
            start + screen_pass(form0) + std::string(kPromptB));
  EXPECT_EQ(run_kestan_on(example_tables(), "n\n3\n2\n\n\n\n\n\n2\n").screen,
            start + screen_pass(form2) + std::string(kPromptB));
}

// A number outside 0 to `last`, or no number, is refused and the menu comes
// back at once; the rest of the answer's line is not read as an answer.
TEST(FormReport, FormsOutsideTheTableAreRefused) {
  for (std::string answer : {"-1", "3", "70000", "abc", "-1 1", "+ 1", "3,1"}) {
    RunResult run = run_kestan_on(example_tables(), "y\nout\n3\n" + answer + "\n8\n");
    EXPECT_EQ(run.screen, startup_screen(2) + "\nType name of output file\n" + std::string(kMenu) +
                              kQuestion + form_number_refusal(2) + std::string(kMenu))
        << answer;
    EXPECT_EQ(run.files, with(example_tables(), {{"out", ""}})) << answer;
  }
}

// The screen pass comes first: input that ends at a pause leaves nothing of
// the report in the copy file.
TEST(FormReport, TheCopyPassFollowsTheScreenPass) {
  RunResult run = run_kestan_on(fourteen_forms(), "y\nout\n3\n11\n\n");
  EXPECT_EQ(run.screen, startup_screen(13) + "\nType name of output file\n" + std::string(kMenu) +
                            kQuestion + kLists[0] + kPause + kLists[1] + kPause);
  EXPECT_EQ(run.files, with(fourteen_forms(), {{"out", ""}}));
}

}  // namespace
