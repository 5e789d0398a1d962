#ifndef BUILDER_CHECK_READING_H_
#define BUILDER_CHECK_READING_H_

#include <string_view>
#include <vector>

#include "builder/check_diagnostics.h"
#include "common/tables.h"

// The reference file read as tabfill reads it, keeping what tabfill does not:
// the editor line of every code it stores, and what it does with each line
// that is not what the line says.

// The largest form number that book2 can carry.
constexpr int kLargestTableForm = kMaxForms - 1;

struct ReadReference {
  std::vector<std::string_view> lines;  // the editor lines, line 1 first, without line ends
  // The table the closure sweep starts from: for each pair the code of the
  // last line that gives it a referenced code, then the fixed entries. Forms
  // 0 to the largest form number that can be read (at least 1).
  CodeTable im;
  // The line whose code `im` holds; 0 for "0" and for the fixed entries.
  std::vector<std::vector<int>> line_of;
  // False when tabfill refuses to build tables from the file.
  bool builds = true;
  // What the reading itself finds, in file order.
  std::vector<DiagnosticGroup> diagnostics;
};

ReadReference read_reference(std::string_view text);

// The editor text of a line (1 to lines.size()).
std::string_view line_text(const ReadReference& read, int line);

#endif  // BUILDER_CHECK_READING_H_
