#ifndef CLOSURE_TESTING_LITERAL_SWEEP_H_
#define CLOSURE_TESTING_LITERAL_SWEEP_H_

#include <optional>

#include "closure/sweep.h"
#include "common/tables.h"

// The closure sweep in its plainest form, every rule a loop of its own, for
// the tests and the fuzzers to hold closure_sweep to. Slow on dense tables.
//
// It takes the entries of table 1 row by row, each row from column 0, and
// for each runs the rules of its kind (the Rule of builder/sweep.h), as
// these tables of forms, each in increasing order, make them:
//   an implication "n implies k" (a "1"): the forms m that imply n and the
//     forms m' that k implies;
//     - implication through the first form: each m implies k;
//     - implication through both forms: for each pair (m, m'), m implies
//       m', and then, for each third form e, the four passes below;
//     - a ZF (then ZF^0) non-implication of m passes on to the implied form:
//       m does not imply e, so m' does not imply e;
//     - a ZF (then ZF^0) non-implication towards m' passes back to the
//       implying form: e does not imply m', so e does not imply m;
//   a non-implication "n does not imply k" (a "3" or a "5"): the forms m that
//     n implies and the forms m' that imply k;
//     - non-implication from the implied form: each m does not imply k;
//     - non-implication between implied and implying forms: for each pair
//       (m, m') with m' not k, m does not imply m'.
// The first rule to meet a contradiction ends the sweep with its Problem.
std::optional<Problem> literal_sweep(CodeTable& table1, NumberTable& table2);

#endif  // CLOSURE_TESTING_LITERAL_SWEEP_H_
