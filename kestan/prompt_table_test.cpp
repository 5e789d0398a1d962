// kestan's prompts and pauses, each given every kind of answer: the end of
// the input, a word, a lone "-", a number of 30 digits and an empty line
// with a CR LF line end. The input ends right after the answer, so each case
// shows what the answer leads to: the next question, the same one again,
// the main menu, or the end. Every case shows its whole screen, leaves the
// files as shown, ends with status 1 and makes no more than a read or two
// after its input has ended.
//
// The database is the three forms of the example (rows "1 4 0", "1 1 1",
// "1 3 1"; `last` is 2) with a model file of one model.

#include <gtest/gtest.h>

#include <string>

#include "common/testing/watched_input.h"
#include "kestan/kestan.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kDigits30 = "123456789012345678901234567890";

const std::string kModels =
    "\\bigskip\\noindent\n$\\Cal A$ a model\n$\\Cal A\\models$ 2 but 1 false.\n";

Files database() { return with(example_tables(), {{"models.tex", kModels}}); }

const std::string kCopyName = "\nType name of output file\n";
const std::string kMenuText(kMenu);
const std::string kA(kPromptA);
const std::string kB(kPromptB);

const std::string kMeanings(kCodeMeanings);

const std::string kItem2Question(kStatusQuestion);
const std::string kStatus11 =
    "\n\nThe entry at position (  1,  1) is 1\nThis means that \nform 1 implies form 1.\n"
    "\nChoose option 1 from the main menu to see more on the meanings\n of the implication "
    "codes.\n";
const std::string kFormQuestion = "\n\nEnter the form number followed by <enter>.\n";
const std::string kMore = "\nType <enter> for more.\n";
const std::string kCountQuestion = "\n\n How many forms\n";
const std::string kNumbersQuestion = "\n\n Enter the form numbers separated by <enter>\n";
const std::string kBlockNotice = "\nrow and column numbers must be between 0 and 2";
const std::string kBlockQuestions[] = {
    "\n\n first row to be printed\n", "\n\n last row to be printed\n",
    "\n\n first column to be printed \n", "\n\n last column to be printed\n"};
const std::string kEntryQuestion =
    "\n\nEnter row and column numbers of the entry you \nwant to see.  row,column <ret>:  \n"
    "\nBoth the row and column number you enter must be between \n 0 and 2\n";
const std::string kTrueQuestion =
    "\nEnter the numbers of the forms that are to be TRUE.\n"
    "Separate form numbers by one or more spaces.\n"
    "Terminate your list of forms with -1.  Ten forms maximum\n";
const std::string kFalseQuestion =
    "\nEnter the numbers of the forms that are to be FALSE.\n"
    "Separate form numbers by one or more spaces.\n"
    "Terminate your list of forms with -1.  Ten forms maximum\n";
const std::string kAllModels = "\nForm is true\nand form is false\nin the following models\n A\n";
const std::string kClosing =
    "\n\nRepeat Program with a new list of forms? --- r <enter>\nReturn to main menu --- m <enter>";

// Item 5's page for rows 0 to 0 and columns 0 to 0: the full 18 by 18
// range, with the one code at (0, 0).
std::string block_page_0000() {
  std::string page = "\n\nrows   0 to  17   columns   0 to  17\n      ";
  for (int col = 0; col < 18; ++col) page += (col < 10 ? "   " : "  ") + std::to_string(col);
  page += "\n\n";
  for (int row = 0; row < 18; ++row) {
    page += (row < 10 ? "  " : " ") + std::to_string(row) + "   ";
    page += row == 0 ? "   1" : "    ";
    page += std::string(17 * 4, ' ');
    if (row % 6 == 5) page += "\n";
    page += "\n";
  }
  return page + "page       1        press <enter> for next page";
}

// Item 4's page for the list "2": one label, one row, one code.
const std::string kListPage2 = "\n         2\n\n  2      1" + std::string(17 * 4, ' ') +
                               "\npage       1        type n <enter> for next page";

