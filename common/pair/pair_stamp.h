#ifndef COMMON_PAIR_PAIR_STAMP_H_
#define COMMON_PAIR_PAIR_STAMP_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/pair/checksum.h"

// The stamp of book1 and book2: a small file beside them with both files'
// sizes and checksums, which tabfill replaces in the same step as the pair.
// A pair mixed from two runs (by hand, by a copy tool) or a file cut short
// then no longer matches it. A pair without a stamp (older, or made by
// hand) is read as it is.
extern const char* const kPairStamp;

// Two lines, "book1 SIZE HASH" and "book2 SIZE HASH", each ended by a line
// feed.
std::string stamp_text(std::string_view book1, std::string_view book2);

// Which file of the pair in `folder` its stamp does not confirm ("book1"
// or "book2"); nothing when it confirms both or there is no stamp. A file
// that cannot be read as a regular file is left to the reader, which says
// so; a stamp that cannot be read or makes no sense confirms neither.
std::optional<std::string> pair_difference(const std::filesystem::path& folder);

// Whether `file` is book1 or book2 of the folder that holds it, which its
// stamp speaks of.
bool is_pair_file(const std::filesystem::path& file);

// The one line that says so.
std::string pair_mismatch(std::string_view file);

#endif  // COMMON_PAIR_PAIR_STAMP_H_
