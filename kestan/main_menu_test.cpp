/*
 * Checks how the main menu and the return-or-exit prompt take answers, through whole runs that
 * decline the copy file with "n". Each expected screen is joined from the start screen, menus,
 * refusals and prompts in the order they appear.
 */
#include "kestan/main_menu.h"

#include <gtest/gtest.h>

#include "kestan/testing/kestan_fixture.h"

namespace {

// Constants here are initialized in order of definition, so this one uses kMenu and not kMenuText,
// which comes after it.
const std::string kStart = startup_screen(2) + std::string(kMenu);
const std::string kMenuText(kMenu);

// The 1 after the 8 must stay unread: a menu still running would take it and show item 1.
TEST(MainMenu, ItemEightEndsWithoutFurtherText) {
  RunResult run = run_kestan_on(example_tables(), "n\n8\n1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, kStart);
  EXPECT_EQ(run.files, example_tables());
}

TEST(MainMenu, AChoiceOutsideOneToEightShowsTheMenuAgain) {
  struct Case {
    std::string answer;
    std::string echoed;
  };
  // Numbers are echoed without leading zeros, words up to the first blank with the rest of the
  // line dropped. 65537 and -65535 would both become 1, a valid choice, if cut to 16 bits.
  const Case cases[] = {
      {"0", "0"},           {"9", "9"},
      {"-3", "-3"},         {"abc", "abc"},
      {"abc def 1", "abc"}, {"+", "+"},
      {"- 1", "-"},         {"0009", "9"},
      {"-0", "0"},          {"65537", "65537"},
      {"-65535", "-65535"}, {"123456789012345678901234567890", "123456789012345678901234567890"},
  };
  for (const Case& c : cases) {
    RunResult run = run_kestan_on(example_tables(), "n\n" + c.answer + "\n8\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, kStart + menu_refusal(c.echoed) + kMenuText) << c.answer;
  }
}

// Numbers are read as a stream: answers typed ahead on one line are met by
// the next questions.
TEST(MainMenu, AnswersTypedAheadAreMetByTheNextPrompts) {
  RunResult one_line = run_kestan_on(example_tables(), "n\n1 2\n1\n");
  RunResult two_lines = run_kestan_on(example_tables(), "n\n1\n\n   2\n1\n");
  EXPECT_EQ(one_line.status, 1);
  EXPECT_EQ(one_line.screen, two_lines.screen);
  // The 1 skips the newline that opens item 1; 46 is the length of the sentence.
  EXPECT_EQ(one_line.screen.substr(kStart.size() + 1, 46),
            "If the entry at row n, column k in table 1 is:");
  EXPECT_TRUE(one_line.screen.ends_with("    a reference\n" + std::string(kPromptA)));

  // Letters straight after a number are the next answer.
  RunResult letters = run_kestan_on(example_tables(), "n\n12abc\n8\n");
  EXPECT_EQ(letters.screen,
            kStart + menu_refusal("12") + kMenuText + menu_refusal("abc") + kMenuText);
}

TEST(MainMenu, ReturnOrExitPromptAsksUntilOneOrTwo) {
  // In "0 1" the 0 is refused and the 1 left on its line answers the repeated prompt, which brings
  // back the menu for the 8.
  RunResult a = run_kestan_on(example_tables(), "n\n1\n3\nabc\n0 1\n8\n");
  size_t prompt = a.screen.find(kPromptA);
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_EQ(a.screen.substr(prompt), std::string(kPromptA) + prompt_refusal("3") +
                                         std::string(kPromptA) + prompt_refusal("abc") +
                                         std::string(kPromptA) + prompt_refusal("0") +
                                         std::string(kPromptA) + kMenuText);

  RunResult b = run_kestan_on(example_tables(), "n\n2\n0,0\n-1\n2\n");
  EXPECT_EQ(b.status, 1);
  prompt = b.screen.find(kPromptB);
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_EQ(b.screen.substr(prompt),
            std::string(kPromptB) + prompt_refusal("-1") + std::string(kPromptB));
}

}  // namespace
