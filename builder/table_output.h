#ifndef BUILDER_TABLE_OUTPUT_H_
#define BUILDER_TABLE_OUTPUT_H_

#include <filesystem>
#include <string>

#include "common/tables.h"

// What became of the pair book1 and book2.
struct PairOutcome {
  enum class Status {
    written,       // both files replaced
    not_written,   // `file`'s new text could not be written; nothing changed
    not_replaced,  // `file` could not be replaced; nothing changed
    torn,          // book2 could not be replaced, nor book1 put back
  };
  Status status = Status::written;
  std::string file;
  // When torn: where the earlier book1 was left, if there was one.
  std::filesystem::path kept;
};

// Writes table 1 to book1 and table 2 to book2 in `folder` so that the two
// always stay a matching pair: both texts go to temporary files first, every
// write and both closes checked, and only when both are complete are they
// renamed over book1, then book2. Should book2 then fail, book1 is put back
// as it was. On every failure the temporary files are removed.
PairOutcome write_table_pair(const std::filesystem::path& folder, const CodeTable& im,
                             const NumberTable& r1);

#endif  // BUILDER_TABLE_OUTPUT_H_
