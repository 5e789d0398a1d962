#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "common/codes.h"
#include "common/fixed_entries.h"
#include "common/table_file.h"
#include "kestan/kestan.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

constexpr int kLast = 45;

struct Code {
  int n;
  int k;
  char code;
};

// The implications the matching goes through: 4 -> 5 -> 6 and 7 -> 8 -> 11
// with the chains closed, 9 -> 10 only known to fail ("3"), and two chains
// left open on purpose, 30 -> 31 -> 32 and 35 -> 34 -> 33, whose ends do
// not imply each other, so that the list reduction shows.
const std::vector<Code> kCodes = {
    {4, 5, '1'},  {5, 6, '1'},   {4, 6, '2'},   {7, 8, '2'},   {8, 11, '1'},  {7, 11, '2'},
    {9, 10, '3'}, {30, 31, '1'}, {31, 32, '1'}, {34, 33, '1'}, {35, 34, '1'},
};

// Table 1 of forms 0 to kLast with its fixed entries (column 0, row 1 and
// the diagonal "1") and kCodes; table 2 all zero.
Files tables() {
  size_t forms = kLast + 1;
  CodeTable table1(forms, std::vector<char>(forms, code::kUnknown));
  put_fixed_entries(table1);
  for (const Code& c : kCodes) table1[c.n][c.k] = c.code;
  NumberTable table2(forms, std::vector<int16_t>(forms, 0));
  return {{"book1", format_code_table(table1)}, {"book2", format_number_table(table2)}};
}

Files with_models(std::string_view models) {
  return with(tables(), {{"models.tex", std::string(models)}});
}

const std::string kTruePrompt =
    "\nEnter the numbers of the forms that are to be TRUE.\n"
    "Separate form numbers by one or more spaces.\n"
    "Terminate your list of forms with -1.  Ten forms maximum\n";
const std::string kFalsePrompt =
    "\nEnter the numbers of the forms that are to be FALSE.\n"
    "Separate form numbers by one or more spaces.\n"
    "Terminate your list of forms with -1.  Ten forms maximum\n";
const std::string kClosing =
    "\n\nRepeat Program with a new list of forms? --- r <enter>\n"
    "Return to main menu --- m <enter>";
const std::string kNoHeading = "\nForm is true\nand form is false\nin the following models\n";

// One query of item 7: the prompts, the heading (its first two lines given)
// and the names listed, then the closing prompt.
std::string query(std::string_view heading, std::string_view names) {
  return kTruePrompt + kFalsePrompt + "\n" + std::string(heading) + "in the following models\n" +
         std::string(names) + kClosing;
}

// A run that goes from the menu into item 7 and, after `item7`, is back at
// the menu, where 8 ends it.
std::string run_screen(std::string_view item7) {
  return startup_screen(kLast) + std::string(kMenu) + std::string(item7) + std::string(kMenu);
}

constexpr std::string_view kExample = kModelExample;

TEST(ModelQuery, TwoModelsAskedTwiceWithNewLists) {
  Files files = with_models(kExample);
  RunResult run = run_kestan_on(files,
                                "n\n7\n-1\n-1\nr\n12 -1\n1 7 19 -1\nR\n40 -1 3 25 -1\nr\n41 -1 -1\n"
                                "r\n-1 -1\nm\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen,
            run_screen(query("Form is true\nand form is false\n", " X7\n Y2\n") +
                       query("Form 12, is true\nand forms 1, 7, 19, are false\n", " X7\n") +
                       query("Form 40, is true\nand forms 3, 25, are false\n", "") +
                       query("Form 41, is true\nand form is false\n", "") +
                       query("Form is true\nand form is false\n", " X7\n Y2\n")));
  EXPECT_EQ(run.files, files);
}

TEST(ModelQuery, Headings) {
  struct Case {
    const char* lists;
    const char* heading;
  } cases[] = {
      {"3 -1 5 6 -1", "Form 3, is true\nand forms 5, 6, are false\n"},
      {"3 4 -1 5 -1", "Forms 3, 4, are true\nand form 5, is false\n"},
      {"-1 -1", "Form is true\nand form is false\n"},
      {"7 7 -7 9 9 9 -2", "Forms 7, 7, are true\nand forms 9, 9, 9, are false\n"},
  };
  for (const Case& c : cases) {
    RunResult run = run_kestan_on(with_models(""), "n\n7\n" + std::string(c.lists) + "\nm\n8\n");
    EXPECT_EQ(run.screen, run_screen(query(c.heading, ""))) << c.lists;
  }
}

// M states 5 and 9 true, 8 false; the others are there to be left out or
// to show the fixed forms 0 and 1.
constexpr std::string_view kImplied =
    "\\bigskip\\noindent\n$\\Cal M$\n$\\Cal M\\models$ 5, 9 but 8 false.\n"
    "\\bigskip\\noindent\n$\\Cal N$\n$\\Cal N\\models$ 2 but false.\n"
    "\\bigskip\\noindent\n$\\Cal I$\nIn $\\Cal I$, forms 3 and 8 are false.\n"
    "\\bigskip\\noindent\n$\\Cal D$\n$\\Cal D\\models$ 20 20 but 21 21 false.\n"
    "\\bigskip\\noindent\n$\\Cal R$\n$\\Cal R\\models$ 30 31 but 33 34 false.\n";

