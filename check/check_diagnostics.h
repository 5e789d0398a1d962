#ifndef CHECK_CHECK_DIAGNOSTICS_H_
#define CHECK_CHECK_DIAGNOSTICS_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Diagnostics about a reference file in the form compilers print them, so
// that editors and CI jobs can take the reader to the place:
// "FILE:LINE:COLUMN: error: ..." followed by the line as tabfill read it and
// a caret line under the columns it is about; "FILE:LINE: note: ..." for
// the notes that explain it, "FILE: note: ..." for the file as a whole or
// a fixed entry. Or all of them as one JSON document.

enum class Severity { error, warning, note };

// Columns of an editor line, from 1, both ends included; 0 for none.
struct Span {
  int column = 0;
  int end_column = 0;
};

struct Diagnostic {
  int line = 0;  // editor line, from 1; 0 for the file as a whole
  Severity severity = Severity::note;
  std::string text;
  Span span;  // what in the line it is about; none for a note of a group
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
DiagnosticGroup single(int line, Span span, Severity severity, std::string text);

const char* severity_word(Severity severity);

struct Counts {
  int errors = 0, warnings = 0, notes = 0;
  Counts& operator+=(const Counts& more) {
    errors += more.errors;
    warnings += more.warnings;
    notes += more.notes;
    return *this;
  }
};

// The groups as they are shown: in the order of their first line (the file
// as a whole first), stopping after `max_errors` errors when given, with a
// note that says so last.
std::vector<DiagnosticGroup> shown_groups(std::vector<DiagnosticGroup> groups,
                                          std::optional<int> max_errors);

// What the groups count, notes included.
Counts count_diagnostics(const std::vector<DiagnosticGroup>& shown);

// Prints the shown groups of the file `file` whose text is `text`, then the
// ranking of the lines in the contradictions' chains when there are
// several. Returns what it printed, for the summary.
Counts print_diagnostics(std::string_view file, std::string_view text,
                         const std::vector<DiagnosticGroup>& shown, std::ostream& out);

// The shown groups of one file of several checked together.
struct FileDiagnostics {
  std::string_view file;
  std::string_view text;
  std::vector<DiagnosticGroup> shown;
};

// The shown groups of every file as one JSON document, with the counts of
// them all.
Counts print_diagnostics_json(const std::vector<FileDiagnostics>& files, std::ostream& out);

// "N errors, N warnings, N notes", one for 1.
std::string summary_line(const Counts& counts);

// The piece of the line `line` that tabfill reads and that holds the
// span's column, without its line end, tabs as blanks to the next of every
// eight columns and control characters as '?'; and the caret line under the
// span within it: blanks, '^' under the column, '~' under the rest.
struct Echo {
  std::string line, carets;
};
Echo echo(std::string_view line, Span span);

#endif  // CHECK_CHECK_DIAGNOSTICS_H_
