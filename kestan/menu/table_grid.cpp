/*
 * Lays out table pages as text and walks them in order: write_pages asks its callback for a page,
 * reports it and pauses before building the next.
 */
#include "kestan/menu/table_grid.h"

#include "common/printf.h"

namespace {

// A blank line follows every so many row lines of a page.
constexpr int kRowsBetweenGaps = 6;

}  // namespace

int block_count(int span) { return span / kBlock + 1; }

std::string grid_lines(const std::vector<int>& column_labels, const std::vector<GridRow>& rows) {
  std::string text = "      ";
  for (int label : column_labels) text += strprintf("%4d", label);
  text += "\n\n";
  int count = 0;
  for (const GridRow& row : rows) {
    text += strprintf("%3d   ", row.label);
    for (const std::optional<char>& cell : row.cells) {
      // A blank cell is as wide as a printed one, so later codes stay under their labels.
      text += cell ? strprintf("%4c", *cell) : std::string("    ");
    }
    if (++count == kRowsBetweenGaps) {
      text += "\n";
      count = 0;
    }
    text += "\n";
  }
  return text;
}

std::string page_footer(int page, const char* hint) {
  return strprintf("%s%8d%s", "page", page, hint);
}

void write_pages(Session& s, int row_blocks, int column_blocks, const PageText& page_text,
                 void (*pause)(Session&)) {
  for (int prow = 1; prow <= row_blocks; ++prow) {
    for (int pcol = 1; pcol <= column_blocks; ++pcol) {
      // Numbers run across the column blocks first: with three of them, row block 2 opens at page
      // (2 - 1) * 3 + 1 = 4.
      report(s, page_text(prow, pcol, (prow - 1) * column_blocks + pcol));
      pause(s);
    }
  }
}
