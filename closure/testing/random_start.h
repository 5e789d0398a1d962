#ifndef CLOSURE_TESTING_RANDOM_START_H_
#define CLOSURE_TESTING_RANDOM_START_H_

// Starting tables of random codes, for the tests that hold the fast closure
// paths against the literal sweep on tables that contradict themselves in
// every way.

#include <cstddef>
#include <random>

#include "common/tables.h"

// An n-by-n table whose entries are drawn from `random`: of each hundred,
// below `implies` a "1", then below `not_zf` a "3", below `not_zf0` a "5",
// below `open` a "7", and nothing known above. The fixed entries are not in.
CodeTable random_start(std::mt19937& random, size_t n, unsigned implies, unsigned not_zf,
                       unsigned not_zf0, unsigned open);

#endif  // CLOSURE_TESTING_RANDOM_START_H_
