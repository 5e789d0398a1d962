#ifndef TABFILL_TESTING_TABFILL_RUN_H_
#define TABFILL_TESTING_TABFILL_RUN_H_

#include <string>
#include <vector>

#include "common/testing/transcript.h"

// What one command-line run of tabfill did.
struct TabfillOutcome {
  int status;
  std::string out, err;
};

// Runs tabfill with `args` in a fresh folder holding `fixtures`, with no
// typed input.
TabfillOutcome tabfill_with(const std::vector<std::string>& args, const Files& fixtures);

#endif  // TABFILL_TESTING_TABFILL_RUN_H_
