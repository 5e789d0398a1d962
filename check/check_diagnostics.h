#ifndef CHECK_CHECK_DIAGNOSTICS_H_
#define CHECK_CHECK_DIAGNOSTICS_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Diagnostics about a reference file in the form compilers print them, so
// that editors and CI jobs can take the reader to the line:
// "FILE:LINE: error: ...", "FILE: note: ..." for the file as a whole or a
// fixed entry.

enum class Severity { error, warning, note };

struct Diagnostic {
  int line = 0;  // editor line, from 1; 0 for the file as a whole
  Severity severity = Severity::note;
  std::string text;
};

// One diagnostic with the notes that explain it, printed together.
struct DiagnosticGroup {
  Diagnostic head;
  std::vector<Diagnostic> notes;
  // For a contradiction: the entry lines of its chain, fixed entries left
  // out, which the ranking counts.
  bool contradiction = false;
  std::vector<int> chain_lines;
};

DiagnosticGroup single(int line, Severity severity, std::string text);

struct Counts {
  int errors = 0, warnings = 0, notes = 0;
};

// Prints the groups in the order of their first line (the file as a whole
// first), stopping after `max_errors` errors when given, then the ranking of
// the lines in the printed contradictions' chains when there are several.
// Returns what it printed, for the summary.
Counts print_diagnostics(std::string_view file, std::vector<DiagnosticGroup> groups,
                         std::optional<int> max_errors, std::ostream& out);

// "N errors, N warnings, N notes", one for 1.
std::string summary_line(const Counts& counts);

#endif  // CHECK_CHECK_DIAGNOSTICS_H_
