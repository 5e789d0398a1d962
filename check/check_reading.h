#ifndef CHECK_CHECK_READING_H_
#define CHECK_CHECK_READING_H_

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check_diagnostics.h"
#include "common/tables.h"

// The reference file read as tabfill reads it, keeping what tabfill does not:
// the editor line of every code it stores, and what it does with each line
// that is not what the line says.

// The largest form number that book2 can carry.
constexpr int kLargestTableForm = kMaxForms - 1;

// An entry piece as read: its line, what each digit run gives and where it
// stands in the line.
struct PlacedEntry {
  int line = 0;
  int row = -1, col = -1;  // -1 for a missing run or one above 999
  char code = '\0';        // '\0' when there is no code digit
  Span row_span, col_span, code_span;
  Span whole;  // from the first form number to the code digit
};

struct ReadReference {
  // The table the closure sweep starts from: for each pair the code of the
  // last line that gives it a referenced code, then the fixed entries. Forms
  // 0 to the largest form number that can be read (at least 1).
  CodeTable table1;
  // The line whose code `table1` holds; 0 for "0" and for the fixed entries.
  std::vector<std::vector<int>> line_of;
  // Where the line whose code `table1` holds gives it, for the stored pairs.
  std::map<std::pair<int, int>, Span> span_of;
  // Every entry piece with two form numbers, in file order.
  std::vector<PlacedEntry> entries;
  // False when tabfill refuses to build tables from the file.
  bool builds = true;
  // What the reading itself finds, in file order.
  std::vector<DiagnosticGroup> diagnostics;
};

ReadReference read_reference(std::string_view text);

// Where the stored code of (n, k) is given; no span for a fixed entry.
Span stored_span(const ReadReference& read, int n, int k);

// The stored entries (not the fixed ones) with the code, row by row.
std::vector<std::pair<int, int>> stored_with(const ReadReference& read, char code);

// Which fixed entry (n, k) is: "every form implies form 0" and so on.
const char* fixed_entry_rule(int n, int k);

#endif  // CHECK_CHECK_READING_H_
