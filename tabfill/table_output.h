#ifndef TABFILL_TABLE_OUTPUT_H_
#define TABFILL_TABLE_OUTPUT_H_

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "common/pair/pair_replacement.h"
#include "common/tables.h"

// The text of a table file in one buffer, left uninitialised until its
// fields are put in: a table of a thousand forms is four megabytes.
struct TableText {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  std::string_view view() const { return {bytes.get(), size}; }
};

// The texts of book1 and book2, byte for byte what format_code_table and
// format_number_table give, a four-byte field at a time.
TableText book1_text(const CodeTable& table1);
TableText book2_text(const NumberTable& table2);

// Writes table 1 to book1 and table 2 to book2 in `folder` as one
// replacement of the pair: every program of the toolkit sees either the
// earlier pair or the new one.
ReplacementOutcome write_table_pair(const std::filesystem::path& folder, const CodeTable& table1,
                                    const NumberTable& table2, const ReplacementOptions& options);

#endif  // TABFILL_TABLE_OUTPUT_H_
