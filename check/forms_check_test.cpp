/*
 * Runs the tabfill command in process on small rfb1.tex and forms.tex files and compares its whole
 * screen output, or the end of it, and its exit status. The shared texts kReference and kForms
 * hold one contradiction and a range of entry faults, and kFormsDiagnostics is what the second
 * must give whenever the first lies beside it. Because totals and order are compared as well, a
 * change to a message, to the sorting or to the fixtures shows up in several tests.
 */
#include "check/forms_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/transcript.h"
#include "tabfill/tabfill_command.h"

namespace {

// What the command writes to err ends in a local stream that is dropped, so the tests see only its
// regular output and its status.
RunResult tabfill_with(const std::vector<std::string>& args, const Files& fixtures) {
  return run_program(
      [&args](std::istream& in, std::ostream& out, const std::filesystem::path& folder) {
        std::ostringstream err;
        return run_tabfill_command(args, in, out, err, folder);
      },
      "", fixtures);
}

// Forms 0 to 6, with a contradiction at line 3.
const std::string kReference = crlf(
    "\\+2&3&1&\\ref{Abel 1958}\\cr\n"
    "\\+3&4&1&\\ref{Brandt 1962}\\cr\n"
    "\\+2&4&3&\\ref{Cohen 1963}\\cr\n"
    "\\+6&5&1&\\ref{Dunn 1971}\\cr\n");

const std::string kForms =
    "\\def\\form#1#2{\\par{\\bf #1} #2: }\r\n"
    "\\form{0}{} $0=0$.\r\n"
    "\\form{2}{Two} % no statement\r\n"
    "\\form{1}{One} Every set.\r\n"
    "\\form{2}{Two again} Twice.\r\n"
    "\\form{x}{Not a number} y\r\n"
    "\\form{1000}{Too large} z\r\n"
    "\\form{9}{Beyond} Not a form of rfb1.tex.\r\n"
    "\\form{4}{Brace} {\\it unclosed\r\n"
    "\r\n"
    "still open.\r\n";

// Sorted by line, with the note that has no line first and the note on form 2 kept under its
// error. Entries exist for 0, 1, 2, 4 and 9 and the reach is 6, so 3, 5 and 6 are missing; form 4
// counts as present despite its brace.
const std::string kFormsDiagnostics =
    "forms.tex: note: forms of rfb1.tex with no entry: 3, 5-6\n"
    "forms.tex:3: warning: form 2 has an empty statement\n"
    "forms.tex:5: error: form 2 given twice\n"
    "forms.tex:3: note: form 2 first given here\n"
    "forms.tex:6: error: form number \"x\" is no number\n"
    "forms.tex:7: error: form number 1000 is above 999\n"
    "forms.tex:8: warning: form 9 is beyond the largest form of rfb1.tex, 6\n"
    "forms.tex:9: error: a \"{\" in the statement of form 4 is never closed\n";

TEST(FormsCheck, ChecksFormsTexBesideTheReferenceFile) {
  RunResult run = tabfill_with({"--check"}, {{"rfb1.tex", kReference}, {"forms.tex", kForms}});
  // The diagnostics of rfb1.tex come first. The totals are sums over both files: 1 + 4 errors, 0 +
  // 2 warnings and 2 + 2 notes.
  EXPECT_EQ(run.screen,
            "rfb1.tex:3:3: error: 2 does not imply 4 in ZF (code 3) is contradicted by a chain of "
            "2 implications from 2 to 4\n"
            "\\+2&4&3&\\ref{Cohen 1963}\\cr\n"
            "  ^~~~~\n"
            "rfb1.tex:1: note: 2 implies 3\n"
            "rfb1.tex:2: note: 3 implies 4\n" +
                kFormsDiagnostics + "5 errors, 2 warnings, 4 notes\n");
  EXPECT_EQ(run.status, 1);

  // --max-errors counts the errors of each file.
  run = tabfill_with({"--check", "--max-errors", "1"},
                     {{"rfb1.tex", kReference}, {"forms.tex", kForms}});
  EXPECT_TRUE(
      run.screen.ends_with("forms.tex:3: note: form 2 first given here\n"
                           "forms.tex: note: stopped after 1 error (--max-errors)\n"
                           "2 errors, 1 warning, 5 notes\n"))
      << run.screen;

  // One JSON document for both files.
  run = tabfill_with({"--check", "--format", "json"},
                     {{"rfb1.tex", "\\+2&3&1&x\\cr\r\n"}, {"forms.tex", "\\form{2}{}\r\n"}});
  EXPECT_EQ(run.screen,
            "{\"diagnostics\":[{\"file\":\"forms.tex\",\"line\":null,\"column\":null,"
            "\"end_column\":null,\"severity\":\"note\",\"message\":\"forms of rfb1.tex with no "
            "entry: 0-1, 3\",\"notes\":[]},{\"file\":\"forms.tex\",\"line\":1,\"column\":null,"
            "\"end_column\":null,\"severity\":\"warning\",\"message\":\"form 2 has an empty "
            "statement\",\"notes\":[]}],\"errors\":0,\"warnings\":1,\"notes\":1}\n");
  // Warnings and notes alone leave the status at 0.
  EXPECT_EQ(run.status, 0);
}

TEST(FormsCheck, AFileNamedFormsTexIsCheckedAlone) {
  RunResult run =
      tabfill_with({"--check", "forms.tex"}, {{"rfb1.tex", kReference}, {"forms.tex", kForms}});
  // rfb1.tex is still read for its largest form, as the first note shows, but its own
  // contradiction is not reported: 4 errors here against 5 above.
  EXPECT_EQ(run.screen, kFormsDiagnostics + "4 errors, 2 warnings, 2 notes\n");
  EXPECT_EQ(run.status, 1);

  // Without rfb1.tex the entries are not compared with its forms.
  run = tabfill_with({"--check", "forms.tex"},
                     {{"forms.tex", "\\form{0}{} $0=0$.\n\\form{7}{Seven} x\n"}});
  // Form 7 is not beyond anything and forms 1 to 6 are not missing, since there is no reach. The
  // empty name of form 0 is no fault.
  EXPECT_EQ(run.screen, "0 errors, 0 warnings, 0 notes\n");
  EXPECT_EQ(run.status, 0);

  // A forms file that is named but does not exist is an error, told without a line.
  run = tabfill_with({"--check", "forms.tex"}, {});
  EXPECT_EQ(run.screen, "forms.tex: error: cannot open the file\n1 error, 0 warnings, 0 notes\n");
  EXPECT_EQ(run.status, 1);
}

TEST(FormsCheck, TheFormsFileBesideAnotherFolder) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "db");
  // Only db/rfb1.tex is named on the command line; the forms.tex in its folder is found from there
  // and printed with the folder in its path. The entry separated by spaces gives a reach of 3.
  folder.write({{"db/rfb1.tex", "\\+2 3 1\r\n"}, {"db/forms.tex", "\\form{2}{}\r\n"}});
  std::ostringstream out, err;
  std::istringstream in;
  EXPECT_EQ(run_tabfill_command({"--check", "db/rfb1.tex"}, in, out, err, folder.path()), 0);
  EXPECT_EQ(out.str(),
            "db/forms.tex: note: forms of rfb1.tex with no entry: 0-1, 3\n"
            "db/forms.tex:1: warning: form 2 has an empty statement\n"
            "0 errors, 1 warning, 1 note\n");
}

