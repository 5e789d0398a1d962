#ifndef TABFILL_TABFILL_H_
#define TABFILL_TABFILL_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "common/pair/pair_replacement.h"

struct TabfillOptions {
  // The bytes that the tables of one attempt may take; without it only the
  // system limits them. Lets tests reach the out-of-memory messages.
  std::optional<size_t> memory_limit;
  // Ends the replacement of book1 and book2 after a step, as a kill would,
  // when it gives true: lets tests see every state a crash can leave.
  std::function<bool(ReplacementStep)> stop_after;
};

// One run of tabfill: reads answers from `in`, writes the screen to `screen`,
// works on the files of `folder`. Returns the exit status.
int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder);
int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder,
                const TabfillOptions& options);

#endif  // TABFILL_TABFILL_H_
