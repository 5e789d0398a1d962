#ifndef CHECK_CHECK_H_
#define CHECK_CHECK_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_chains.h"
#include "check/check_diagnostics.h"
#include "check/check_reading.h"
#include "check/forms_check.h"
#include "closure/final_closure.h"
#include "common/regular_file.h"

// tabfill --check: what tabfill makes of a reference file, line by line,
// without building anything.

struct CheckOptions {
  std::optional<int> max_errors;  // stop after this many errors
  bool redundant = false;         // note the entries that follow from the others
  bool json = false;              // one JSON document instead of the lines
};

// The stored non-implication a, b as an error at its line, followed by the
// shortest chain from a to b that contradicts it, one note per step.
DiagnosticGroup contradiction(const ReadReference& read, ChainFinder& finder, int a, int b);

// The contradicted non-implications of the starting table, each an error at
// its line followed by its shortest chain, one note per step.
std::vector<DiagnosticGroup> contradictions(const ReadReference& read, const FinalClosure& closure,
                                            ChainFinder& finder);

// Every diagnostic of the file, unsorted; with `closure`, that of
// read.table1, already made.
std::vector<DiagnosticGroup> check_diagnostics(const ReadReference& read, bool redundant);
std::vector<DiagnosticGroup> check_diagnostics(const ReadReference& read,
                                               const FinalClosure& closure, bool redundant);

// A forms file (forms.tex) to check with the reference file: its name as
// printed and what reading it gave.
struct FormsToCheck {
  std::string file;
  FileText text;
};

// Prints the diagnostics of `text` as those of `file` (one error for a file
// that cannot be opened or is no regular file), then those of `forms` when
// given, then the summary line of both; or all of it as one JSON document.
// Returns 0 without errors, otherwise 1.
int run_check(std::string_view file, const FileText& text, const CheckOptions& options,
              std::ostream& out, const FormsToCheck* forms = nullptr);

// tabfill --check forms.tex: the forms file alone, compared with the forms
// of `reference` (the rfb1.tex beside it) when that could be read.
int run_forms_check(const FormsToCheck& forms, const FileText& reference,
                    const CheckOptions& options, std::ostream& out);

#endif  // CHECK_CHECK_H_
