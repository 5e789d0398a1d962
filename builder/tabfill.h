#ifndef BUILDER_TABFILL_H_
#define BUILDER_TABFILL_H_

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

struct TabfillOptions {
  // The bytes that the tables of one attempt may take; without it only the
  // system limits them. Lets tests reach the out-of-memory messages.
  std::optional<size_t> memory_limit;
};

// One run of tabfill: reads answers from `in`, writes the screen to `screen`,
// works on the files of `folder`. Returns the exit status.
int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder);
int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder,
                const TabfillOptions& options);

#endif  // BUILDER_TABFILL_H_
