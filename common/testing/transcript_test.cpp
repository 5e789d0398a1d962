/*
 * Tests the helpers themselves: a program run over fixtures must hand back its status, screen and
 * resulting folder, and compact rows must expand to the exact bytes of the table files.
 */
#include "common/testing/transcript.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A small program: echoes its input to the screen and into "out".
int echo(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  screen << text;
  std::ofstream(folder / "out", std::ios::binary) << text;
  return 3;
}

TEST(Transcript, RunsAProgramInAFolderOfFixtures) {
  Files fixtures = {{"keep", "as it was"}};
  RunResult run = run_program(&echo, "hello\n", fixtures);
  // A nonzero status tells a passed-on result from the default 0 of RunResult.
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.screen, "hello\n");
  EXPECT_EQ(run.files, with(fixtures, {{"out", "hello\n"}}));
}

TEST(Transcript, TableFixtures) {
  EXPECT_EQ(book1_text({"1 4 0", "111", "131"}),
            crlf("   1   4   0  -1\n   1   1   1  -1\n   1   3   1  -1\n"));
  EXPECT_EQ(book2_text({{0, 2}, {0, 0}}), crlf("   0   2  -1\n   0   0  -1\n"));
}

}  // namespace
