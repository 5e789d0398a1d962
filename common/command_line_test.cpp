#include "common/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Outcome {
  std::optional<int> status;
  std::string out, err;
  int count = 0;
};

Outcome parse(const std::vector<std::string>& args) {
  CLI::App app("Counts things.", "demo");
  Outcome outcome;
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
  EXPECT_EQ(run.out + run.err, "");

  Outcome help = parse({"--help"});
  EXPECT_EQ(help.status, kExitSuccess);
  EXPECT_NE(help.out.find("Counts things."), std::string::npos);
  EXPECT_EQ(help.err, "");

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--count", "x"}, {"--nonsense"}, {"show", "extra"}, {"--count"}}) {
    Outcome refused = parse(wrong);
    EXPECT_EQ(refused.status, kExitWrongArguments) << wrong.front();
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("demo: ", 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find("Usage:"), std::string::npos) << refused.err;
  }
  Outcome sub = parse({"show", "--bad"});
  EXPECT_NE(sub.err.find("Shows a thing"), std::string::npos) << sub.err;
}

}  // namespace
