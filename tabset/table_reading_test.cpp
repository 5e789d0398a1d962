#include "tabset/table_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/testing/transcript.h"
#include "tabset/tabset.h"

namespace {

const std::string kAskInput =
    "\n\nEnter the name of the file to be converted to \nTeX.  This will usually be book1 or "
    "book2\n";
const std::string kQuestions =
    kAskInput +
    "\nTo what file name should the TeX file be\n written?  Must be different from the input "
    "file.\n";
const std::string kTwoForms =
    "\nThe number of the last form is 1\n\nNow reading in book\n This will take a while\n";

// tabset's screen when it is given `book` holding `text` and the input ends
// after the output name, or at the date question when the table was read.
std::string screen_for(std::string_view text) {
  return run_program(&run_tabset, "book\nout.tex\n", {{"book", std::string(text)}}).screen;
}

TEST(TableReading, ReadsEveryEntryAsAnIntegerWhateverTheLayout) {
  RunResult run = run_program(&run_tabset, "book\nout.tex\nd\n1\n",
                              {{"book", "1 4\r\n-1 0\n\n 1000 -7 2 -5 99"}});
  EXPECT_EQ(run.screen, kQuestions + kTwoForms +
                            "\nToday's date?\n\nWill the output be Table 1 or Table 2?\n"
                            "Respond 1 or 2.\n");
  // Entries of four digits and more leave their cells empty.
  EXPECT_NE(run.files.at("out.tex").find("\r\n0&&1&4&-&"), std::string::npos);
  EXPECT_NE(run.files.at("out.tex").find("\r\n1&&0&&-&"), std::string::npos);
}

TEST(TableReading, RefusesFilesNotOfTheShapeOfATable) {
  struct Case {
    std::string text;
    std::string screen;
  };
  std::string wide;
  for (int i = 0; i < 1001; ++i) wide += "   0";
  const Case cases[] = {
      {"", "\nbook is not a table file: no negative number ends its first row.\n"},
      {"1 1 1\r\n", "\nbook is not a table file: no negative number ends its first row.\n"},
      {"1 1 x -1\r\n", "\nbook is not a table file: no negative number ends its first row.\n"},
      {"-1\r\n", "\nbook is not a table file: its first row has no entries.\n"},
      {wide + "  -1\r\n",
       "\nbook is not a table file: its first row has more than 1000 entries.\n"},
      {std::string(5000, ' ') + "1 -1\r\n",
       "\nbook is not a table file: its first row is longer than 4024 characters.\n"},
      {"1 1 -1\r\n1 1",
       kTwoForms + "\nbook is not a table file: it ends before its 2 rows are complete.\n"},
      {"1 1 -1\r\n1 y -1\r\n",
       kTwoForms + "\nbook is not a table file: it holds something that is not a number.\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen_for(c.text), kQuestions + c.screen + kAskInput) << c.text;
  }
}

// A name that cannot be opened, and one that names no regular file, are
// refused before anything is read, and the dialogue starts again; a FIFO
// is not waited on and a device is not read.
TEST(TableReading, AnInputThatIsNoRegularFileIsNamed) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "sub");
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string message;
  };
  const Case cases[] = {
      {"nosuch", "\nCannot open nosuch for reading.\n"},
      {"sub", "\nCannot read sub: it is not a regular file.\n"},
      {"fifo", "\nCannot read fifo: it is not a regular file.\n"},
      {"/dev/zero", "\nCannot read /dev/zero: it is not a regular file.\n"},
  };
  for (const Case& c : cases) {
    RunResult run = run_in(&run_tabset, c.name + "\nout.tex\n", folder);
    EXPECT_EQ(run.screen, kQuestions + c.message + kAskInput) << c.name;
  }
}

}  // namespace