// Bad input of any kind gives diagnostics, in one pass.
TEST(FormsCheck, BadInputGivesDiagnostics) {
  std::string binary = "\\form{3}{B} ";
  // 37 is odd, so 512 steps give every byte value exactly twice, among them NUL, both braces and
  // bytes that cannot occur in UTF-8.
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37) % 256);
  struct Case {
    const char* name;
    std::string forms;
    std::string out;
    // The cases with an error rely on this default; the binary one has just a warning and sets 0.
    int status = 1;
  };
  // No case has an rfb1.tex, so no notes on missing forms appear. Each expected text also shows
  // that one fault brings no second message, such as an empty statement after an unclosed name.
  for (const Case& c : std::vector<Case>{
           {"unclosed name", "\\form{2}{Two {x}\r\n",
            "forms.tex:1: error: the name of form 2 is not closed by \"}\" on its \\form line\n"
            "1 error, 0 warnings, 0 notes\n"},
           {"a brace closing none", "\\form{2}{Two} a}\r\n",
            "forms.tex:1: error: a \"}\" in the statement of form 2 closes no \"{\"\n"
            "1 error, 0 warnings, 0 notes\n"},
           {"no number", "\\form{}{Two} x\r\n\\form x\r\n",
            "forms.tex:1: error: \\form without a form number\n"
            "forms.tex:2: error: \\form without a form number\n"
            "2 errors, 0 warnings, 0 notes\n"},
           {"a line of 10 MB", "\\form{" + std::string(10'000'000, '7') + "}{} x",
            "forms.tex:1: error: form number 77777777777777777777... is above 999\n"
            "1 error, 0 warnings, 0 notes\n"},
           {"binary", binary,
            "forms.tex:1: warning: bytes that are not UTF-8, read as U+FFFD (the first such line)\n"
            "0 errors, 1 warning, 0 notes\n",
            0},
       }) {
    SCOPED_TRACE(c.name);
    RunResult run = tabfill_with({"--check", "forms.tex"}, {{"forms.tex", c.forms}});
    EXPECT_EQ(run.screen, c.out);
    EXPECT_EQ(run.status, c.status);
  }
}

}  // namespace
