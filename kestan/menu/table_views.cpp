#include "kestan/menu/table_views.h"

#include <algorithm>
#include <array>

#include "common/printf.h"
#include "kestan/menu/table_grid.h"

namespace {

// Counts are 16-bit in the tables' world; a longer list than this is a
// mistyped count, not a list anyone means to type.
constexpr long long kMaxFormsInList = 32767;

// The answer after the last column number ends its line. A CR there belongs
// to the line end, so that the first page's pause still waits for a line.
// The number counts when the input ends right after it: the first page is
// shown and its pause meets the end.
void read_line_end(Session& s) {
  if (s.answers.at_end()) return;
  if (read_char(s) == '\r') s.answers.take('\n');
}

void wait_for_line(Session& s) { read_line(s); }

void wait_for_word(Session& s) { read_word(s); }

// Item 5's block: first and last row and column, each from 0 to `last`;
// a last below its first is taken as typed.
struct Block {
  int first_row = 0;
  int last_row = 0;
  int first_col = 0;
  int last_col = 0;
};

std::string block_page(const Session& s, const Block& b, int page_row, int page_col, int page) {
  int top_row = (page_row - 1) * kBlock + b.first_row;
  int bottom_row = page_row * kBlock + b.first_row - 1;
  int left_col = (page_col - 1) * kBlock + b.first_col;
  int right_col = page_col * kBlock + b.first_col - 1;
  std::string text = strprintf("\n\n%s%3d%s%3d%s%3d%s%3d\n", "rows ", top_row, " to ", bottom_row,
                               "   columns ", left_col, " to ", right_col);
  std::vector<int> columns;
  for (int col = left_col; col <= right_col; ++col) columns.push_back(col);
  // Every page spans a full block both ways; rows and columns past the
  // chosen ones, past `last` too, are labelled and left blank.
  std::vector<GridRow> rows;
  for (int row = top_row; row <= bottom_row; ++row) {
    GridRow line{row, {}};
    for (int col : columns) {
      bool chosen = row <= b.last_row && col <= b.last_col;
      line.cells.push_back(chosen ? std::optional<char>(s.tables.table1[row][col]) : std::nullopt);
    }
    rows.push_back(std::move(line));
  }
  return text + grid_lines(columns, rows) +
         page_footer(page, "        press <enter> for next page");
}

// `forms` holds the list as typed; the page's blocks are runs of positions
// in it, and positions past its end are left out or blank.
std::string list_page(const Session& s, const std::vector<int>& forms, int page_row, int page_col,
                      int page) {
  int nforms = static_cast<int>(forms.size());
  int top_row = (page_row - 1) * kBlock;
  int left_col = (page_col - 1) * kBlock;
  int end_col = std::min(left_col + kBlock, nforms);
  std::vector<int> columns(forms.begin() + std::min(left_col, nforms), forms.begin() + end_col);
  std::vector<GridRow> rows;
  for (int pos = top_row; pos < std::min(top_row + kBlock, nforms); ++pos) {
    GridRow line{forms[pos], {}};
    for (int col = left_col; col < left_col + kBlock; ++col) {
      line.cells.push_back(col < nforms
                               ? std::optional<char>(s.tables.table1[forms[pos]][forms[col]])
                               : std::nullopt);
    }
    rows.push_back(std::move(line));
  }
  return "\n" + grid_lines(columns, rows) +
         page_footer(page, "        type n <enter> for next page");
}

}  // namespace

// Item 5. The four numbers are tested only after all four are read; an
// answer that is not a number fails the test like a number out of range.
Ending show_table_block(Session& s) {
  show(s, strprintf("\nrow and column numbers must be between 0 and %d", s.last));
  std::array<NumberAnswer, 4> answers;
  const char* questions[] = {"\n\n first row to be printed\n", "\n\n last row to be printed\n",
                             "\n\n first column to be printed \n",
                             "\n\n last column to be printed\n"};
  for (size_t i = 0; i < answers.size(); ++i) {
    show(s, questions[i]);
    answers[i] = read_number(s);
  }
  // A word in place of the last number took the rest of its line with it.
  if (answers[3].is_number()) read_line_end(s);
  if (!std::all_of(answers.begin(), answers.end(),
                   [&](const NumberAnswer& a) { return is_form(s, a); })) {
    refuse_form_number(s);
    return Ending::menu;
  }
  Block b{static_cast<int>(answers[0].value), static_cast<int>(answers[1].value),
          static_cast<int>(answers[2].value), static_cast<int>(answers[3].value)};
  write_pages(
      s, block_count(b.last_row - b.first_row), block_count(b.last_col - b.first_col),
      [&](int page_row, int page_col, int page) {
        return block_page(s, b, page_row, page_col, page);
      },
      wait_for_line);
  return Ending::prompt;
}

// Item 4. Each form number is tested as soon as it is read; the first that
// fails ends the item. A count of 0 down to -16 still gives one empty page.
Ending show_form_subset(Session& s) {
  show(s, "\n\n How many forms\n");
  NumberAnswer count = read_number(s);
  if (!count.is_number()) {
    refuse_form_number(s);
    return Ending::menu;
  }
  if (count.value > kMaxFormsInList) {
    show(s, strprintf("\n%s%lld%s", "A list can hold at most ", kMaxFormsInList, " forms"));
    return Ending::menu;
  }
  // Every count below -17 gives no page, as -19 does.
  int nforms = static_cast<int>(std::max(count.value, -1LL - kBlock));
  show(s, strprintf("\n\n%s\n", " Enter the form numbers separated by <enter>"));
  std::vector<int> forms;
  for (int i = 1; i <= nforms; ++i) {
    NumberAnswer form = read_number(s);
    if (!is_form(s, form)) {
      refuse_form_number(s);
      return Ending::menu;
    }
    forms.push_back(static_cast<int>(form.value));
  }
  int blocks = block_count(nforms - 1);
  write_pages(
      s, blocks, blocks,
      [&](int page_row, int page_col, int page) {
        return list_page(s, forms, page_row, page_col, page);
      },
      wait_for_word);
  return Ending::prompt;
}
