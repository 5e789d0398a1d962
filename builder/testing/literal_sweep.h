#ifndef BUILDER_TESTING_LITERAL_SWEEP_H_
#define BUILDER_TESTING_LITERAL_SWEEP_H_

#include <optional>

#include "builder/sweep.h"
#include "common/tables.h"

// The closure sweep exactly as the rules are stated: for every processed
// entry, every pair of list members, every third form, every test in turn.
// Slow on dense tables; the tests hold closure_sweep to its results.
std::optional<Problem> literal_sweep(CodeTable& im, NumberTable& r1);

#endif  // BUILDER_TESTING_LITERAL_SWEEP_H_
