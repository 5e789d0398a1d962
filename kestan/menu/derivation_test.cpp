#include <gtest/gtest.h>

#include <initializer_list>

#include "common/table_file.h"
#include "kestan/testing/entry_tables.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

// book1 and book2 of forms 0 to `last` with the fixed entries and `entries`.
Files tables(int last, std::initializer_list<Entry> entries) {
  Tables t = entry_tables(last, entries);
  return {{"book1", format_code_table(t.table1)}, {"book2", format_number_table(t.table2)}};
}

// One derivation of each kind: 2 implies 4 through 3; 4 does not imply 6
// because 2 implies 4 and does not imply 6; 4 does not imply 5 because 4
// does not imply 6 and 5 implies 6.
Files one_of_each_kind() {
  return tables(6, {{2, 3, '1'},
                    {3, 4, '1'},
                    {5, 6, '1'},
                    {2, 6, '3'},
                    {2, 4, '2', 3},
                    {4, 6, '4', 2},
                    {4, 5, '4', 6},
                    {6, 4, '0'}});
}

std::string question(int last) {
  return "\n\nEnter row and column numbers of the entry you \n"
         "want to see.  row,column <ret>:  \n"
         "\nBoth the row and column number you enter must be between \n"
         " 0 and " +
         std::to_string(last) + "\n";
}

std::string final_line(const std::string& entry, char code) {
  return "\nThe entry at position " + entry + " is  " + std::string(1, code) + "\n";
}

// Item 6 asked for `entry`, then the prompt answered 2: the screen after
// the main menu.
std::string item_screen(const Files& files, int last, const std::string& entry) {
  RunResult run = run_kestan_on(files, "n\n6\n" + entry + "\n2\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.files, files);
  std::string start = startup_screen(last) + std::string(kMenu);
  EXPECT_TRUE(run.screen.starts_with(start)) << run.screen;
  return run.screen.substr(std::min(start.size(), run.screen.size()));
}

struct Case {
  std::string entry;
  std::string report;  // up to the final line
  char code;
};

void expect_reports(const Files& files, int last, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(item_screen(files, last, c.entry),
              question(last) + c.report + final_line(c.entry, c.code) + std::string(kPromptA))
        << c.entry;
  }
}

TEST(Derivation, ExplainsOneDerivationOfEachKind) {
  expect_reports(one_of_each_kind(), 6,
                 {{"4,5",
                   "\nForm 4 does not imply form 5 because of the following,\n"
                   "all of which are referenced in RFB1:\n"
                   "form 4 is implied by form 3 is implied by form 2\n"
                   "and\n"
                   "form 5 implies form 6\n"
                   "and\n"
                   "form 2 does not imply form 6\n",
                   '4'},
                  {"2,4",
                   "Form 2 implies form 4\n"
                   "because of the following implications\n"
                   "all of which are referenced in RFB1\n"
                   "form 2 implies form 3 implies form 4\n",
                   '2'},
                  {"6,4", "\nIt is unknown whether or not\nform 6implies form 4\n", '0'}});
}

constexpr const char* kNonImplication =
    " because of the following,\nall of which are referenced in RFB1:\n";

TEST(Derivation, RowChainOfFiveFormsWrapsAfterThreePieces) {
  // Four row rules in ZF from (2,8): 3, 4, 5 and 6 each imply the form
  // before them; 6 does not imply 8 with a reference. No column side.
  Files files = tables(8, {{2, 8, '4', 3},
                           {3, 2, '1'},
                           {3, 8, '4', 4},
                           {4, 3, '1'},
                           {4, 8, '4', 5},
                           {5, 4, '1'},
                           {5, 8, '4', 6},
                           {6, 5, '1'},
                           {6, 8, '3'}});
  expect_reports(files, 8,
                 {{"2,8",
                   std::string("\nForm 2 does not imply form 8") + kNonImplication +
                       "form 2 is implied by form 3 is implied by form 4 is implied by \n"
                       "form 5 is implied by form 6\n"
                       "and\n"
                       "form 6 does not imply form 8\n",
                   '4'}});
}

TEST(Derivation, ColumnChainOfFiveFormsWrapsAfterFourPieces) {
  // Four column rules in ZF from (2,3): 3 implies 4 implies 5 implies 6
  // implies 7, and 2 does not imply 7 with a reference. No row side.
  Files files = tables(7, {{2, 3, '4', 4},
                           {3, 4, '1'},
                           {2, 4, '4', 5},
                           {4, 5, '1'},
                           {2, 5, '4', 6},
                           {5, 6, '1'},
                           {2, 6, '4', 7},
                           {6, 7, '1'},
                           {2, 7, '3'}});
  expect_reports(files, 7,
                 {{"2,3",
                   std::string("\nForm 2 does not imply form 3") + kNonImplication +
                       "form 3 implies form 4 implies form 5 implies form 6 implies \n"
                       "form 7\n"
                       "and\n"
                       "form 2 does not imply form 7\n",
                   '4'}});
}

TEST(Derivation, BothSidesAreExpanded) {
  // (2,3) "6" by the row rule in ZF^0 through 4, whose "2" at (4,2) goes
  // through 5; (2,6) "4" by the column rule in ZF through 5, whose "2" at
  // (6,5) goes through 4.
  Files files = tables(6, {{2, 3, '6', 4},
                           {4, 2, '2', 5},
                           {5, 2, '1'},
                           {4, 5, '1'},
                           {4, 3, '5'},
                           {2, 6, '4', 5},
                           {6, 5, '2', 4},
                           {6, 4, '1'},
                           {2, 5, '3'}});
  expect_reports(files, 6,
                 {{"2,3",
                   std::string("\nForm 2 does not imply form 3") + kNonImplication +
                       "form 2 is implied by form 5 is implied by form 4\n"
                       "and\n"
                       "form 4 does not imply form 3\n",
                   '6'},
                  {"2,6",
                   std::string("\nForm 2 does not imply form 6") + kNonImplication +
                       "form 6 implies form 4 implies form 5\n"
                       "and\n"
                       "form 2 does not imply form 5\n",
                   '4'}});
}

