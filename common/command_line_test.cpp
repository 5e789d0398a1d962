/*
 * Runs parse_arguments on a small CLI11 app and compares the status and both output streams with
 * the exact expected text, then does the same for with_output_written on a good and on a failed
 * stream. The parsing cases go through one helper that builds a fresh app and fresh streams, so
 * nothing parsed in one case reaches the next.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Outcome {
  // Empty when the program should go on; otherwise the exit status to end with.
  std::optional<int> status;
  std::string out, err;
  int count = 0;
};

Outcome parse(const std::vector<std::string>& args) {
  CLI::App app("Counts things.", "demo");
  Outcome outcome;
  // The check also puts NONNEGATIVE into the option's type text, which the message for a missing
  // value quotes below.
  app.add_option("--count", outcome.count, "How many")->check(CLI::NonNegativeNumber);
  CLI::App* show = app.add_subcommand("show", "Shows a thing");
  bool all = false;
  show->add_flag("--all", all, "Everything");
  std::ostringstream out, err;
  outcome.status = parse_arguments(app, args, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(CommandLine, RunsHelpsOrRefuses) {
  Outcome run = parse({"--count", "3", "show", "--all"});
  EXPECT_EQ(run.status, std::nullopt);
  EXPECT_EQ(run.count, 3);
  // Joining the streams shows in one comparison that neither received text.
  EXPECT_EQ(run.out + run.err, "");

  Outcome help = parse({"--help"});
  EXPECT_EQ(help.status, kExitSuccess);
  EXPECT_NE(help.out.find("Counts things."), std::string::npos);
  EXPECT_EQ(help.err, "");

  // One line that says what is wrong, one that says where to read more.
  struct Wrong {
    std::vector<std::string> args;
    std::string err;
  };
  const Wrong cases[] = {
      {{"--count", "1", "2"},
       "demo: The following argument was not expected: 2\nRun 'demo --help' for more.\n"},
      {{"--nonsense"},
       "demo: The following argument was not expected: --nonsense\nRun 'demo --help' for more.\n"},
      {{"show", "extra"},
       "demo: The following argument was not expected: extra\nRun 'demo show --help' for more.\n"},
      {{"show", "--bad"},
       "demo: The following argument was not expected: --bad\nRun 'demo show --help' for more.\n"},
      {{"--count"},
       "demo: --count: 1 required INT:NONNEGATIVE missing\nRun 'demo --help' for more.\n"},
  };
  for (const Wrong& wrong : cases) {
    Outcome refused = parse(wrong.args);
    // front() needs at least one argument in each case.
    EXPECT_EQ(refused.status, kExitWrongArguments) << wrong.args.front();
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, wrong.err);
  }
}

TEST(CommandLine, AnOutputNotWrittenInFullGivesOneErrorLine) {
  std::ostringstream written, err;
  written << "answer\n";
  EXPECT_EQ(with_output_written(0, written, err, "kestan"), 0);
  EXPECT_EQ(err.str(), "");
  std::ostringstream failed;
  // Setting badbit stands in for a failed write. `err` is still empty from the first call, so the
  // comparison below sees this call's line alone.
  failed.setstate(std::ios::badbit);
  EXPECT_EQ(with_output_written(0, failed, err, "kestan"), 1);
  EXPECT_EQ(err.str(), "kestan: error: the output could not be written in full\n");
}

}  // namespace
