/*
 * Pins down how the command treats its arguments: which mode they start, what goes to standard
 * output and standard error, and the exit status. The dialogue is compared with a direct call of
 * run_tabfill, and the argument, help and status cases go through tabfill_with, which takes
 * arguments and files and gives back status, out and err. The memory case runs the command in
 * child processes and compares them with an unlimited run. Each test makes its own files, so their
 * order does not matter.
 */
#include "tabfill/tabfill_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tabfill/tabfill.h"
#include "tabfill/testing/tabfill_run.h"
#include "common/testing/address_limit.h"
#include "common/testing/child_run.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

TEST(TabfillCommand, WithoutArgumentsRunsTheDialogue) {
  Files fixtures = {{"rfb1.tex", "\\+2 3 1\r\n\\+2 4 3\r\n"}};
  Program command = [](std::istream& in, std::ostream& out, const std::filesystem::path& folder) {
    std::ostringstream err;
    // The dialogue has no use for err in this comparison: what lands there is dropped, so only
    // screen, status and files are held equal.
    return run_tabfill_command({}, in, out, err, folder);
  };
  Program dialogue = [](std::istream& in, std::ostream& out, const std::filesystem::path& folder) {
    return run_tabfill(in, out, folder);
  };
  // "y" takes the run through the building of both tables, "n" ends it at the first prompt, so
  // both ways out are compared.
  for (const char* answers : {"y\n", "n\n"}) {
    SCOPED_TRACE(answers);
    RunResult run = run_program(command, answers, fixtures);
    RunResult expected = run_program(dialogue, answers, fixtures);
    EXPECT_EQ(run.screen, expected.screen);
    EXPECT_EQ(run.status, expected.status);
    EXPECT_EQ(run.files, expected.files);
  }
}

// A wrong argument: what is wrong on one line, where to read more on the
// next, status 2, nothing on standard output.
TEST(TabfillCommand, WrongArgumentsSayWhatIsWrongAndEndWithStatusTwo) {
  Files fixtures = {{"rfb1.tex", "\\+2 3 1\n"}};
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // The value -1 must be refused as a number, with the same wording as x, and not be taken for an
  // unknown option.
  const Case cases[] = {
      {{"--check", "a.tex", "b.tex"}, "--check takes one FILE"},
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      {{"rfb1.tex"}, "--build or --check or --diff or --lsp or --version is required"},
      {{"--check", "--max-errors"}, "--max-errors: 1 required INT missing"},
      {{"--max-errors", "2"}, "--max-errors requires --check"},
      {{"--check", "--max-errors", "x"}, "--max-errors: not a whole number: x"},
      {{"--check", "--max-errors", "-1"}, "--max-errors: not a whole number: -1"},
      {{"--redundant"}, "--redundant requires --check"},
  };
  for (const Case& c : cases) {
    // Only the first two arguments are named, so the last three --max-errors cases after --check
    // differ by the reason compared below.
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    TabfillOutcome run = tabfill_with(c.args, fixtures);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tabfill: " + c.reason + "\nRun 'tabfill --help' for more.\n");
  }
}

TEST(TabfillCommand, HelpOnStandardOutput) {
  TabfillOutcome run = tabfill_with({"--help"}, {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("Builds book1 and book2 from rfb1.tex")) << run.out;
  for (const char* option : {"--check", "--max-errors", "--redundant", "--diff", "--exit-code"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

TEST(TabfillCommand, CheckStatuses) {
  struct Case {
    std::vector<std::string> args;
    Files fixtures;
    int status;
  };
  // Without FILE the check reads rfb1.tex, and a missing file gives 1. A named file is not
  // replaced by rfb1.tex when it is absent. A limit of 0 errors still leaves status 1 for the code
  // 9.
  const std::vector<Case> cases = {
      {{"--check"}, {{"rfb1.tex", "\\+2 3 1\n"}}, 0},
      {{"--check"}, {{"rfb1.tex", "\\+2 3 0\n"}}, 0},  // a warning only
      {{"--check", "--max-errors", "0"}, {{"rfb1.tex", "\\+2 3 9\n"}}, 1},
      {{"--check"}, {}, 1},
      {{"--check", "other.tex"}, {{"rfb1.tex", "\\+2 3 1\n"}}, 1},
      {{"--check", "other.tex"}, {{"other.tex", "\\+2 3 1\n"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    TabfillOutcome run = tabfill_with(c.args, c.fixtures);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
  }
}

#if !defined(__SANITIZE_ADDRESS__)

// Under limits of the address space from too small to enough, memory that
// runs out ends --check and --diff with one error line, status 1 (2 for
// --diff --exit-code, as for any trouble), never with an abort.
TEST(TabfillCommand, RunningOutOfMemoryIsOneErrorLine) {
  ReferenceOptions options;
  options.last = 999;
  TempFolder folder;
  folder.write("rfb1.tex", generate_reference(options).text);
  struct Case {
    std::vector<std::string> args;
    int status;  // when memory ran out
  };
  const Case cases[] = {{{"--check"}, 1}, {{"--diff", "--exit-code", "rfb1.tex"}, 2}};
  for (const Case& c : cases) {
    // What a run with enough memory writes on standard error (--diff names
    // a version with check errors there).
    std::istringstream no_input;
    std::ostringstream ignored, enough_err;
    run_tabfill_command(c.args, no_input, ignored, enough_err, folder.path());
    for (long more_pages : {64, 512, 1024, 2048, 4096, 8192}) {
      // The limit holds for a whole process, so each run gets its own child; the test itself keeps
      // its memory, and an abort shows up as a signal.
      ChildRun child([&](std::ostream& err) {
        limit_address_space(more_pages);
        std::istringstream in;
        std::ostringstream out;
        return run_tabfill_command(c.args, in, out, err, folder.path());
      });
      ChildRun::End end = child.wait();
      SCOPED_TRACE(c.args[0] + " with " + std::to_string(more_pages) + " pages more");
      ASSERT_TRUE(end.exited) << "signal " << end.signal;
      // Same text as the unlimited run: memory was enough, and c.status, meant for running out,
      // does not apply.
      if (end.output == enough_err.str()) continue;
      // The naming may come before memory runs out in the comparison.
      std::string_view error = end.output;
      // When enough_err is empty this removes nothing, and the whole output must be the error
      // line.
      if (error.starts_with(enough_err.str())) error.remove_prefix(enough_err.str().size());
      EXPECT_EQ(error, "tabfill: error: out of memory\n");
      EXPECT_EQ(end.status, c.status);
    }
  }
}

#endif  // !defined(__SANITIZE_ADDRESS__)

}  // namespace
