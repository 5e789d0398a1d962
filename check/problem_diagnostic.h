#ifndef CHECK_PROBLEM_DIAGNOSTIC_H_
#define CHECK_PROBLEM_DIAGNOSTIC_H_

// The contradiction that the closure sweep stops at, told as --check tells a
// contradiction: the stored non-implication that the entries contradict, at
// its line, and the chain of implications that contradicts it, a line each.
// This is how tabfill --build reports the Problem that the dialogue prints.

#include "check/check_diagnostics.h"
#include "check/check_reading.h"
#include "closure/sweep.h"

// The stored non-implication nearest to the pair the Problem names (its
// first two forms), with its chain, then a note that states the Problem.
// `read` is the reading of the file the sweep started from.
DiagnosticGroup problem_diagnostic(const ReadReference& read, const Problem& problem);

// "2 does not imply 4 but 2 implies 3 and 3 implies 4": the Problem's forms
// in the words of its report, without the report's padding.
std::string problem_text(const Problem& problem);

#endif  // CHECK_PROBLEM_DIAGNOSTIC_H_