TEST(Derivation, ChainThroughEquivalentFormsIsWrittenWhole) {
  // The tables that the closure sweep makes of "0 implies 3", "2 implies 6",
  // "3 implies 4", "3 implies 6", "4 implies 2" and "6 implies 1": all forms
  // imply one another, and the chain for (0,5) passes forms 0 and 3 twice,
  // so it holds more forms than the table has.
  Files files =
      table_files({"1221222", "1111111", "1212221", "1221121", "1212122", "1222212", "1122221"},
                  {{0, 4, 4, 0, 3, 4, 3},
                   {0, 0, 0, 0, 0, 0, 0},
                   {0, 6, 0, 0, 3, 6, 0},
                   {0, 4, 4, 0, 0, 4, 0},
                   {0, 6, 0, 0, 0, 6, 3},
                   {0, 4, 4, 0, 3, 0, 3},
                   {0, 0, 1, 0, 3, 1, 0}});
  expect_reports(files, 6,
                 {{"0,5",
                   "Form 0 implies form 5\n"
                   "because of the following implications\n"
                   "all of which are referenced in RFB1\n"
                   "form 0 implies form 3 implies form 4 implies form 0 implies \n"
                   "form 3 implies form 6 implies form 1 implies form 5\n",
                   '2'}});
}

TEST(Derivation, ReferencedAndUnknownCodes) {
  Files files = tables(3, {{2, 3, '3'}, {3, 2, '5'}, {0, 2, '7'}});
  expect_reports(files, 3,
                 {{"1,2", "\nForm 1 implies form 2\nThere is a reference in RFB1.\n", '1'},
                  {"2,3", "\nForm 2 does not imply form 3\nThere is a reference in RFB1.\n", '3'},
                  {"3,2", "\nForm 3 does not imply form 2\nThere is a reference in RFB1.\n", '5'},
                  {"0,2",
                   "\nIt is unknown whether or not\nform 0implies form 2\n"
                   "There is a reference in RFB1.\n",
                   '7'},
                  {"0,3", "\nIt is unknown whether or not\nform 0implies form 3\n", '0'}});
}

TEST(Derivation, EntryTheTableFileDidNotSupplyGetsTheFinalLineAlone) {
  // book1 ends after row 1: rows 2 and 3 keep the zero bytes they had.
  Files files = tables(3, {});
  files["book1"] = format_code_table({{'1', '0', '0', '0'}, {'1', '1', '1', '1'}});
  expect_reports(files, 3, {{"2,3", "", '\0'}});
}

TEST(Derivation, TablesThatExplainNothingGetOneLine) {
  struct Broken {
    const char* what;
    int last;
    Files files;
    char code;
  };
  const Broken cases[] = {
      {"table 2 all zero", 3, tables(3, {{2, 3, '2'}}), '2'},
      {"an expansion that never ends", 3, tables(3, {{2, 3, '2', 3}}), '2'},
      {"no rule holds", 3, tables(3, {{2, 3, '6', 0}}), '6'},
      {"a walk in a loop", 4, tables(4, {{2, 3, '4', 4}, {3, 4, '1'}, {2, 4, '4', 3}, {4, 3, '1'}}),
       '4'},
      {"an expansion of the row side that never ends", 4,
       tables(4, {{2, 3, '4', 4}, {4, 2, '2', 2}, {4, 3, '3'}}), '4'},
  };
  for (const Broken& b : cases) {
    SCOPED_TRACE(b.what);
    expect_reports(b.files, b.last,
                   {{"2,3", "\nTable 2 does not explain the entry at position 2,3.\n", b.code}});
  }
}

// Entries outside the tables, answers that are not numbers and a missing
// comma: the form-number message and the main menu again; a missing comma
// takes the rest of its line, so "3 2" does not choose item 2.
TEST(Derivation, EntriesOutsideTheTablesAreRefused) {
  for (const char* answer :
       {"7,0", "0,7", "-1,2", "x,1", "1,x", "1 ,2", "3 2", "99999999999999999999,1"}) {
    RunResult run = run_kestan_on(one_of_each_kind(), std::string("n\n6\n") + answer + "\n8\n");
    EXPECT_EQ(run.screen, startup_screen(6) + std::string(kMenu) + question(6) +
                              form_number_refusal(6) + std::string(kMenu))
        << answer;
  }
}

TEST(Derivation, CopyFileHoldsTheReportAndTheFinalLine) {
  RunResult run = run_kestan_on(one_of_each_kind(), "y\nout\n6\n2,4\n1\n6\n6,4\n2\n");
  const std::string implication =
      "Form 2 implies form 4\n"
      "because of the following implications\n"
      "all of which are referenced in RFB1\n"
      "form 2 implies form 3 implies form 4\n" +
      final_line("2,4", '2');
  const std::string unknown =
      "\nIt is unknown whether or not\nform 6implies form 4\n" + final_line("6,4", '0');
  EXPECT_EQ(run.files, with(one_of_each_kind(), {{"out", crlf(implication + unknown)}}));
  EXPECT_TRUE(run.screen.ends_with(question(6) + unknown + std::string(kPromptA)));
}

}  // namespace
