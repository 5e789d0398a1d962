#ifndef KESTAN_MENU_TABLE_GRID_H_
#define KESTAN_MENU_TABLE_GRID_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kestan/session.h"

// The table views print table 1 in pages of at most this many rows by this
// many columns: a row block crossed with a column block.
constexpr int kBlock = 18;

// The number of blocks that cover `span` + 1 consecutive rows or columns,
// with the division truncating toward zero as the views have always done:
// a span from -17 to -1 still gives one block, a span below that none.
int block_count(int span);

// One row line of a page: the form that labels it and one cell per column
// of the page; a cell without a code is written blank.
struct GridRow {
  int label = 0;
  std::vector<std::optional<char>> cells;
};

// The column line (six blanks, then the labels), an empty line, and the row
// lines, with an empty line after every sixth row.
std::string grid_lines(const std::vector<int>& column_labels, const std::vector<GridRow>& rows);

// "page", the page number and `hint`; it ends no line, so the next page's
// opening line ends start from there.
std::string page_footer(int page, const char* hint);

// The text of the page at row block `prow` and column block `pcol`, counted
// from 1, with its number `page`.
using PageText = std::function<std::string(int prow, int pcol, int page)>;

// Writes `row_blocks` by `column_blocks` pages in row-block order: each whole
// page to every sink, then `pause` on the screen, after the last page too.
void write_pages(Session& s, int row_blocks, int column_blocks, const PageText& page_text,
                 void (*pause)(Session&));

#endif  // KESTAN_MENU_TABLE_GRID_H_
