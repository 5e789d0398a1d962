#ifndef BUILDER_SWEEP_H_
#define BUILDER_SWEEP_H_

#include <optional>
#include <string>
#include <vector>

#include "common/tables.h"

// A contradiction met by the closure sweep: which of the eight checks met
// it, and the forms its report names, in the order the report names them
// (six forms, eight for variant 8).
struct Problem {
  int variant = 0;
  std::vector<int> forms;
};

// The report printed for a contradiction: "\nProblem:  ..." on two lines,
// the second not ended.
std::string problem_report(const Problem& problem);

// Derives in one sweep every implication and non-implication that follows
// from table 1 (referenced codes and fixed entries only), writing derived
// codes into `im` and their intermediate forms into `r1`. `im` is square
// with the fixed entries in, `r1` of the same size and all 0. Returns the
// first contradiction met in the order of the rules, in which case the
// tables hold part of the sweep's work and are not to be written.
std::optional<Problem> closure_sweep(CodeTable& im, NumberTable& r1);

#endif  // BUILDER_SWEEP_H_
