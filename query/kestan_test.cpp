/*
 * Runs the whole program on the example tables and checks that leaving at once changes no file.
 */
#include "query/kestan.h"

#include <gtest/gtest.h>

#include "query/testing/kestan_fixture.h"

namespace {

TEST(Kestan, ItemEightEndsTheRun) {
  RunResult run = run_kestan_on(example_tables(), "n\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, startup_screen(2) + std::string(kMenu));
  EXPECT_EQ(run.files, example_tables());
}

}  // namespace