struct Case {
  std::string what;
  std::string input;
  std::string screen;
  Files written;  // files added or replaced
  Files fixtures = database();
};

// The five answers, each followed by the end of the input, at the prompt
// that `typed` leads to: `before` is the screen up to and including the
// prompt, `after[i]` what the i-th answer adds to it.
struct Prompt {
  std::string name;
  std::string typed;
  std::string before;
  std::vector<std::string> after;  // a word, a lone "-", 30 digits, CR LF
  std::vector<Files> written = std::vector<Files>(4);
  Files fixtures = database();
};

Files file(const std::string& name, const std::string& bytes) { return {{name, bytes}}; }

std::vector<Case> cases_of(const Prompt& p) {
  const std::string answers[] = {"abc\n", "-\n", kDigits30 + "\n", "\r\n"};
  const char* names[] = {"a word", "a lone -", "30 digits", "CR LF"};
  std::vector<Case> cases{{p.name + ": end of input", p.typed, p.before, {}, p.fixtures}};
  for (int i = 0; i < 4; ++i) {
    cases.push_back({p.name + ": " + names[i], p.typed + answers[i], p.before + p.after[i],
                     p.written[i], p.fixtures});
  }
  return cases;
}

std::vector<Prompt> prompts() {
  const std::string start = startup_screen(2);
  const std::string menu = start + kMenuText;
  const std::string refused = form_number_refusal(2) + kMenuText;
  auto menu_again = [&](const std::string& w) { return menu_refusal(w) + kMenuText; };
  const std::string old = "\n\nold.txt already exists.\n  Overwrite? (y/n)\n";
  const Files with_old = with(database(), {{"old.txt", "an earlier file\r\n"}});
  const std::string item3 =
      menu + kFormQuestion + "\n\nThe following forms imply form 2 in ZF^0.\n   1,   2," + kMore;
  const std::string list2 = "\n\nForm 2 implies the following forms in ZF^0:  \n   0,   2," + kMore;
  const std::string item5 = menu + kBlockNotice;
  const std::string item7 = menu + kTrueQuestion;
  const std::string closing = item7 + kFalseQuestion + kAllModels + kClosing;

  return {
      // Only an answer that begins with "y" asks for a copy file.
      {"copy question", "", start, {kMenuText, kMenuText, kMenuText, kMenuText}},
      // Any name is taken whole; an empty one cannot be created and the
      // copy question comes again.
      {"copy file name",
       "y\n",
       start + kCopyName,
       {kMenuText, kMenuText, kMenuText,
        "\nThe file  cannot be created.\n" + std::string(kCopyQuestion)},
       {file("abc", ""), file("-", ""), file(kDigits30, ""), {}}},
      // Only an answer that begins with "n" declines; the file is emptied.
      {"overwrite question",
       "y\nold.txt\n",
       start + kCopyName + old,
       {kMenuText, kMenuText, kMenuText, kMenuText},
       std::vector<Files>(4, file("old.txt", "")),
       with_old},
      // Anything but 1 to 8 is not valid, shown as typed (a number as its
      // value); line ends are passed over.
      {"main menu", "n\n", menu, {menu_again("abc"), menu_again("-"), menu_again(kDigits30), ""}},
      {"return-or-exit A",
       "n\n1\n",
       menu + kMeanings + kA,
       {prompt_refusal("abc") + kA, prompt_refusal("-") + kA, prompt_refusal(kDigits30) + kA, ""}},
      {"return-or-exit B",
       "n\n2\n1,1\n",
       menu + kItem2Question + kStatus11 + kB,
       {prompt_refusal("abc") + kB, prompt_refusal("-") + kB, prompt_refusal(kDigits30) + kB, ""}},
      // An answer without "n,k" asks again, without the range message.
      {"item 2 question",
       "n\n2\n",
       menu + kItem2Question,
       {kItem2Question, kItem2Question, kItem2Question, ""}},
      // Anything but a form number from 0 to 2 fails the form-number test.
      {"item 3 question", "n\n3\n", menu + kFormQuestion, {refused, refused, refused, ""}},
      // Any line, an empty one included, goes on to the next list.
      {"item 3 pause", "n\n3\n2\n", item3, {list2, list2, list2, list2}},
      {"item 4 count",
       "n\n4\n",
       menu + kCountQuestion,
       {refused, refused, "\nA list can hold at most 32767 forms" + kMenuText, ""}},
      {"item 4 form numbers",
       "n\n4\n1\n",
       menu + kCountQuestion + kNumbersQuestion,
       {refused, refused, refused, ""}},
      // Any word goes on; an empty line does not.
      {"item 4 pause",
       "n\n4\n1\n2\n",
       menu + kCountQuestion + kNumbersQuestion + kListPage2,
       {kB, kB, kB, ""}},
      // The four numbers are tested only when all four are read.
      {"item 5 first row",
       "n\n5\n",
       item5 + kBlockQuestions[0],
       {kBlockQuestions[1], kBlockQuestions[1], kBlockQuestions[1], ""}},
      {"item 5 last row",
       "n\n5\n0\n",
       item5 + kBlockQuestions[0] + kBlockQuestions[1],
       {kBlockQuestions[2], kBlockQuestions[2], kBlockQuestions[2], ""}},
      {"item 5 first column",
       "n\n5\n0\n0\n",
       item5 + kBlockQuestions[0] + kBlockQuestions[1] + kBlockQuestions[2],
       {kBlockQuestions[3], kBlockQuestions[3], kBlockQuestions[3], ""}},
      {"item 5 last column",
       "n\n5\n0\n0\n0\n",
       item5 + kBlockQuestions[0] + kBlockQuestions[1] + kBlockQuestions[2] + kBlockQuestions[3],
       {refused, refused, refused, ""}},
      // Any line, an empty one included, goes on.
      {"item 5 pause",
       "n\n5\n0\n0\n0\n0\n",
       item5 + kBlockQuestions[0] + kBlockQuestions[1] + kBlockQuestions[2] + kBlockQuestions[3] +
           block_page_0000(),
       {kB, kB, kB, kB}},
      {"item 6 question", "n\n6\n", menu + kEntryQuestion, {refused, refused, refused, ""}},
      // A form above 2, or anything that is no number, is refused.
      {"item 7 TRUE list", "n\n7\n", item7, {refused, refused, refused, ""}},
      {"item 7 FALSE list", "n\n7\n-1\n", item7 + kFalseQuestion, {refused, refused, refused, ""}},
      // The empty rest of the terminator's line is passed over; any answer
      // but r or R returns to the menu, an empty line is read again.
      {"item 7 closing prompt", "n\n7\n-1\n-1\n", closing, {kMenuText, kMenuText, kMenuText, ""}},
  };
}