TEST(ModelQuery, MatchesThroughTable1) {
  struct Case {
    const char* lists;
    const char* heading;
    const char* names;
  } cases[] = {
      // Form 0 is true and form 1 false in every model, the In entry and the
      // one with an empty false list included.
      {"0 -1 -1", "Form 0, is true\nand form is false\n", " M\n N\n I\n D\n R\n"},
      {"-1 1 -1", "Form is true\nand form 1, is false\n", " M\n N\n I\n D\n R\n"},
      {"0 -1 1 -1", "Form 0, is true\nand form 1, is false\n", " M\n N\n I\n D\n R\n"},
      {"2 -1 1 -1", "Form 2, is true\nand form 1, is false\n", " N\n"},
      // Stated true, implied by a stated true form (codes 1 and 2), only
      // implying one, or known not to be implied.
      {"5 -1 -1", "Form 5, is true\nand form is false\n", " M\n"},
      {"6 -1 -1", "Form 6, is true\nand form is false\n", " M\n"},
      {"4 -1 -1", "Form 4, is true\nand form is false\n", ""},
      {"10 -1 -1", "Form 10, is true\nand form is false\n", ""},
      // Stated false, implying a stated false form (code 2), or only implied
      // by one.
      {"-1 8 -1", "Form is true\nand form 8, is false\n", " M\n I\n"},
      {"-1 7 -1", "Form is true\nand form 7, is false\n", " M\n I\n"},
      {"-1 11 -1", "Form is true\nand form 11, is false\n", ""},
      {"6 9 -1 7 3 -1", "Forms 6, 9, are true\nand forms 7, 3, are false\n", ""},
      {"6 9 -1 7 1 8 -1", "Forms 6, 9, are true\nand forms 7, 1, 8, are false\n", " M\n"},
      // Forms stated twice count once.
      {"20 -1 21 -1", "Form 20, is true\nand form 21, is false\n", " D\n"},
      // R's lists are reduced first: 31 is implied by 30 and 34 implies 33,
      // so neither counts, and 32 and 35 are not reached through the chains
      // that the table leaves open.
      {"30 -1 33 -1", "Form 30, is true\nand form 33, is false\n", " R\n"},
      {"31 -1 -1", "Form 31, is true\nand form is false\n", " R\n"},
      {"32 -1 -1", "Form 32, is true\nand form is false\n", ""},
      {"-1 34 -1", "Form is true\nand form 34, is false\n", " R\n"},
      {"-1 35 -1", "Form is true\nand form 35, is false\n", ""},
  };
  for (const Case& c : cases) {
    RunResult run =
        run_kestan_on(with_models(kImplied), "n\n7\n" + std::string(c.lists) + "\nm\n8\n");
    EXPECT_EQ(run.screen, run_screen(query(c.heading, c.names))) << c.lists;
  }
}

TEST(ModelQuery, ListsAndAnswerTypedOnOneLine) {
  struct Case {
    const char* input;
    std::string item7;
  } cases[] = {
      // The rest of the FALSE list's line is the answer, and its first
      // character decides: a blank first returns to the menu.
      {"12 -1 19 -1m\n8\n", query("Form 12, is true\nand form 19, is false\n", " X7\n")},
      {"-1 -1 r\n8\n", query("Form is true\nand form is false\n", " X7\n Y2\n")},
      {"-1 -1r\n12 -1 -1R\n-1 -1M\n8\n",
       query("Form is true\nand form is false\n", " X7\n Y2\n") +
           query("Form 12, is true\nand form is false\n", " X7\n") +
           query("Form is true\nand form is false\n", " X7\n Y2\n")},
      // Empty lines are read again without a new prompt.
      {"-1 -1\n\n\nr\n12 -1 -1\nx and more\n8\n",
       query("Form is true\nand form is false\n", " X7\n Y2\n") +
           query("Form 12, is true\nand form is false\n", " X7\n")},
  };
  for (const Case& c : cases) {
    RunResult run = run_kestan_on(with_models(kExample), "n\n7\n" + std::string(c.input));
    EXPECT_EQ(run.screen, run_screen(c.item7)) << c.input;
  }
}

TEST(ModelQuery, TheCopyFileGetsTheHeadingsAndNamesOnly) {
  Files files = with_models(kExample);
  RunResult run = run_kestan_on(files, "y\ncopy.txt\n7\n12 -1 -1\nr\n-1\n-1 m\n8\n");
  std::string item7 = query("Form 12, is true\nand form is false\n", " X7\n") +
                      query("Form is true\nand form is false\n", " X7\n Y2\n");
  EXPECT_EQ(run.screen, startup_screen(kLast) + "\nType name of output file\n" +
                            std::string(kMenu) + item7 + std::string(kMenu));
  EXPECT_EQ(run.files, with(files, {{"copy.txt", crlf("\nForm 12, is true\nand form is false\n"
                                                      "in the following models\n X7\n"
                                                      "\nForm is true\nand form is false\n"
                                                      "in the following models\n X7\n Y2\n")}}));
}

