#ifndef COMMON_TESTING_RANDOM_TABLES_H_
#define COMMON_TESTING_RANDOM_TABLES_H_

#include <cstdint>

#include "common/testing/transcript.h"

// book1 and book2 of `forms` forms, every code and every table 2 entry drawn
// at random from `seed`: the bulk of a large database, for the benchmarks.
Files random_table_files(int forms, uint32_t seed);

#endif  // COMMON_TESTING_RANDOM_TABLES_H_