void expect_run(const Case& c) {
  SCOPED_TRACE(c.what);
  WatchedRun watched = run_watched(&run_kestan, c.input, c.fixtures);
  EXPECT_EQ(watched.run.screen, c.screen);
  EXPECT_EQ(watched.run.files, with(c.fixtures, c.written));
  EXPECT_EQ(watched.run.status, 1);
  EXPECT_LE(watched.reads_past_end, kMostReadsPastEnd);
}

TEST(KestanPromptTable, EveryAnswerAtEveryPromptAndPause) {
  for (const Prompt& prompt : prompts()) {
    for (const Case& c : cases_of(prompt)) expect_run(c);
  }
}

// A CR LF line end after an answer belongs to the line end wherever the
// line matters: names and y/n answers lose their CR, and the pause after an
// answer still waits for a line of its own.
TEST(KestanPromptTable, AnswersEndedByCrLf) {
  const std::string start = startup_screen(2);
  const std::string menu = start + kMenuText;
  const Files with_old = with(database(), {{"old.txt", "an earlier file\r\n"}});
  const Case cases[] = {
      {"copy question: y", "y\r\n", start + kCopyName, {}},
      {"copy file name", "y\r\nabc\r\n", start + kCopyName + kMenuText, file("abc", "")},
      {"overwrite question: n",
       "y\r\nold.txt\r\nn\r\n",
       start + kCopyName + "\n\nold.txt already exists.\n  Overwrite? (y/n)\n" +
           std::string(kCopyQuestion),
       {},
       with_old},
      {"main menu and prompt A", "n\r\n1\r\n", menu + kMeanings + kA, {}},
      {"item 2 and prompt B", "n\r\n2\r\n1,1\r\n", menu + kItem2Question + kStatus11 + kB, {}},
      {"item 3: the first pause waits",
       "n\r\n3\r\n2\r\n",
       menu + kFormQuestion + "\n\nThe following forms imply form 2 in ZF^0.\n   1,   2," + kMore,
       {}},
      {"item 5: the pause waits",
       "n\r\n5\r\n0\r\n0\r\n0\r\n0\r\n",
       menu + kBlockNotice + kBlockQuestions[0] + kBlockQuestions[1] + kBlockQuestions[2] +
           kBlockQuestions[3] + block_page_0000(),
       {}},
      {"item 7: the closing prompt waits",
       "n\r\n7\r\n-1\r\n-1\r\n",
       menu + kTrueQuestion + kFalseQuestion + kAllModels + kClosing,
       {}},
  };
  for (const Case& c : cases) expect_run(c);
}

