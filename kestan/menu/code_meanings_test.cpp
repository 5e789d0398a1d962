#include <gtest/gtest.h>

#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kMeanings(kCodeMeanings);

TEST(CodeMeanings, ShowsTheCodesThenPromptA) {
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
  EXPECT_EQ(run.files, with(example_tables(), {{"out", ""}}));
  EXPECT_TRUE(run.screen.ends_with(kMeanings + std::string(kPromptA) + std::string(kMenu)));
}

}  // namespace
