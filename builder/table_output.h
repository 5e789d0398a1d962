#ifndef BUILDER_TABLE_OUTPUT_H_
#define BUILDER_TABLE_OUTPUT_H_

#include <filesystem>

#include "common/pair_replacement.h"
#include "common/tables.h"

// Writes table 1 to book1 and table 2 to book2 in `folder` as one
// replacement of the pair: every program of the toolkit sees either the
// earlier pair or the new one.
ReplacementOutcome write_table_pair(const std::filesystem::path& folder, const CodeTable& im,
                                    const NumberTable& r1, const ReplacementOptions& options);

#endif  // BUILDER_TABLE_OUTPUT_H_
