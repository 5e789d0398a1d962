#include <gtest/gtest.h>

#include <numeric>

#include "common/table_file.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

// Forms 0 to 40; the code at (row, col) is the digit (row + 2 col) mod 8,
// so that neighbours differ and (row, col) differs from (col, row).
constexpr int kLast = 40;

char code(int row, int col) { return static_cast<char>('0' + (row + 2 * col) % 8); }

Files views_tables() {
  CodeTable table1(kLast + 1, std::vector<char>(kLast + 1));
  for (int row = 0; row <= kLast; ++row) {
    for (int col = 0; col <= kLast; ++col) table1[row][col] = code(row, col);
  }
  return {{"book1", format_code_table(table1)},
          {"book2", format_number_table(NumberTable(kLast + 1, std::vector<int16_t>(kLast + 1)))}};
}

std::string pad(int number, size_t width) {
  std::string text = std::to_string(number);
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

// The codes of `row` at `columns`.
std::string codes(int row, const std::vector<int>& columns) {
  std::string text;
  for (int col : columns) text += code(row, col);
  return text;
}

std::vector<int> range(int first, int last) {
  std::vector<int> numbers(static_cast<size_t>(std::max(0, last - first + 1)));
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

// A row line: the label, then `cells` one to a cell, the rest of the 18
// cells blank.
std::string row_line(int label, const std::string& cells) {
  std::string text = pad(label, 3) + "   ";
  for (char c : cells) text += std::string("   ") + c;
  return text + std::string(4 * (18 - cells.size()), ' ') + "\n";
}

// Row lines with the empty line after every sixth.
std::string with_gaps(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i % 6 == 5 ? "\n" : "");
  return text;
}

std::string column_line(const std::vector<int>& labels) {
  std::string text = "      ";
  for (int label : labels) text += pad(label, 4);
  return text + "\n\n";
}

const std::string kBlockQuestions =
    "\nrow and column numbers must be between 0 and 40"
    "\n\n first row to be printed\n"
    "\n\n last row to be printed\n"
    "\n\n first column to be printed \n"
    "\n\n last column to be printed\n";

const std::string kListQuestions =
    "\n\n How many forms\n"
    "\n\n Enter the form numbers separated by <enter>\n";

std::string block_footer(int page) {
  return "page" + pad(page, 8) + "        press <enter> for next page";
}

std::string list_footer(int page) {
  return "page" + pad(page, 8) + "        type n <enter> for next page";
}

// One run answering `input` after "n" to the copy question: the screen
// after the first main menu; the files are left as they were.
std::string item_screen(const std::string& input) {
  RunResult run = run_kestan_on(views_tables(), "n\n" + input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.files, views_tables());
  std::string start = startup_screen(kLast) + std::string(kMenu);
  EXPECT_TRUE(run.screen.starts_with(start));
  return run.screen.substr(std::min(start.size(), run.screen.size()));
}

// The pages of an item's screen, each up to and including its footer
// `hint`; what follows the last footer is left out.
std::vector<std::string> pages(const std::string& screen, const std::string& hint) {
  std::vector<std::string> found;
  size_t start = 0;
  for (size_t end = screen.find(hint); end != std::string::npos; end = screen.find(hint, start)) {
    found.push_back(screen.substr(start, end + hint.size() - start));
    start = end + hint.size();
  }
  return found;
}

TEST(TableBlock, SingleCellFillsAWholePage) {
  auto blank = [](int label) { return pad(label, 3) + "   " + std::string(72, ' ') + "\n"; };
  const std::string page =
      "\n\nrows   5 to  22   columns   7 to  24\n"
      "         7   8   9  10  11  12  13  14  15  16  17  18  19  20  21  22  23  24\n"
      "\n"
      "  5      3" +
      std::string(68, ' ') + "\n" + blank(6) + blank(7) + blank(8) + blank(9) + blank(10) + "\n" +
      blank(11) + blank(12) + blank(13) + blank(14) + blank(15) + blank(16) + "\n" + blank(17) +
      blank(18) + blank(19) + blank(20) + blank(21) + blank(22) + "\n" +
      "page       1        press <enter> for next page";
  // Typed one to a line, or ahead on one line with CR LF line ends: the
  // questions are all written and the pause waits for a line of its own.
  for (const char* input : {"5\n5\n5\n7\n7\ngo on\n2\n", "5\r\n5 5 7 7\r\ngo on\r\n2\r\n"}) {
    EXPECT_EQ(item_screen(input), kBlockQuestions + page + std::string(kPromptB)) << input;
  }
}

TEST(TableBlock, NineteenRowsTakeTwoRowBlocks) {
  const std::string first_rows = [] {
    std::vector<std::string> lines;
    for (int row = 0; row <= 17; ++row) lines.push_back(row_line(row, codes(row, {0, 1})));
    return with_gaps(lines);
  }();
  const std::string first = "\n\nrows   0 to  17   columns   0 to  17\n" +
                            column_line(range(0, 17)) + first_rows + block_footer(1);
  EXPECT_EQ(item_screen("5\n0\n17\n0\n1\n\n2\n"), kBlockQuestions + first + std::string(kPromptB));

  std::vector<std::string> lines = {row_line(18, codes(18, {0, 1}))};
  for (int row = 19; row <= 35; ++row) lines.push_back(row_line(row, ""));
  const std::string second = "\n\nrows  18 to  35   columns   0 to  17\n" +
                             column_line(range(0, 17)) + with_gaps(lines) + block_footer(2);
  EXPECT_EQ(item_screen("5\n0\n18\n0\n1\n\nnext\n2\n"),
            kBlockQuestions + first + second + std::string(kPromptB));
}

TEST(TableBlock, WholeTableTakesNinePagesInRowBlockOrder) {
  std::string screen = item_screen("5\n0 40 0 40\n\n\n\n\n\n\n\n\n\n2\n");
  ASSERT_TRUE(screen.starts_with(kBlockQuestions));
  std::vector<std::string> found =
      pages(screen.substr(kBlockQuestions.size()), "        press <enter> for next page");
  ASSERT_EQ(found.size(), 9u);
  const int firsts[] = {0, 18, 36};
  for (int page = 0; page < 9; ++page) {
    int row = firsts[page / 3];
    int col = firsts[page % 3];
    std::string range_line = "\n\nrows " + pad(row, 3) + " to " + pad(row + 17, 3) + "   columns " +
                             pad(col, 3) + " to " + pad(col + 17, 3) + "\n";
    EXPECT_TRUE(found[page].starts_with(range_line + column_line(range(col, col + 17))))
        << page + 1;
    EXPECT_TRUE(found[page].ends_with(block_footer(page + 1))) << page + 1;
  }
  // Columns 41 to 53 and rows 41 to 53 are labelled and blank.
  EXPECT_NE(found[2].find(row_line(17, codes(17, range(36, 40)))), std::string::npos);
  EXPECT_NE(found[8].find(row_line(40, codes(40, range(36, 40))) + row_line(41, "")),
            std::string::npos);
  EXPECT_NE(found[6].find(row_line(53, "") + "\n" + block_footer(7)), std::string::npos);
  EXPECT_EQ(screen.substr(screen.size() - kPromptB.size()), kPromptB);
}

TEST(TableBlock, RowsPastTheLastFormAreLabelledAndBlank) {
  std::vector<std::string> lines;
  for (int row = 36; row <= 40; ++row) lines.push_back(row_line(row, codes(row, {3})));
  for (int row = 41; row <= 53; ++row) lines.push_back(row_line(row, ""));
  EXPECT_EQ(item_screen("5\n36 40 3 3\n\n2\n"), kBlockQuestions +
                                                    "\n\nrows  36 to  53   columns   3 to  20\n" +
                                                    column_line(range(3, 20)) + with_gaps(lines) +
                                                    block_footer(1) + std::string(kPromptB));
}

// A last row below the first is taken as typed: 1 to 17 below gives one
// row block of blank rows, 18 or more none at all; the same for columns.
TEST(TableBlock, ReversedBoundsAreNotRefused) {
  std::vector<std::string> lines;
  for (int row = 10; row <= 27; ++row) lines.push_back(row_line(row, ""));
  EXPECT_EQ(item_screen("5\n10 5 0 3\n\n2\n"), kBlockQuestions +
                                                   "\n\nrows  10 to  27   columns   0 to  17\n" +
                                                   column_line(range(0, 17)) + with_gaps(lines) +
                                                   block_footer(1) + std::string(kPromptB));
  EXPECT_EQ(item_screen("5\n30 12 0 3\n2\n"), kBlockQuestions + std::string(kPromptB));
  EXPECT_EQ(item_screen("5\n0 3 40 22\n2\n"), kBlockQuestions + std::string(kPromptB));
}

// All four questions are asked before the numbers are tested; a word in
// place of a number fails like a number out of range and takes the rest of
// its line, so the 9 after it reaches the main menu.
TEST(TableBlock, NumbersOutsideTheTableShowTheMenuAgain) {
  for (const char* answers :
       {"0 41 0 0\n", "-1 0 0 0\n", "0 0 0 41\n", "0\nx y\n0 0\n", "0 0 0 x 5\n"}) {
    EXPECT_EQ(item_screen(std::string("5\n") + answers + "9\n"),
              kBlockQuestions + form_number_refusal(kLast) + std::string(kMenu) +
                  menu_refusal("9") + std::string(kMenu))
        << answers;
  }
}

TEST(FormList, NineteenFormsTakeFourPages) {
  // The forms 40 down to 22, in the order typed.
  std::vector<int> forms;
  for (int form = 40; form >= 22; --form) forms.push_back(form);
  std::vector<int> first18(forms.begin(), forms.begin() + 18);
  auto block = [&](const std::vector<int>& rows, const std::vector<int>& columns) {
    std::vector<std::string> lines;
    for (int row : rows) lines.push_back(row_line(row, codes(row, columns)));
    return with_gaps(lines);
  };
  const std::string expected = kListQuestions + "\n" + column_line(first18) +
                               block(first18, first18) + list_footer(1) + "\n" + column_line({22}) +
                               block(first18, {22}) + list_footer(2) + "\n" + column_line(first18) +
                               block({22}, first18) + list_footer(3) + "\n" + column_line({22}) +
                               block({22}, {22}) + list_footer(4) + std::string(kPromptB);
  std::string input = "4\n19\n";
  for (int form : forms) input += std::to_string(form) + "\n";
  EXPECT_EQ(item_screen(input + "n\nn\nn\nn\n2\n"), expected);
}

TEST(FormList, RepeatedFormsKeepTheOrderTyped) {
  const std::string rows = row_line(5, codes(5, {5, 3, 5})) + row_line(3, codes(3, {5, 3, 5})) +
                           row_line(5, codes(5, {5, 3, 5}));
  EXPECT_EQ(item_screen("4\n3\n5 3 5\nn\n2\n"), kListQuestions + "\n" + column_line({5, 3, 5}) +
                                                    rows + list_footer(1) + std::string(kPromptB));
}

// Counts of 0 down to -16 give one empty page, -17 and below none.
TEST(FormList, CountsOfZeroAndBelow) {
  const std::string empty_page = "\n      \n\n" + list_footer(1);
  for (const char* count : {"0", "-1", "-16"}) {
    EXPECT_EQ(item_screen(std::string("4\n") + count + "\nn\n2\n"),
              kListQuestions + empty_page + std::string(kPromptB))
        << count;
  }
  for (const char* count : {"-17", "-99999999999999999999"}) {
    EXPECT_EQ(item_screen(std::string("4\n") + count + "\n2\n"),
              kListQuestions + std::string(kPromptB))
        << count;
  }
}

// The pause waits for a word: empty lines and blanks do not go on, and the
// word need not be n.
TEST(FormList, PauseWaitsForAWord) {
  EXPECT_EQ(item_screen("4\n0\n\n   \n\r\nnext page\n2\n"),
            kListQuestions + "\n      \n\n" + list_footer(1) + std::string(kPromptB) +
                prompt_refusal("page") + std::string(kPromptB));
}

TEST(FormList, RefusedAnswersShowTheMenuAgain) {
  const std::string menu_again = std::string(kMenu) + menu_refusal("9") + std::string(kMenu);
  // The first form that fails ends the list; the 9 after it reaches the menu.
  EXPECT_EQ(item_screen("4\n3\n5\n41\n9\n"),
            kListQuestions + form_number_refusal(kLast) + menu_again);
  EXPECT_EQ(item_screen("4\n2\n5 x 7\n9\n"),
            kListQuestions + form_number_refusal(kLast) + menu_again);
  EXPECT_EQ(item_screen("4\nmany forms\n9\n"),
            "\n\n How many forms\n" + form_number_refusal(kLast) + menu_again);
  for (const char* count : {"32768", "99999999999999999999"}) {
    EXPECT_EQ(item_screen(std::string("4\n") + count + "\n9\n"),
              "\n\n How many forms\n\nA list can hold at most 32767 forms" + menu_again)
        << count;
  }
}

TEST(TableViews, CopyFileHoldsEveryPageWithItsFooter) {
  RunResult run = run_kestan_on(views_tables(), "y\nout\n5\n5 5 7 7\n\n1\n4\n2\n3 40\nn\n2\n");
  std::vector<std::string> lines = {row_line(5, codes(5, {7}))};
  for (int row = 6; row <= 22; ++row) lines.push_back(row_line(row, ""));
  const std::string block = "\n\nrows   5 to  22   columns   7 to  24\n" +
                            column_line(range(7, 24)) + with_gaps(lines) + block_footer(1);
  const std::string list = "\n" + column_line({3, 40}) + row_line(3, codes(3, {3, 40})) +
                           row_line(40, codes(40, {3, 40})) + list_footer(1);
  EXPECT_EQ(run.files, with(views_tables(), {{"out", crlf(block + list)}}));
  EXPECT_TRUE(run.screen.ends_with(kListQuestions + list + std::string(kPromptB)));
}

}  // namespace
