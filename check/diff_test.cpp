/*
 * Checks how changes between two reference files are grouped, explained and turned into an exit
 * status. The first test calls change_group directly on pairs of codes. The others pass small
 * files and a command line to tabfill_with and compare standard output, standard error and status
 * with literal text, so a change of wording, order or line numbering in the printed diff shows up
 * here. Expected diffs are put together from the block of counts, which is printed even when
 * nothing changed, followed by one line per changed pair.
 */
#include "check/diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabfill/testing/tabfill_run.h"
#include "common/testing/transcript.h"

namespace {

// The arguments stand in the order of ChangeGroup, which is also the order of the printed lines.
// Being six ints, they can be swapped without a complaint from the compiler: counts(1, 1, 0, 0, 0,
// 0) means one settled and one newly implied pair.
std::string counts(int settled, int implied, int not_implied, int strength, int lost, int asked) {
  return "settled: " + std::to_string(settled) + "\nnewly implied: " + std::to_string(implied) +
         "\nnewly not implied: " + std::to_string(not_implied) +
         "\nchanged strength: " + std::to_string(strength) + "\nlost: " + std::to_string(lost) +
         "\nnewly asked: " + std::to_string(asked) + "\n";
}

// Several rules can fit one pair of codes, and the earlier group wins. 7 to 1 is settled although
// the pair is also implied for the first time, and 4 to 2 is newly implied, not a change of
// strength.
TEST(Diff, GroupsByTheFirstRuleThatMatches) {
  struct Case {
    char from, to;
    std::optional<ChangeGroup> group;
  };
  // The stored and derived codes of one status are 1 and 2, 3 and 4, 5 and 6, so a move inside
  // such a couple gives no group, in either direction. A move between 3 or 4 and 5 or 6 keeps the
  // non-implication but changes its strength. A 7 on the new side depends on what was there
  // before: from 0 it is newly asked, from 2 or 6 it is lost.
  const std::vector<Case> cases = {
      {'7', '0', ChangeGroup::lost},
      {'7', '1', ChangeGroup::settled},
      {'7', '2', ChangeGroup::settled},
      {'7', '4', ChangeGroup::settled},
      {'7', '5', ChangeGroup::settled},
      {'0', '1', ChangeGroup::newly_implied},
      {'0', '2', ChangeGroup::newly_implied},
      {'4', '2', ChangeGroup::newly_implied},
      {'5', '1', ChangeGroup::newly_implied},
      {'0', '3', ChangeGroup::newly_not_implied},
      {'0', '6', ChangeGroup::newly_not_implied},
      {'1', '4', ChangeGroup::newly_not_implied},
      {'2', '5', ChangeGroup::newly_not_implied},
      {'3', '5', ChangeGroup::changed_strength},
      {'6', '4', ChangeGroup::changed_strength},
      {'4', '6', ChangeGroup::changed_strength},
      {'1', '0', ChangeGroup::lost},
      {'2', '7', ChangeGroup::lost},
      {'3', '0', ChangeGroup::lost},
      {'6', '7', ChangeGroup::lost},
      {'0', '7', ChangeGroup::newly_asked},
      {'1', '2', std::nullopt},
      {'2', '1', std::nullopt},
      {'3', '4', std::nullopt},
      {'4', '3', std::nullopt},
      {'5', '6', std::nullopt},
      {'6', '5', std::nullopt},
      {'7', '7', std::nullopt},
      {'0', '0', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(change_group(c.from, c.to), c.group) << c.from << " -> " << c.to;
  }
}

TEST(Diff, NamesTheLinesThatExplainEachChange) {
  struct Case {
    const char* name;
    const char* old_text;
    const char* new_text;
    // The counts come first, then the pairs group by group, and inside a group by first form and
    // then second form.
    std::string out;
  };
  // One stored line can change several pairs through the fixed entries, by which 1 implies each
  // form and each form implies 0. From 2 does not imply 3, with 2 implies 0 and 1 implies 3, it
  // follows that 0 does not imply 1; hence four pairs for one line. Fixed entries have no line to
  // name, so a pair that changes just because its form is new, such as 1,6, is printed without
  // one. In the last case the new file stores 2,4 as 1 where the old one derives it as 2, which is
  // the same status and no change.
  const std::vector<Case> cases = {
      {"a line added", "\\+2 3 1\r\n\\+2 4 7\r\n", "\\+2 3 1\r\n\\+2 4 7\r\n\\+3 4 1\r\n",
       counts(1, 1, 0, 0, 0, 0) + "2,4: 7 -> 2 settled, added new.tex:3\n"
                                  "3,4: 0 -> 1 newly implied, added new.tex:3\n"},
      {"the line removed", "\\+2 3 1\r\n\\+2 4 7\r\n\\+3 4 1\r\n", "\\+2 3 1\r\n\\+2 4 7\r\n",
       counts(0, 0, 0, 0, 2, 0) + "2,4: 2 -> 7 lost, removed old.tex:3\n"
                                  "3,4: 1 -> 0 lost, removed old.tex:3\n"},
      {"a stronger code", "\\+2 3 5\r\n", "\\+2 3 3\r\n",
       counts(0, 0, 0, 4, 0, 0) + "0,1: 6 -> 4 changed strength, added new.tex:1\n"
                                  "0,3: 6 -> 4 changed strength, added new.tex:1\n"
                                  "2,1: 6 -> 4 changed strength, added new.tex:1\n"
                                  "2,3: 5 -> 3 changed strength, added new.tex:1\n"},
      {"a weaker code", "\\+2 3 3\r\n", "\\+2 3 5\r\n",
       counts(0, 0, 0, 4, 0, 0) + "0,1: 4 -> 6 changed strength, removed old.tex:1\n"
                                  "0,3: 4 -> 6 changed strength, removed old.tex:1\n"
                                  "2,1: 4 -> 6 changed strength, removed old.tex:1\n"
                                  "2,3: 3 -> 5 changed strength, removed old.tex:1\n"},
      // 3 does not imply 2, and 3 implies 0, 1 implies 2.
      {"a non-implication added", "\\+2 3 1\n", "\\+2 3 1\n\\+3 2 3\n",
       counts(0, 0, 4, 0, 0, 0) + "0,1: 0 -> 4 newly not implied, added new.tex:2\n"
                                  "0,2: 0 -> 4 newly not implied, added new.tex:2\n"
                                  "3,1: 0 -> 4 newly not implied, added new.tex:2\n"
                                  "3,2: 0 -> 3 newly not implied, added new.tex:2\n"},
      {"through an earlier chain", "\\+2 3 1\r\n\\+3 4 1\r\n\\+5 6 3\r\n",
       "\\+2 3 1\r\n\\+3 4 1\r\n\\+5 2 1\r\n\\+5 6 3\r\n",
       // 5 now implies 2, 3 and 4, which the old file's 5 does not imply 6
       // carries over.
       counts(0, 3, 6, 0, 0, 0) + "5,2: 0 -> 1 newly implied, added new.tex:3\n"
                                  "5,3: 0 -> 2 newly implied, added new.tex:3\n"
                                  "5,4: 0 -> 2 newly implied, added new.tex:3\n"
                                  "2,1: 0 -> 4 newly not implied, added new.tex:3\n"
                                  "2,6: 0 -> 4 newly not implied, added new.tex:3\n"
                                  "3,1: 0 -> 4 newly not implied, added new.tex:3\n"
                                  "3,6: 0 -> 4 newly not implied, added new.tex:3\n"
                                  "4,1: 0 -> 4 newly not implied, added new.tex:3\n"
                                  "4,6: 0 -> 4 newly not implied, added new.tex:3\n"},
      {"non-implications through a new chain", "\\+2 3 1\r\n\\+2 5 3\r\n",
       "\\+2 3 1\r\n\\+3 4 1\r\n\\+2 5 3\r\n",
       counts(0, 2, 2, 0, 0, 0) + "2,4: 0 -> 2 newly implied, added new.tex:2\n"
                                  "3,4: 0 -> 1 newly implied, added new.tex:2\n"
                                  "4,1: 0 -> 4 newly not implied, added new.tex:2\n"
                                  "4,5: 0 -> 4 newly not implied, added new.tex:2\n"},
      // 3 does not imply 6: 2 does not imply 5, 2 implies 3, 6 implies 5.
      {"a route through two new lines", "\\+2 5 3\r\n", "\\+2 3 1\r\n\\+6 5 1\r\n\\+2 5 3\r\n",
       counts(0, 5, 5, 0, 0, 0) + "1,6: 0 -> 1 newly implied\n"
                                  "2,3: 0 -> 1 newly implied, added new.tex:1\n"
                                  "6,0: 0 -> 1 newly implied\n"
                                  "6,5: 0 -> 1 newly implied, added new.tex:2\n"
                                  "6,6: 0 -> 1 newly implied\n"
                                  "0,6: 0 -> 4 newly not implied, added new.tex:2\n"
                                  "2,6: 0 -> 4 newly not implied, added new.tex:2\n"
                                  "3,1: 0 -> 4 newly not implied, added new.tex:1\n"
                                  "3,5: 0 -> 4 newly not implied, added new.tex:1\n"
                                  "3,6: 0 -> 4 newly not implied, added new.tex:1 new.tex:2\n"},
      // Three lines are named for a pair, the others counted.
      {"a long new chain", "\\+2 6 7\r\n",
       "\\+2 3 1\r\n\\+3 4 1\r\n\\+4 5 1\r\n\\+5 6 1\r\n\\+2 6 7\r\n",
       counts(1, 9, 0, 0, 0, 0) +
           "2,6: 7 -> 2 settled, added new.tex:1 new.tex:2 new.tex:3 and 1 more\n"
           "2,3: 0 -> 1 newly implied, added new.tex:1\n"
           "2,4: 0 -> 2 newly implied, added new.tex:1 new.tex:2\n"
           "2,5: 0 -> 2 newly implied, added new.tex:1 new.tex:2 new.tex:3\n"
           "3,4: 0 -> 1 newly implied, added new.tex:2\n"
           "3,5: 0 -> 2 newly implied, added new.tex:2 new.tex:3\n"
           "3,6: 0 -> 2 newly implied, added new.tex:2 new.tex:3 new.tex:4\n"
           "4,5: 0 -> 1 newly implied, added new.tex:3\n"
           "4,6: 0 -> 2 newly implied, added new.tex:3 new.tex:4\n"
           "5,6: 0 -> 1 newly implied, added new.tex:4\n"},
      {"open question asked", "\\+2 3 1\r\n", "\\+2 3 1\r\n\\+3 2 7\r\n",
       counts(0, 0, 0, 0, 0, 1) + "3,2: 0 -> 7 newly asked, added new.tex:2\n"},
      // The old file's form 3 is gone: its fixed entries are lost, and so
      // is the question no longer asked.
      {"one line each way", "\\+2 3 7\r\n", "\\+2 1 1\r\n",
       counts(0, 1, 0, 0, 4, 0) + "2,1: 0 -> 1 newly implied, added new.tex:1\n"
                                  "1,3: 1 -> 0 lost\n"
                                  "2,3: 7 -> 0 lost, removed old.tex:1\n"
                                  "3,0: 1 -> 0 lost\n"
                                  "3,3: 1 -> 0 lost\n"},
      {"the same tables", "\\+2 3 1\r\n\\+3 4 1\r\n", "\\+3 4 1\n\\+2 3 1\n\\+2 4 1\n",
       counts(0, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TabfillOutcome run = tabfill_with({"--diff", "old.tex", "new.tex"},
                                      {{"old.tex", c.old_text}, {"new.tex", c.new_text}});
    EXPECT_EQ(run.out, c.out);
    // Without --exit-code a finished comparison gives 0 whether or not pairs changed.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

// Lines hundreds of bytes long, three names of 250 characters each, in
// an output of megabytes: the same text as with short names.
TEST(Diff, LongNamesAndManyLinesPrintAsShortNamesDo) {
  // Forms 2 to 90 in one chain of 88 lines: each form implies the later ones, which makes 89 * 88
  // / 2 = 3916 changed pairs.
  std::string chain;
  for (int form = 2; form < 90; ++form) {
    chain += "\\+" + std::to_string(form) + " " + std::to_string(form + 1) + " 1\r\n";
  }
  // The question about 2 and 90 gives the old file the same largest form as the new one, so no
  // pair changes merely because its form is new.
  const std::string old_text = "\\+2 90 7\r\n";
  // 246 letters and the four characters of .tex make 250.
  const std::string long_old = std::string(246, 'o') + ".tex";
  const std::string long_new = std::string(246, 'n') + ".tex";
  TabfillOutcome short_names =
      tabfill_with({"--diff", "old.tex", "new.tex"}, {{"old.tex", old_text}, {"new.tex", chain}});
  TabfillOutcome long_names =
      tabfill_with({"--diff", long_old, long_new}, {{long_old, old_text}, {long_new, chain}});
  // The long output must be the short one with the names exchanged. Just the new name needs it:
  // nothing is lost here, so no line of the old file is named.
  std::string expected = short_names.out;
  // The leading space and the colon tie the match to a named line. The 7 characters of new.tex
  // after the space are replaced, and stepping on by the length of the long name lands on its last
  // character, so the search goes on behind the text just put in.
  for (size_t at = 0; (at = expected.find(" new.tex:", at)) != std::string::npos;) {
    expected.replace(at + 1, 7, long_new);
    at += long_new.size();
  }
  // Makes sure the output really is large, above 1048576 bytes. The 3741 pairs at least three
  // steps apart name three lines each, which at 250 characters a name comes to more than 2.8
  // million.
  ASSERT_GT(long_names.out.size(), size_t{1} << 20);
  EXPECT_EQ(long_names.out, expected);
  EXPECT_EQ(long_names.status, 0);
}

TEST(Diff, ReportsAVersionThatContradictsItselfAndComparesNothing) {
  Files fixtures = {{"old.tex", "\\+2 3 1\r\n"},
                    {"rfb1.tex", "\\+2 3 1\r\n\\+3 4 1\r\n\\+2 4 5\r\n"}};
  // The report goes to standard output in place of the counts. Each step of the contradicting
  // chain gets a note, and the quoted line is shown without its carriage return.
  const std::string report =
      "rfb1.tex:3:3: error: 2 does not imply 4 in ZF^0 (code 5) is contradicted by a chain of 2 "
      "implications from 2 to 4\n"
      "\\+2 4 5\n"
      "  ^~~~~\n"
      "rfb1.tex:1: note: 2 implies 3\n"
      "rfb1.tex:2: note: 3 implies 4\n"
      "1 error, 0 warnings, 2 notes\n";
  // With a single name given, the other version is rfb1.tex, which is why the report is about a
  // file the command line does not mention.
  TabfillOutcome run = tabfill_with({"--diff", "old.tex"}, fixtures);
  EXPECT_EQ(run.out, report);
  EXPECT_EQ(run.status, 1);
  // The contradiction is now in the old version, and the report stays the same. Trouble is 2 with
  // --exit-code, as 1 would mean that pairs changed.
  run = tabfill_with({"--diff", "--exit-code", "rfb1.tex", "old.tex"}, fixtures);
  EXPECT_EQ(run.out, report);
  EXPECT_EQ(run.status, 2);
}

// A version that --check finds errors in is still compared, and named
// with its count of errors first; the status is the comparison's.
TEST(Diff, NamesAVersionWithCheckErrorsAndComparesIt) {
  // A later 7 that undoes the 1 of the same pair; a pair given three ways.
  Files fixtures = {{"old.tex", "\\+2 3 1\r\n"},
                    {"new.tex", "\\+2 3 1\r\n\\+2 3 7\r\n"},
                    {"two.tex", "\\+2 3 1\r\n\\+2 3 3\r\n\\+2 3 7\r\n"}};
  struct Case {
    std::vector<std::string> args;
    std::string err, out;
    int status;
  };
  const std::vector<Case> cases = {
      {{"--diff", "old.tex", "new.tex"},
       "new.tex: 1 error (run tabfill --check new.tex)\n",
       counts(0, 0, 0, 0, 1, 0) + "2,3: 1 -> 7 lost, removed old.tex:1\n",
       0},
      {{"--diff", "--exit-code", "old.tex", "new.tex"},
       "new.tex: 1 error (run tabfill --check new.tex)\n",
       counts(0, 0, 0, 0, 1, 0) + "2,3: 1 -> 7 lost, removed old.tex:1\n",
       1},
      {{"--diff", "--exit-code", "two.tex", "new.tex"},
       "two.tex: 2 errors (run tabfill --check two.tex)\n"
       "new.tex: 1 error (run tabfill --check new.tex)\n",
       counts(0, 0, 0, 0, 0, 0),
       0},
  };
  for (const Case& c : cases) {
    // The argument before the last is the old version.
    SCOPED_TRACE(c.args[c.args.size() - 2]);
    TabfillOutcome run = tabfill_with(c.args, fixtures);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(Diff, ExitStatuses) {
  // rfb1.tex gives the same entry as a.tex, so comparing a.tex alone finds no change; b.tex gives
  // the same pair another code. big.tex can be read, but tabfill does not build a table for its
  // form 1000.
  Files fixtures = {{"a.tex", "\\+2 3 1\n"},
                    {"b.tex", "\\+2 3 3\n"},
                    {"rfb1.tex", "\\+2 3 1\r\n"},
                    {"big.tex", "\\+2 1000 1\n"}};
  struct Case {
    std::vector<std::string> args;
    int status;
    bool usage;  // a wrong argument: where to read the usage, on standard error
  };
  // A change gives 1 with --exit-code and 0 without it; a version that is missing or too big gives
  // 2 with it and 1 without. Wrong arguments give 2 either way: no file, three files, --diff
  // together with --check or --max-errors, and --exit-code without --diff.
  const std::vector<Case> cases = {
      {{"--diff", "a.tex"}, 0, false},
      {{"--diff", "a.tex", "b.tex"}, 0, false},
      {{"--diff", "a.tex", "missing.tex"}, 1, false},
      {{"--diff", "big.tex", "a.tex"}, 1, false},
      {{"--diff", "--exit-code", "a.tex"}, 0, false},
      {{"--diff", "--exit-code", "a.tex", "b.tex"}, 1, false},
      {{"--diff", "--exit-code", "missing.tex", "a.tex"}, 2, false},
      {{"--diff", "--exit-code", "a.tex", "big.tex"}, 2, false},
      {{"--diff"}, 2, true},
      {{"--diff", "a.tex", "b.tex", "c.tex"}, 2, true},
      {{"--diff", "--check", "a.tex"}, 2, true},
      {{"--exit-code", "a.tex"}, 2, true},
      {{"--diff", "--max-errors", "1", "a.tex"}, 2, true},
  };
  for (const Case& c : cases) {
    std::string args;
    for (const std::string& arg : c.args) args += arg + " ";
    SCOPED_TRACE(args);
    TabfillOutcome run = tabfill_with(c.args, fixtures);
    EXPECT_EQ(run.status, c.status);
    // Compared as two booleans, so the hint must be there for wrong arguments and must be absent
    // for the other runs, including those that fail on a file.
    EXPECT_EQ(run.err.ends_with("\nRun 'tabfill --help' for more.\n"), c.usage) << run.err;
    // Standard output stays empty just for wrong arguments; the other runs print either the counts
    // or an error report there.
    EXPECT_EQ(run.out.empty(), c.usage);
  }
  TabfillOutcome run = tabfill_with({"--diff", "a.tex", "missing.tex"}, fixtures);
  EXPECT_EQ(run.out, "missing.tex: error: cannot open the file\n1 error, 0 warnings, 0 notes\n");
}

}  // namespace
