#include "tabfill/build_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "closure/testing/generated_shapes.h"
#include "common/file_io.h"
#include "common/pair/pair_replacement.h"
#include "common/testing/child_run.h"
#include "common/testing/not_regular.h"
#include "common/testing/transcript.h"
#include "common/version.h"
#include "tabfill/tabfill.h"
#include "tabfill/tabfill_command.h"
#include "tools/reference_generator.h"

namespace {

// tabfill with `args` in the folder; standard error as the second stream.
struct BuildRun {
  int status;
  std::string out, err;
  Files files;
};

BuildRun tabfill_in(const TempFolder& folder, const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = run_tabfill_command(args, in, out, err, folder.path());
  return {status, out.str(), err.str(), folder.files()};
}

BuildRun tabfill_on(const Files& fixtures, const std::vector<std::string>& args) {
  TempFolder folder;
  folder.write(fixtures);
  return tabfill_in(folder, args);
}

// The folder that the dialogue leaves after "y".
Files after_dialogue(const Files& fixtures) {
  Program dialogue = [](std::istream& in, std::ostream& screen,
                        const std::filesystem::path& folder) {
    return run_tabfill(in, screen, folder);
  };
  return run_program(dialogue, "y\n", fixtures).files;
}

// An earlier pair, which a --build that fails leaves as it was.
const Files kEarlierPair = {{"book1", book1_text({"10", "11"})},
                            {"book2", book2_text({{0, 0}, {0, 0}})}};

TEST(BuildMode, WritesThePairAndSaysSoOnOneLine) {
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 3 1\r\n\\+3 4 1\r\n\\+4 2 5\r\n"}});
  BuildRun run = tabfill_on(fixtures, {"--build"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "book1 and book2 written: forms 0 to 4\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.files,
            with(fixtures, table_pair(book1_text({"16600", "11111", "10112", "10011", "16501"}),
                                      book2_text({{0, 2, 4, 0, 0},
                                                  {0, 0, 0, 0, 0},
                                                  {0, 0, 0, 0, 3},
                                                  {0, 0, 0, 0, 0},
                                                  {0, 2, 0, 0, 0}}))));
  EXPECT_EQ(run.files, after_dialogue(fixtures));

  BuildRun quiet = tabfill_on(fixtures, {"--build", "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.files, run.files);
}

// Warnings, such as a pair given twice, are --check's to report.
TEST(BuildMode, PrintsNoWarnings) {
  Files fixtures = {{"rfb1.tex", "\\+2 3 1\n\\+2 3 3\n\\+2 1 0\n"}};
  BuildRun run = tabfill_on(fixtures, {"--build"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "book1 and book2 written: forms 0 to 3\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.files, after_dialogue(fixtures));
}

// The contradiction that ends the dialogue with its Problem report: the
// entry it contradicts and the chain, a line each, as --check gives them.
TEST(BuildMode, AContradictionIsTheEntryAndItsChainAndKeepsTheOldPair) {
  Files fixtures = with(kEarlierPair, {{"rfb1.tex",
                                        "Forms 2 to 4.\r\n"
                                        "\\+2&3&1&\\ref{A}\\cr\r\n"
                                        "\\+3&4&1&\\ref{B}\\cr\r\n"
                                        "\\+2&4&3&\\ref{C}\\cr\r\n"}});
  BuildRun run = tabfill_on(fixtures, {"--build"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "rfb1.tex:4:3: error: 2 does not imply 4 in ZF (code 3) is contradicted by a chain of "
            "2 implications from 2 to 4\n"
            "\\+2&4&3&\\ref{C}\\cr\n"
            "  ^~~~~\n"
            "rfb1.tex:2: note: 2 implies 3\n"
            "rfb1.tex:3: note: 3 implies 4\n"
            "rfb1.tex: note: the closure stops at: 2 does not imply 4 but 2 implies 3 and 3 "
            "implies 4\n"
            "tabfill: book1 and book2 are left as they were\n");
  EXPECT_EQ(run.files, fixtures);
}

// The Problem may name a derived non-implication; the error is then at the
// stored one it comes from, and a fixed entry stands in the chain as such.
TEST(BuildMode, AContradictionThroughDerivedEntries) {
  Files fixtures = {{"rfb1.tex",
                     "\\+5 0 1\n"     // fixed anyway
                     "\\+3 2 1\n"     // 3 implies 2
                     "\\+2 4 1\n"     // 2 implies 4
                     "\\+5 4 1\n"     // 5 implies 4
                     "\\+3 4 5\n"}};  // 3 does not imply 4 in ZF^0
  BuildRun run = tabfill_on(fixtures, {"--build"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with(
      "rfb1.tex:5:3: error: 3 does not imply 4 in ZF^0 (code 5) is contradicted by a chain of 2 "
      "implications from 3 to 4\n"
      "\\+3 4 5\n"
      "  ^~~~~\n"
      "rfb1.tex:2: note: 3 implies 2\n"
      "rfb1.tex:3: note: 2 implies 4\n"
      "rfb1.tex: note: the closure stops at: "))
      << run.err;
  EXPECT_TRUE(run.err.ends_with("\ntabfill: book1 and book2 are left as they were\n"));
  EXPECT_EQ(run.files, fixtures);
}

TEST(BuildMode, AReferenceFileThatCannotBeReadOrBuiltFrom) {
  struct Case {
    const char* name;
    Files fixtures;
    std::string err;
  };
  const Case cases[] = {
      {"missing", kEarlierPair, "rfb1.tex: error: cannot open the file\n"},
      {"above 999", with(kEarlierPair, {{"rfb1.tex", "\\+2 1000 1\n"}}),
       "rfb1.tex: error: Form numbers above 999 cannot be written to book2. book1 and book2 were "
       "not written.\n"},
      {"no form above 0", with(kEarlierPair, {{"rfb1.tex", "no entries\n"}}),
       "rfb1.tex: error: rfb1.tex gives no form number above 0, but the tables need the forms 0 "
       "and 1. book1 and book2 were not written.\n"},
  };
  for (const Case& c : cases) {
    BuildRun run = tabfill_on(c.fixtures, {"--build"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.files, c.fixtures) << c.name;
  }
  TempFolder folder;
  folder.write(kEarlierPair);
  make_not_regular(folder.path() / "rfb1.tex", NotRegular::fifo);
  BuildRun fifo = tabfill_in(folder, {"--build"});
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err, "rfb1.tex: error: not a regular file\n");
  EXPECT_EQ(fifo.files, kEarlierPair);
}

// A book1 or book2 that is no regular file is refused, as by the dialogue,
// and nothing of the pair is replaced.
TEST(BuildMode, APairFileThatIsNotARegularFileIsLeftAlone) {
  for (const char* name : {"book1", "book2"}) {
    for (NotRegular kind : kNotRegular) {
      TempFolder folder;
      folder.write("rfb1.tex", "\\+2 3 1\n");
      make_not_regular(folder.path() / name, kind);
      BuildRun run = tabfill_in(folder, {"--build"});
      EXPECT_EQ(run.status, 1) << name;
      EXPECT_EQ(run.out, "") << name;
      EXPECT_EQ(run.err, "tabfill: error: cannot replace " + std::string(name) +
                             "; book1 and book2 are left as they were\n");
      EXPECT_EQ(run.files, (Files{{"rfb1.tex", "\\+2 3 1\n"}})) << name;
    }
  }
}

// A folder the user may not write: as root, run as another user.
TEST(BuildMode, AReadOnlyFolderKeepsTheOldPair) {
  TempFolder folder;
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 3 1\n"}});
  folder.write(fixtures);
  chmod(folder.path().c_str(), 0555);
  ChildRun child([&](std::ostream& err) {
    if (geteuid() == 0 && setuid(65534) != 0) return 99;
    std::istringstream in;
    std::ostringstream out;
    int status = run_tabfill_command({"--build"}, in, out, err, folder.path());
    return out.str().empty() ? status : 98;
  });
  ChildRun::End end = child.wait();
  chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output,
            "tabfill: error: cannot write book1; book1 and book2 are left as they were\n");
  EXPECT_EQ(folder.files(), fixtures);
}

// A replacement that a kill cut off is finished first, as by the dialogue.
TEST(BuildMode, FinishesAnInterruptedReplacementFirst) {
  TempFolder folder;
  folder.write(kEarlierPair);
  Files newer = {{"book1", book1_text({"100", "111", "101"})},
                 {"book2", book2_text({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}})}};
  ReplacementOptions cut;
  cut.stop_after = [](ReplacementStep step) { return step == ReplacementStep::first_renamed; };
  ASSERT_EQ(replace_pair(folder.path(), newer.at("book1"), newer.at("book2"), cut).status,
            ReplacementOutcome::Status::stopped);
  folder.write("rfb1.tex", "\\+2 3 1\n");
  BuildRun run = tabfill_in(folder, {"--build"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.files, after_dialogue({{"rfb1.tex", "\\+2 3 1\n"}}));
}

TEST(BuildMode, WrongArgumentsAndVersion) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--build", "rfb1.tex"}, {"--build", "--check"}, {"--quiet"},
      {"--check", "--quiet"},  {"--build", "--bogus"}, {"--version", "x.tex"}};
  const std::vector<std::string> reasons = {
      "tabfill: --build takes no FILE: it builds from rfb1.tex\n",
      "tabfill: --build excludes --check\n",
      "tabfill: --quiet requires --build\n",
      "tabfill: --quiet requires --build\n",
      "tabfill: The following argument was not expected: --bogus\n",
      "tabfill: --version takes no FILE\n"};
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 3 1\n"}});
  for (std::size_t i = 0; i < wrong.size(); ++i) {
    BuildRun run = tabfill_on(fixtures, wrong[i]);
    EXPECT_EQ(run.status, 2) << reasons[i];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, reasons[i] + "Run 'tabfill --help' for more.\n");
    EXPECT_EQ(run.files, fixtures);
  }
  BuildRun version = tabfill_on(fixtures, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tabfill " + std::string(kToolkitVersion) + "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.files, fixtures);
}

// --build and the dialogue's "y" leave the same folder, byte for byte, on
// every shape of generated file the closure's differential tests use, and
// on each made to contradict itself, where both keep the earlier pair.
TEST(BuildMode, TheSamePairAsTheDialogueOnGeneratedFilesOfEveryShape) {
  for (const GeneratedShape& shape : differential_shapes()) {
    for (int contradictions : {0, 2}) {
      ReferenceOptions options = shape.options;
      options.contradictions = contradictions;
      Files fixtures = with(kEarlierPair, {{"rfb1.tex", generate_reference(options).text}});
      SCOPED_TRACE(std::string(shape.name) + ", last " + std::to_string(options.last) + ", " +
                   std::to_string(contradictions) + " contradictions");
      BuildRun run = tabfill_on(fixtures, {"--build", "--quiet"});
      EXPECT_EQ(run.status, contradictions == 0 ? 0 : 1) << run.err;
      Files expected = after_dialogue(fixtures);
      EXPECT_EQ(run.files, expected);
      EXPECT_EQ(run.files == fixtures, contradictions > 0);
      if (contradictions > 0) {
        // The error is at a stored non-implication, shown with its line and
        // the carets under its numbers and code; the chain a note a line.
        static const std::regex kContradiction(
            "rfb1\\.tex:[1-9][0-9]*:[1-9][0-9]*: error: [0-9]+ does not imply [0-9]+ in "
            "ZF(\\^0)? \\(code [35]\\) is contradicted by a chain of [0-9]+ implications from "
            "[0-9]+ to [0-9]+\n"
            "[^\n]*\\\\\\+[^\n]*\n *\\^~+\n"
            "(rfb1\\.tex(:[1-9][0-9]*)?: note: (fixed: )?[0-9]+ implies [0-9]+[^\n]*\n)+"
            "rfb1\\.tex: note: the closure stops at: [^\n]*\n"
            "tabfill: book1 and book2 are left as they were\n");
        EXPECT_TRUE(std::regex_match(run.err, kContradiction)) << run.err;
      }
    }
  }
}

}  // namespace
