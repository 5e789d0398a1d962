// tabset's questions, each given every kind of answer: the end of the
// input, a word, a lone "-", a number of 30 digits and an empty line with a
// CR LF line end. The input ends right after the answer, so each case shows
// what the answer leads to: the next question, the same question again, or
// the end. Every case shows its whole screen, leaves the folder as it was
// (no TeX file is finished, no temporary file stays), ends with status 1,
// and makes no more than a read or two after its input has ended.

#include <gtest/gtest.h>

#include <string>

#include "common/testing/watched_input.h"
#include "tabset/tabset.h"

namespace {

const std::string kInputQuestion =
    "\n\nEnter the name of the file to be converted to \nTeX.  This will usually be book1 or "
    "book2\n";
const std::string kOutputQuestion =
    "\nTo what file name should the TeX file be\n written?  Must be different from the input "
    "file.\n";
const std::string kOverwrite = "\n\nout.tex already exists.\n  Overwrite? (y/n)\n";
const std::string kReading =
    "\nThe number of the last form is 1\n\nNow reading in book1\n This will take a while\n";
const std::string kDateQuestion = "\nToday's date?\n";
const std::string kTableQuestion = "\nWill the output be Table 1 or Table 2?\nRespond 1 or 2.\n";

const Files kBook1 = {{"book1", "   1   0  -1\r\n   1   1  -1\r\n"}};
const Files kBook1AndOutput = {{"book1", "   1   0  -1\r\n   1   1  -1\r\n"},
                               {"out.tex", "an earlier TeX file\r\n"}};

struct Case {
  const char* what;
  Files fixtures;
  std::string input;
  std::string screen;
};

TEST(TabsetPromptTable, EveryAnswerAtEveryQuestion) {
  const std::string digits30 = "123456789012345678901234567890";
  // The screen up to and including each question.
  const std::string at_input = kInputQuestion;
  const std::string at_output = at_input + kOutputQuestion;
  const std::string at_overwrite = at_output + kOverwrite;
  const std::string at_date = at_output + kReading + kDateQuestion;
  const std::string at_table = at_date + kTableQuestion;
  const Case cases[] = {
      // Any line names the input file; the output name is asked next.
      {"input name: end of input", kBook1, "", at_input},
      {"input name: a word", kBook1, "abc\n", at_output},
      {"input name: a lone -", kBook1, "-\n", at_output},
      {"input name: 30 digits", kBook1, digits30 + "\n", at_output},
      {"input name: CR LF", kBook1, "\r\n", at_output},
      // After an input that cannot be read, the first question again.
      {"input name again: end of input", kBook1, "abc\nt.tex\n",
       at_output + "\nCannot open abc for reading.\n" + kInputQuestion},
      // Any new name is taken; the input is then read and the date asked.
      // An empty name names the folder, which cannot be made a file.
      {"output name: end of input", kBook1, "book1\n", at_output},
      {"output name: a word", kBook1, "book1\nabc\n", at_date},
      {"output name: a lone -", kBook1, "book1\n-\n", at_date},
      {"output name: 30 digits", kBook1, "book1\n" + digits30 + "\n", at_date},
      {"output name: CR LF", kBook1, "book1\n\r\n",
       at_output + "\nCannot create .\n" + kOutputQuestion},
      {"output name: the input's", kBook1, "book1\nbook1\n",
       at_output + "\nbook1 is the input file; the TeX file needs another name.\n" +
           kOutputQuestion},
      // Only an answer that begins with "n" declines.
      {"overwrite: end of input", kBook1AndOutput, "book1\nout.tex\n", at_overwrite},
      {"overwrite: a word", kBook1AndOutput, "book1\nout.tex\nabc\n",
       at_overwrite + kReading + kDateQuestion},
      {"overwrite: a lone -", kBook1AndOutput, "book1\nout.tex\n-\n",
       at_overwrite + kReading + kDateQuestion},
      {"overwrite: 30 digits", kBook1AndOutput, "book1\nout.tex\n" + digits30 + "\n",
       at_overwrite + kReading + kDateQuestion},
      {"overwrite: CR LF", kBook1AndOutput, "book1\nout.tex\n\r\n",
       at_overwrite + kReading + kDateQuestion},
      // Any line is the date, an empty one included.
      {"date: end of input", kBook1, "book1\nt.tex\n", at_date},
      {"date: a word", kBook1, "book1\nt.tex\nabc\n", at_table},
      {"date: a lone -", kBook1, "book1\nt.tex\n-\n", at_table},
      {"date: 30 digits", kBook1, "book1\nt.tex\n" + digits30 + "\n", at_table},
      {"date: CR LF", kBook1, "book1\nt.tex\n\r\n", at_table},
      // Only a 16-bit integer is a table number; anything else loses its
      // line and the question is asked again. Line ends are passed over.
      {"table number: end of input", kBook1, "book1\nt.tex\nd\n", at_table},
      {"table number: a word", kBook1, "book1\nt.tex\nd\nabc\n", at_table + kTableQuestion},
      {"table number: a lone -", kBook1, "book1\nt.tex\nd\n-\n", at_table + kTableQuestion},
      {"table number: 30 digits", kBook1, "book1\nt.tex\nd\n" + digits30 + "\n",
       at_table + kTableQuestion},
      {"table number: CR LF", kBook1, "book1\nt.tex\nd\n\r\n", at_table},
      // Names typed with CR LF line ends lose their CR: the input is book1.
      {"names ended by CR LF", kBook1, "book1\r\nt.tex\r\nd\r\n", at_table},
      {"overwrite: n ended by CR LF", kBook1AndOutput, "book1\r\nout.tex\r\nn\r\n",
       at_overwrite + kOutputQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedRun watched = run_watched(&run_tabset, c.input, c.fixtures);
    EXPECT_EQ(watched.run.screen, c.screen);
    EXPECT_EQ(watched.run.files, c.fixtures);
    EXPECT_EQ(watched.run.status, 1);
    EXPECT_LE(watched.reads_past_end, kMostReadsPastEnd);
  }
}

}  // namespace
