/*
 * Runs the tabfill command with --check, and at the end --diff, on small reference files written
 * out in the tests, and compares the whole printed report and the exit status with literal text.
 * Most tests are tables of cases: each case's lines are joined into rfb1.tex, the command runs in
 * a folder that holds it, and one shared loop compares the outcome. The last test makes its folder
 * and streams itself, because its input is no text file and it also looks at standard error. As
 * whole reports are compared, a change to a message, a column, the order or the closing counts
 * shows up here.
 */
#include "check/check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tabfill/tabfill_command.h"
#include "common/testing/not_regular.h"
#include "common/testing/transcript.h"

namespace {

// tabfill with `args` in a folder holding `fixtures`; what it prints on
// standard output and its status.
RunResult tabfill_with(const std::vector<std::string>& args, const Files& fixtures) {
  // The lambda holds args by reference, which is enough because run_program has returned its
  // result before args goes out of scope. It has the shape run_program calls: input, output and
  // the folder in which the file names are looked up.
  return run_program(
      [&args](std::istream& in, std::ostream& out, const std::filesystem::path& folder) {
        // What the command writes to its error stream is dropped here, so no case built on this
        // helper can notice it. The last test keeps that stream and expects it to be empty.
        std::ostringstream err;
        // The return value is the exit status. In the cases below it is 1 as soon as one error is
        // counted, and 0 when there are only warnings and notes.
        return run_tabfill_command(args, in, out, err, folder);
      },
      "", fixtures);
}

// The lines of a reference file, each ended by CR LF as the keepers write it.
std::string reference(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One run of the command with its expected outcome. The cases fill it by position, so the order of
// the fields matters. The arguments may name a file other than rfb1.tex, and then the lines are
// written to the folder but play no part in the report.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> lines;  // of rfb1.tex
  int status;
  std::string out;
};

// Runs each case by itself and compares the full screen text, then the status. The EXPECT forms
// let the remaining cases run after a mismatch, and the trace puts the name of the case into the
// failure message.
void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = tabfill_with(c.args, {{"rfb1.tex", reference(c.lines)}});
    EXPECT_EQ(run.screen, c.out);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(Check, ReportsEveryKindOfLineAtItsEditorLine) {
  // Line 19 is 119 characters long: tabfill reads its second piece, which
  // begins at column 100, as an entry line of its own.
  const std::string long_line = "% " + std::string(97, 'x') + "\\+18 19 1 more prose";
  std::vector<std::string> lines = {"Implications", "\\+2 3 1",   "\\+3 4 1",   "\\+2 4 3",
                                    "\\+3 0 5",     "\t\\+6 7 1", "\\+6 7 0",   "\\+8 9 9",
                                    "\\+8 9",       "\\+3 4 1",   "\\+10 11 1", "\\+10 11 3",
                                    "\\+12 13 1",   "\\+13 14 1", "\\+12 14 7", "\\+15 16 3",
                                    "\\+15 17 1",   "\\+17 16 7", long_line,    "\\+1000 2 1"};
  expect_cases({{"all",
                 {"--check"},
                 lines,
                 1,
                 "rfb1.tex:4:3: error: 2 does not imply 4 in ZF (code 3) is contradicted by a "
                 "chain of 2 implications from 2 to 4\n"
                 "\\+2 4 3\n"
                 "  ^~~~~\n"
                 "rfb1.tex:2: note: 2 implies 3\n"
                 "rfb1.tex:10: note: 3 implies 4\n"
                 "rfb1.tex:5:3: warning: 3,0 is a fixed entry (every form implies form 0): the "
                 "fixed code 1 replaces code 5\n"
                 "\\+3 0 5\n"
                 "  ^~~~~\n"
                 "rfb1.tex:6:1: warning: looks like an entry line, but a tab stands before its "
                 "\\+, so tabfill passes it over\n"
                 "        \\+6 7 1\n"
                 "^~~~~~~~~~\n"
                 "rfb1.tex:7:7: warning: code 0: nothing known is stored for 6,7\n"
                 "\\+6 7 0\n"
                 "      ^\n"
                 "rfb1.tex:8:7: error: code digit 9 is neither a referenced code (1, 3, 5, 7) nor "
                 "0; tabfill stores nothing for it\n"
                 "\\+8 9 9\n"
                 "      ^\n"
                 "rfb1.tex:9:1: error: entry line without two form numbers and a code digit; "
                 "tabfill stores nothing for it\n"
                 "\\+8 9\n"
                 "^~~~~\n"
                 "rfb1.tex:10:3: note: 3,4 given again with the same code 1, as at line 3\n"
                 "\\+3 4 1\n"
                 "  ^~~~~\n"
                 "rfb1.tex:12:3: error: 10,11 given again with code 3 after line 11 gave code 1; "
                 "tabfill keeps code 3\n"
                 "\\+10 11 3\n"
                 "  ^~~~~~~\n"
                 "rfb1.tex:11: note: 10,11 given here with code 1\n"
                 "rfb1.tex:15:3: warning: open question 12,14 (code 7) is settled by the other "
                 "entries: 12 implies 14\n"
                 "\\+12 14 7\n"
                 "  ^~~~~~~\n"
                 "rfb1.tex:13: note: 12 implies 13\n"
                 "rfb1.tex:14: note: 13 implies 14\n"
                 "rfb1.tex:18:3: warning: open question 17,16 (code 7) is settled by the other "
                 "entries: 17 does not imply 16 in ZF\n"
                 "\\+17 16 7\n"
                 "  ^~~~~~~\n"
                 "rfb1.tex:16: note: 15 does not imply 16 in ZF\n"
                 "rfb1.tex:17: note: 15 implies 17\n"
                 "rfb1.tex:19:100: warning: line longer than 99 characters: tabfill reads it in "
                 "pieces of 99 characters, as 18,19 with code 1 from column 100\n"
                 "\\+18 19 1 more prose\n"
                 "^~~~~~~~~~~~~~~~~~~~\n"
                 "rfb1.tex:20:3: error: form number 1000 is above 999; tabfill builds no tables\n"
                 "\\+1000 2 1\n"
                 "  ^~~~\n"
                 "5 errors, 6 warnings, 8 notes\n"}});
}

// Covers what the reading keeps of each line. A code 0 after code 1 gives two findings, the clash
// and the warning about code 0, while code 1 stays stored. A file that names only form 0 gets an
// error without a line number, placed first, and its 0,0 line is still examined; the rule for form
// 0 is tried before the one for the diagonal, so that is the rule named.
TEST(Check, ReadsTheFileAsTabfillDoes) {
  // The width is chosen against the piece length of 99. The 5 characters of the entry start and 95
  // blanks fill columns 1 to 100, which puts the code digit in column 101; the second piece is
  // then a blank and the digit, with no entry mark. In the last case 8 characters and the same
  // blanks make 103, also too long, but the first piece already holds the full entry, so no
  // warning is due.
  const std::string pad(95, ' ');
  expect_cases({
      {"clean file",
       {"--check"},
       {"prose", "\\+2 3 1", "\\+3 2 3"},
       0,
       "0 errors, 0 warnings, 0 notes\n"},
      {"code 0 is stored as nothing",
       {"--check"},
       {"\\+2 3 1", "\\+3 2 0"},
       0,
       "rfb1.tex:2:7: warning: code 0: nothing known is stored for 3,2\n"
       "\\+3 2 0\n"
       "      ^\n"
       "0 errors, 1 warning, 0 notes\n"},
      // tabfill keeps the referenced code whichever line gives it.
      {"code 0 after a code",
       {"--check"},
       {"\\+2 3 1", "\\+2 3 0"},
       1,
       "rfb1.tex:2:3: error: 2,3 given again with code 0 after line 1 gave code 1; tabfill keeps "
       "code 1\n"
       "\\+2 3 0\n"
       "  ^~~~~\n"
       "rfb1.tex:1: note: 2,3 given here with code 1\n"
       "rfb1.tex:2:7: warning: code 0: nothing known is stored for 2,3\n"
       "\\+2 3 0\n"
       "      ^\n"
       "1 error, 1 warning, 1 note\n"},
      {"same code twice",
       {"--check"},
       {"\\+2 3 5", "x", "\\+2 3 5"},
       0,
       "rfb1.tex:3:3: note: 2,3 given again with the same code 5, as at line 1\n"
       "\\+2 3 5\n"
       "  ^~~~~\n"
       "0 errors, 0 warnings, 1 note\n"},
      {"row 1 and the diagonal",
       {"--check"},
       {"\\+1 2 3", "\\+2 2 7"},
       0,
       "rfb1.tex:1:3: warning: 1,2 is a fixed entry (form 1 implies every form): the fixed code 1 "
       "replaces code 3\n"
       "\\+1 2 3\n"
       "  ^~~~~\n"
       "rfb1.tex:2:3: warning: 2,2 is a fixed entry (every form implies itself): the fixed code 1 "
       "replaces code 7\n"
       "\\+2 2 7\n"
       "  ^~~~~\n"
       "0 errors, 2 warnings, 0 notes\n"},
      {"no form above 0",
       {"--check"},
       {"\\+0 0 1"},
       1,
       "rfb1.tex: error: no form number above 0; tabfill needs the forms 0 and 1 and builds no "
       "tables\n"
       "rfb1.tex:1:3: warning: 0,0 is a fixed entry (every form implies form 0): the line is not "
       "needed\n"
       "\\+0 0 1\n"
       "  ^~~~~\n"
       "1 error, 1 warning, 0 notes\n"},
      {"digits too many",
       {"--check"},
       {"\\+2 1234567890 3"},
       1,
       "rfb1.tex:1:5: error: form number 1234567890 is above 999; tabfill builds no tables\n"
       "\\+2 1234567890 3\n"
       "    ^~~~~~~~~~\n"
       "1 error, 0 warnings, 0 notes\n"},
      // The first piece has no code digit; the second is not an entry line.
      {"code beyond column 99",
       {"--check"},
       {"\\+2 3" + pad + "1"},
       1,
       "rfb1.tex:1:100: warning: line longer than 99 characters: tabfill reads it in pieces of 99 "
       "characters, as an entry line without two form numbers and a code digit from column 1\n"
       " 1\n"
       "^~\n"
       "rfb1.tex:1:1: error: entry line without two form numbers and a code digit; tabfill stores "
       "nothing for it\n"
       "\\+2 3                                                                                     "
       "         \n"
       "^~~~~\n"
       "1 error, 1 warning, 0 notes\n"},
      {"long line read as written",
       {"--check"},
       {"\\+2 3 1 " + pad, "\\+3 2 1"},
       0,
       "0 errors, 0 warnings, 0 notes\n"},
  });
}

// Pins down which chain is shown when there are several. From 2 to 6 the way through 3 and 4 takes
// three steps and the way through 7 takes two, so the second is printed. With equal lengths the
// smaller form decides and not the order in the file: the lines through 8 come first, yet the
// chain through 7 is expected.
TEST(Check, ContradictionsWithTheirShortestChains) {
  expect_cases({
      {"the shorter of two chains",
       {"--check"},
       {"\\+2 3 1", "\\+3 4 1", "\\+4 6 1", "\\+2 7 1", "\\+7 6 1", "\\+2 6 5"},
       1,
       "rfb1.tex:6:3: error: 2 does not imply 6 in ZF^0 (code 5) is contradicted by a chain of 2 "
       "implications from 2 to 6\n"
       "\\+2 6 5\n"
       "  ^~~~~\n"
       "rfb1.tex:4: note: 2 implies 7\n"
       "rfb1.tex:5: note: 7 implies 6\n"
       "1 error, 0 warnings, 2 notes\n"},
      {"smallest forms among the shortest",
       {"--check"},
       {"\\+2 8 1", "\\+8 6 1", "\\+2 7 1", "\\+7 6 1", "\\+2 6 3"},
       1,
       "rfb1.tex:5:3: error: 2 does not imply 6 in ZF (code 3) is contradicted by a chain of 2 "
       "implications from 2 to 6\n"
       "\\+2 6 3\n"
       "  ^~~~~\n"
       "rfb1.tex:3: note: 2 implies 7\n"
       "rfb1.tex:4: note: 7 implies 6\n"
       "1 error, 0 warnings, 2 notes\n"},
      {"fixed entries as steps",
       {"--check"},
       {"\\+3 1 1", "\\+3 5 3", "\\+0 4 1", "\\+2 4 5"},
       1,
       "rfb1.tex:2:3: error: 3 does not imply 5 in ZF (code 3) is contradicted by a chain of 2 "
       "implications from 3 to 5\n"
       "\\+3 5 3\n"
       "  ^~~~~\n"
       "rfb1.tex:1: note: 3 implies 1\n"
       "rfb1.tex: note: fixed: 1 implies 5 (form 1 implies every form)\n"
       "rfb1.tex:4:3: error: 2 does not imply 4 in ZF^0 (code 5) is contradicted by a chain of 2 "
       "implications from 2 to 4\n"
       "\\+2 4 5\n"
       "  ^~~~~\n"
       "rfb1.tex: note: fixed: 2 implies 0 (every form implies form 0)\n"
       "rfb1.tex:3: note: 0 implies 4\n"
       "Lines in the most contradiction chains:\n"
       "rfb1.tex:1: 1 chain\n"
       "rfb1.tex:3: 1 chain\n"
       "2 errors, 0 warnings, 4 notes\n"},
      // A replaced code is neither contradicted nor a step.
      {"replaced lines",
       {"--check"},
       {"\\+2 3 1", "\\+3 4 1", "\\+3 4 5", "\\+2 4 3", "\\+2 4 7"},
       1,
       "rfb1.tex:3:3: error: 3,4 given again with code 5 after line 2 gave code 1; tabfill keeps "
       "code 5\n"
       "\\+3 4 5\n"
       "  ^~~~~\n"
       "rfb1.tex:2: note: 3,4 given here with code 1\n"
       "rfb1.tex:5:3: error: 2,4 given again with code 7 after line 4 gave code 3; tabfill keeps "
       "code 7\n"
       "\\+2 4 7\n"
       "  ^~~~~\n"
       "rfb1.tex:4: note: 2,4 given here with code 3\n"
       "2 errors, 0 warnings, 2 notes\n"},
  });
}

// Three contradictions; line 3 is in two of the chains and comes first.
const std::vector<std::string> kThreeContradictions = {"% three contradictions",
                                                       "\\+2 3 1",
                                                       "\\+3 4 1",
                                                       "\\+5 3 1",
                                                       "\\+2 4 3",
                                                       "\\+5 4 5",
                                                       "\\+6 7 1",
                                                       "\\+7 8 1",
                                                       "\\+6 8 3"};

TEST(Check, RanksTheLinesInTheMostChains) {
  expect_cases({
      {"ranking",
       {"--check"},
       kThreeContradictions,
       1,
       "rfb1.tex:5:3: error: 2 does not imply 4 in ZF (code 3) is contradicted by a chain of 2 "
       "implications from 2 to 4\n"
       "\\+2 4 3\n"
       "  ^~~~~\n"
       "rfb1.tex:2: note: 2 implies 3\n"
       "rfb1.tex:3: note: 3 implies 4\n"
       "rfb1.tex:6:3: error: 5 does not imply 4 in ZF^0 (code 5) is contradicted by a chain of 2 "
       "implications from 5 to 4\n"
       "\\+5 4 5\n"
       "  ^~~~~\n"
       "rfb1.tex:4: note: 5 implies 3\n"
       "rfb1.tex:3: note: 3 implies 4\n"
       "rfb1.tex:9:3: error: 6 does not imply 8 in ZF (code 3) is contradicted by a chain of 2 "
       "implications from 6 to 8\n"
       "\\+6 8 3\n"
       "  ^~~~~\n"
       "rfb1.tex:7: note: 6 implies 7\n"
       "rfb1.tex:8: note: 7 implies 8\n"
       "Lines in the most contradiction chains:\n"
       "rfb1.tex:3: 2 chains\n"
       "rfb1.tex:2: 1 chain\n"
       "rfb1.tex:4: 1 chain\n"
       "rfb1.tex:7: 1 chain\n"
       "rfb1.tex:8: 1 chain\n"
       "3 errors, 0 warnings, 6 notes\n"},
      // The ranking counts the chains printed.
      {"stopped",
       {"--check", "--max-errors", "2"},
       kThreeContradictions,
       1,
       "rfb1.tex:5:3: error: 2 does not imply 4 in ZF (code 3) is contradicted by a chain of 2 "
       "implications from 2 to 4\n"
       "\\+2 4 3\n"
       "  ^~~~~\n"
       "rfb1.tex:2: note: 2 implies 3\n"
       "rfb1.tex:3: note: 3 implies 4\n"
       "rfb1.tex:6:3: error: 5 does not imply 4 in ZF^0 (code 5) is contradicted by a chain of 2 "
       "implications from 5 to 4\n"
       "\\+5 4 5\n"
       "  ^~~~~\n"
       "rfb1.tex:4: note: 5 implies 3\n"
       "rfb1.tex:3: note: 3 implies 4\n"
       "rfb1.tex: note: stopped after 2 errors (--max-errors)\n"
       "Lines in the most contradiction chains:\n"
       "rfb1.tex:3: 2 chains\n"
       "rfb1.tex:2: 1 chain\n"
       "rfb1.tex:4: 1 chain\n"
       "2 errors, 0 warnings, 5 notes\n"},
      {"one error",
       {"--check", "--max-errors", "1", "rfb1.tex"},
       kThreeContradictions,
       1,
       "rfb1.tex:5:3: error: 2 does not imply 4 in ZF (code 3) is contradicted by a chain of 2 "
       "implications from 2 to 4\n"
       "\\+2 4 3\n"
       "  ^~~~~\n"
       "rfb1.tex:2: note: 2 implies 3\n"
       "rfb1.tex:3: note: 3 implies 4\n"
       "rfb1.tex: note: stopped after 1 error (--max-errors)\n"
       "1 error, 0 warnings, 3 notes\n"},
  });
}

// Redundant entries are reported only when asked for, as notes, so the status stays 0. The total
// of 9 is three entries with two supporting steps each.
TEST(Check, NotesTheRedundantEntriesOnRequest) {
  std::vector<std::string> lines = {"\\+2 3 1", "\\+3 4 1", "\\+2 4 1",
                                    "\\+4 5 3", "\\+2 5 3", "\\+3 5 5"};
  expect_cases({
      {"without", {"--check"}, lines, 0, "0 errors, 0 warnings, 0 notes\n"},
      {"with",
       {"--check", "--redundant"},
       lines,
       0,
       "rfb1.tex:3:3: note: 2 implies 4 follows from the other entries\n"
       "\\+2 4 1\n"
       "  ^~~~~\n"
       "rfb1.tex:1: note: 2 implies 3\n"
       "rfb1.tex:2: note: 3 implies 4\n"
       "rfb1.tex:4:3: note: 4 does not imply 5 in ZF follows from the other entries\n"
       "\\+4 5 3\n"
       "  ^~~~~\n"
       "rfb1.tex:5: note: 2 does not imply 5 in ZF\n"
       "rfb1.tex:3: note: 2 implies 4\n"
       "rfb1.tex:6:3: note: 3 does not imply 5 in ZF^0 follows from the other entries\n"
       "\\+3 5 5\n"
       "  ^~~~~\n"
       "rfb1.tex:5: note: 2 does not imply 5 in ZF\n"
       "rfb1.tex:1: note: 2 implies 3\n"
       "0 errors, 0 warnings, 9 notes\n"},
  });
}

// The numbers are taken as runs of digits, wherever the ampersands stand. With an empty second
// field, 4&&1 followed by a reference to 2023 gives the runs 4, 1 and 2023, and the code is the
// first digit of the third run, 2. The message therefore says what was read and marks the field
// that caused the shift, not the digit that was refused.
TEST(Check, SaysWhatWasReadWhereTheFieldsDiffer) {
  // A line whose code is refused still counts towards the largest form number, because its two
  // forms were read; that is why the first case also warns about forms 2 to 3. In the last case
  // the range ends at the first digit of 17, columns 3 to 7, since only that digit is the code.
  expect_cases({
      {"an empty second field shifts the code",
       {"--check"},
       {"\\+4&&1&\\ref{Typo 2023}\\cr"},
       1,
       "rfb1.tex:1:4: error: read as 4, 1, code 2: the second field is empty; code digit 2 is "
       "neither a referenced code (1, 3, 5, 7) nor 0; tabfill stores nothing for it\n"
       "\\+4&&1&\\ref{Typo 2023}\\cr\n"
       "   ^~\n"
       "rfb1.tex:1:3: warning: form 4, the largest form number, stands on this line alone and the "
       "next largest is 1: it makes forms 2 to 3 exist with no entries\n"
       "\\+4&&1&\\ref{Typo 2023}\\cr\n"
       "  ^\n"
       "1 error, 1 warning, 0 notes\n"},
      {"a misread line that tabfill stores",
       {"--check"},
       {"\\+4&&1&3\\cr"},
       0,
       "rfb1.tex:1:4: warning: read as 4, 1, code 3: the second field is empty; tabfill takes it "
       "as 4,1 with code 3\n"
       "\\+4&&1&3\\cr\n"
       "   ^~\n"
       "rfb1.tex:1:3: warning: form 4, the largest form number, stands on this line alone and the "
       "next largest is 1: it makes forms 2 to 3 exist with no entries\n"
       "\\+4&&1&3\\cr\n"
       "  ^\n"
       "0 errors, 2 warnings, 0 notes\n"},
      {"an empty third field",
       {"--check"},
       {"\\+4&5&&\\ref{Typo 2023}\\cr"},
       1,
       "rfb1.tex:1:6: error: read as 4, 5, code 2: the third field is empty; code digit 2 is "
       "neither a referenced code (1, 3, 5, 7) nor 0; tabfill stores nothing for it\n"
       "\\+4&5&&\\ref{Typo 2023}\\cr\n"
       "     ^~\n"
       "1 error, 0 warnings, 0 notes\n"},
      {"two numbers in the first field",
       {"--check"},
       {"\\+4 12&5&1&x\\cr"},
       0,
       "rfb1.tex:1:3: warning: read as 4, 12, code 5: the first field holds 2 numbers; tabfill "
       "takes it as 4,12 with code 5\n"
       "\\+4 12&5&1&x\\cr\n"
       "  ^~~~\n"
       "rfb1.tex:1:5: warning: form 12, the largest form number, stands on this line alone and the "
       "next largest is 4: it makes forms 5 to 11 exist with no entries\n"
       "\\+4 12&5&1&x\\cr\n"
       "    ^~\n"
       "0 errors, 2 warnings, 0 notes\n"},
      {"no number in the second field",
       {"--check"},
       {"\\+4&\\x&1&\\cr"},
       1,
       "rfb1.tex:1:5: error: read as 4, 1 and no code digit: the second field holds no number; "
       "entry line without two form numbers and a code digit; tabfill stores nothing for it\n"
       "\\+4&\\x&1&\\cr\n"
       "    ^~\n"
       "rfb1.tex:1:3: warning: form 4, the largest form number, stands on this line alone and the "
       "next largest is 1: it makes forms 2 to 3 exist with no entries\n"
       "\\+4&\\x&1&\\cr\n"
       "  ^\n"
       "1 error, 1 warning, 0 notes\n"},
      {"a code of two digits is its first",
       {"--check"},
       {"\\+4&5&1&\\ref{Abel 1958}\\cr", "\\+4&5&17&\\ref{Abel 1958}\\cr"},
       0,
       "rfb1.tex:2:3: note: 4,5 given again with the same code 1, as at line 1\n"
       "\\+4&5&17&\\ref{Abel 1958}\\cr\n"
       "  ^~~~~\n"
       "0 errors, 0 warnings, 1 note\n"},
  });
}

// The echo is the line as read; tabs are widened so that the carets stand
// under what they mark, and control characters cannot reach the terminal.
TEST(Check, CaretsStandUnderTheRangeWhateverTheLineHolds) {
  // The reported column counts characters of the file, while the caret follows the widened echo.
  // In the second case the tab is character 6 and is widened up to screen column 8, so the digit
  // 9, reported at column 9, stands under a caret in column 11. The blank after the hex escape is
  // needed, as the escape would otherwise swallow the 9. The first case has a second entry because
  // the passed-over line gives no form number, and a file with none gets an error of its own.
  expect_cases({
      {"a tab before the entry",
       {"--check"},
       {"\t\\+6 7 1", "\\+2 3 1"},
       0,
       "rfb1.tex:1:1: warning: looks like an entry line, but a tab stands before its \\+, so "
       "tabfill passes it over\n"
       "        \\+6 7 1\n"
       "^~~~~~~~~~\n"
       "0 errors, 1 warning, 0 notes\n"},
      {"a tab and a control character before the code",
       {"--check"},
       {"\\+2 3\t\x01 9"},
       1,
       "rfb1.tex:1:9: error: code digit 9 is neither a referenced code (1, 3, 5, 7) nor 0; tabfill "
       "stores nothing for it\n"
       "\\+2 3   ? 9\n"
       "          ^\n"
       "1 error, 0 warnings, 0 notes\n"},
  });
}

// One JSON document: every diagnostic with its place and its notes, then the
// counts; a note of a fixed entry, like the file as a whole, has no line.
TEST(Check, PrintsOneJsonDocumentOnRequest) {
  expect_cases({
      {"json",
       {"--check", "--format", "json"},
       {"\\+3 1 1", "\\+3 5 3", "\\+2 3 9", "\\+2 3 0"},
       1,
       R"j({"diagnostics":[)j"
       R"j({"file":"rfb1.tex","line":2,"column":5,"end_column":5,"severity":"warning","message":"form 5, the largest form number, stands on this line alone and the next largest is 3: it makes form 4 exist with no entries","notes":[]},)j"
       R"j({"file":"rfb1.tex","line":2,"column":3,"end_column":7,"severity":"error","message":"3 does not imply 5 in ZF (code 3) is contradicted by a chain of 2 implications from 3 to 5","notes":[{"file":"rfb1.tex","line":1,"message":"3 implies 1"},{"file":"rfb1.tex","line":null,"message":"fixed: 1 implies 5 (form 1 implies every form)"}]},)j"
       R"j({"file":"rfb1.tex","line":3,"column":7,"end_column":7,"severity":"error","message":"code digit 9 is neither a referenced code (1, 3, 5, 7) nor 0; tabfill stores nothing for it","notes":[]},)j"
       R"j({"file":"rfb1.tex","line":4,"column":7,"end_column":7,"severity":"warning","message":"code 0: nothing known is stored for 2,3","notes":[]})j"
       R"j(],"errors":2,"warnings":2,"notes":2})j"
       "\n"},
      {"no file",
       {"--check", "--format", "json", "missing.tex"},
       {},
       1,
       R"j({"diagnostics":[{"file":"missing.tex","line":null,"column":null,"end_column":null,"severity":"error","message":"cannot open the file","notes":[]}],"errors":1,"warnings":0,"notes":0})j"
       "\n"},
  });
}

// The largest form number that one line alone names, far from the others,
// is most likely a typo: it makes the forms between exist with no entries.
TEST(Check, WarnsOfALargestFormNumberThatStandsApart) {
  // The warning needs a gap of at least one form and a largest number found on one line only. Form
  // 50 after 4 leaves out 5 to 49, and 5 after 3 leaves out just form 4, which takes the singular
  // wording. Form 9 on two lines is accepted despite the gap below it. In the last case form 2
  // follows form 1, which counts as present without being named, so there is no gap.
  expect_cases({
      {"a typo in a form number",
       {"--check"},
       {"\\+2&3&1&\\ref{Abel 1958}\\cr", "\\+3&4&1&\\ref{Abel 1958}\\cr",
        "\\+4&50&3&\\ref{Brandt 1962}\\cr"},
       0,
       "rfb1.tex:3:5: warning: form 50, the largest form number, stands on this line alone and the "
       "next largest is 4: it makes forms 5 to 49 exist with no entries\n"
       "\\+4&50&3&\\ref{Brandt 1962}\\cr\n"
       "    ^~\n"
       "0 errors, 1 warning, 0 notes\n"},
      {"one form between",
       {"--check"},
       {"\\+2 3 1", "\\+3 5 1"},
       0,
       "rfb1.tex:2:5: warning: form 5, the largest form number, stands on this line alone and the "
       "next largest is 3: it makes form 4 exist with no entries\n"
       "\\+3 5 1\n"
       "    ^\n"
       "0 errors, 1 warning, 0 notes\n"},
      {"the largest on two lines",
       {"--check"},
       {"\\+2 9 1", "\\+9 2 3"},
       0,
       "0 errors, 0 warnings, 0 notes\n"},
      {"next to the next largest",
       {"--check"},
       {"\\+2 3 1", "\\+3 4 1"},
       0,
       "0 errors, 0 warnings, 0 notes\n"},
      {"forms 0 and 1 exist without a line",
       {"--check"},
       {"\\+0 2 3"},
       0,
       "0 errors, 0 warnings, 0 notes\n"},
  });
}

TEST(Check, NamesTheFileAsGiven) {
  // The folder holds no rfb1.tex, so the report can only come from the named file. The text also
  // ends its lines with LF alone, unlike the other cases, and the line numbers come out the same.
  RunResult run =
      tabfill_with({"--check", "old.tex"}, {{"old.tex", "\\+2 3 1\n\\+3 2 1\n\\+2 3 3\n"}});
  EXPECT_EQ(run.screen,
            "old.tex:3:3: error: 2,3 given again with code 3 after line 1 gave code 1; tabfill "
            "keeps code 3\n"
            "\\+2 3 3\n"
            "  ^~~~~\n"
            "old.tex:1: note: 2,3 given here with code 1\n"
            "1 error, 0 warnings, 1 note\n");
  EXPECT_EQ(run.status, 1);

  run = tabfill_with({"--check", "missing.tex"}, {});
  // An error about the file as a whole has no line or column, and no echoed line or caret follows
  // it. The counts are printed all the same.
  EXPECT_EQ(run.screen, "missing.tex: error: cannot open the file\n1 error, 0 warnings, 0 notes\n");
  EXPECT_EQ(run.status, 1);
}

// A FIFO is not waited on and a device is not read: a name that stands for
// no regular file is one error, as a file that cannot be opened is, for
// --check and for either version of --diff.
TEST(Check, AFileThatIsNoRegularFileIsOneError) {
  const std::string error = "odd: error: not a regular file\n1 error, 0 warnings, 0 notes\n";
  // The name odd is checked alone under each option, and then as the second of two names after a
  // readable file, so that a good first version does not hide the error in the other. One expected
  // text serves all three runs.
  const std::vector<std::string> runs[] = {
      {"--check", "odd"}, {"--diff", "odd"}, {"--diff", "rfb1.tex", "odd"}};
  for (NotRegular kind : kNotRegular) {
    // A folder for each kind lets the same name be created anew, without meeting the entry of the
    // kind before.
    TempFolder folder;
    folder.write("rfb1.tex", "\\+2 3 1\r\n");
    // Opening a FIFO for reading blocks until something opens it for writing, so a command that
    // opened this entry without looking at its type first could show up as a test that hangs and
    // not as a failed comparison.
    make_not_regular(folder.path() / "odd", kind);
    for (const std::vector<std::string>& args : runs) {
      // Both streams are kept apart, because the test also states that the error belongs to the
      // report on standard output and that nothing goes to standard error.
      std::ostringstream out, err;
      std::istringstream in;
      EXPECT_EQ(run_tabfill_command(args, in, out, err, folder.path()), 1) << args[1];
      EXPECT_EQ(out.str(), error) << args[1];
      EXPECT_EQ(err.str(), "");
    }
  }
}

}  // namespace