TEST(ModelQuery, OnlyModelsTexIsReadWhenBothArePresent) {
  std::string tex = "\\bigskip\\noindent\n$\\Cal T$\n$\\Cal T\\models$ 5 but 6 false.\n";
  std::string dat = "\\bigskip\\noindent\n$\\Cal D$\n$\\Cal D\\models$ 5 but 6 false.\n";
  struct Case {
    Files models;
    const char* names;
  } cases[] = {
      {{{"models.tex", tex}, {"models.dat", dat}}, " T\n"},
      {{{"models.dat", dat}}, " D\n"},
  };
  for (const Case& c : cases) {
    RunResult run = run_kestan_on(with(tables(), c.models), "n\n7\n-1 -1 m\n8\n");
    EXPECT_EQ(run.screen, run_screen(query("Form is true\nand form is false\n", c.names)));
  }
}

// A models.tex that is no regular file is named and passed over as one that
// cannot be opened: models.dat is read in its place.
TEST(ModelQuery, AModelFileThatIsNoRegularFileIsPassedOver) {
  std::string dat = "\\bigskip\\noindent\n$\\Cal D$\n$\\Cal D\\models$ 5 but 6 false.\n";
  TempFolder folder;
  for (const auto& [name, bytes] : with(tables(), {{"models.dat", dat}})) folder.write(name, bytes);
  ASSERT_EQ(mkfifo((folder.path() / "models.tex").c_str(), 0600), 0);
  RunResult run = run_in(&run_kestan, "n\n7\n-1 -1 m\n8\n", folder);
  EXPECT_EQ(run.screen, run_screen("\nmodels.tex is not a regular file.\n" +
                                   query("Form is true\nand form is false\n", " D\n")));
}

TEST(ModelQuery, WithoutAModelFileTheMenuComesBackAtOnce) {
  RunResult run = run_kestan_on(tables(), "n\n7\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, run_screen("\nNeither models.tex nor models.dat is present.\n"
                                   "Menu item 7 requires one of these files\n"));
  EXPECT_EQ(run.files, tables());
}

TEST(ModelQuery, AFormAboveLastOrANonNumberIsRefused) {
  std::string refusal = form_number_refusal(kLast);
  struct Case {
    const char* input;
    std::string item7;
  } cases[] = {
      {"46 3 -1\n8\n", kTruePrompt + refusal},
      {"3 abc -1\n8\n", kTruePrompt + refusal},
      {"3 -1 4 99999999999999999999999 5 -1\n8\n", kTruePrompt + kFalsePrompt + refusal},
      {"3 -1 4\n+ 5 -1\n8\n", kTruePrompt + kFalsePrompt + refusal},
      // Past the tenth form too.
      {"0 0 0 0 0 0 0 0 0 0 46 -1\n8\n", kTruePrompt + refusal},
      // The input ends right after the refused number: the menu is shown,
      // and the run ends there.
      {"46", kTruePrompt + refusal},
  };
  for (const Case& c : cases) {
    RunResult run = run_kestan_on(with_models(kExample), "n\n7\n" + std::string(c.input));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, run_screen(c.item7)) << c.input;
  }
}

TEST(ModelQuery, MoreThanTenFormsOnlyTheFirstTenCount) {
  RunResult run =
      run_kestan_on(with_models(kExample),
                    "n\n7\n0 1 2 3 4 5 6 7 8 9 10 11\n12 -1 1 2 3 4 5 6 7 8 9 10 11 12 -1\nm\n8\n");
  const std::string note = "\nOnly the first ten forms of the list count.\n";
  EXPECT_EQ(run.screen, run_screen(kTruePrompt + note + kFalsePrompt + note +
                                   "\nForms 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, are true\n"
                                   "and forms 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, are false\n"
                                   "in the following models\n" +
                                   kClosing));
}

TEST(ModelQuery, TheEndOfTheInputEndsTheProgram) {
  struct Case {
    const char* input;
    std::string item7;
  } cases[] = {
      {"", kTruePrompt},
      {"3 -1 4", kTruePrompt + kFalsePrompt},
      {"-1 -1", query("Form is true\nand form is false\n", " X7\n Y2\n")},
      {"-1 -1\n\n", query("Form is true\nand form is false\n", " X7\n Y2\n")},
  };
  for (const Case& c : cases) {
    RunResult run = run_kestan_on(with_models(kExample), "n\n7\n" + std::string(c.input));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, startup_screen(kLast) + std::string(kMenu) + c.item7) << c.input;
  }
}

}  // namespace