// The end of the input inside an answer, one rule everywhere: a number
// read up to the end counts, and the end then ends the program at the next
// read; a word or a pair that the end cuts shows nothing for that answer.
TEST(KestanPromptTable, TheEndOfTheInputInsideAnAnswer) {
  const std::string menu = startup_screen(2) + kMenuText;
  const std::string item5 = menu + kBlockNotice + kBlockQuestions[0] + kBlockQuestions[1] +
                            kBlockQuestions[2] + kBlockQuestions[3];
  const std::string item7 = menu + kTrueQuestion;
  const Case cases[] = {
      {"menu: a number", "n\n1", menu + kMeanings + kA, {}},
      {"menu: a word", "n\nab", menu, {}},
      {"prompt A: a number", "n\n1\n1", menu + kMeanings + kA + kMenuText, {}},
      {"item 2: n alone", "n\n2\n1", menu + kItem2Question, {}},
      {"item 2: n and k", "n\n2\n1,1", menu + kItem2Question + kStatus11 + kB, {}},
      {"item 3: the form",
       "n\n3\n2",
       menu + kFormQuestion + "\n\nThe following forms imply form 2 in ZF^0.\n   1,   2," + kMore,
       {}},
      {"item 4: the count", "n\n4\n1", menu + kCountQuestion + kNumbersQuestion, {}},
      {"item 4: the last form",
       "n\n4\n1\n2",
       menu + kCountQuestion + kNumbersQuestion + kListPage2,
       {}},
      {"item 5: the last column", "n\n5\n0\n0\n0\n0", item5 + block_page_0000(), {}},
      {"item 5: a word for the last column", "n\n5\n0\n0\n0\nx", item5, {}},
      {"item 6: the row alone", "n\n6\n1", menu + kEntryQuestion, {}},
      {"item 6: a row out of range alone", "n\n6\n4", menu + kEntryQuestion, {}},
      {"item 6: the row and comma", "n\n6\n1,", menu + kEntryQuestion, {}},
      {"item 6: row and column",
       "n\n6\n1,1",
       menu + kEntryQuestion +
           "\nForm 1 implies form 1\nThere is a reference in RFB1.\n"
           "\nThe entry at position 1,1 is  1\n" +
           kA,
       {}},
      {"item 7: a lone sign in the TRUE list", "n\n7\n2 -", item7, {}},
      {"item 7: the FALSE list's end",
       "n\n7\n-1\n-1",
       item7 + kFalseQuestion + kAllModels + kClosing,
       {}},
  };
  for (const Case& c : cases) expect_run(c);
}

}  // namespace
