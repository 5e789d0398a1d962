#ifndef COMMON_PAIR_STAMP_H_
#define COMMON_PAIR_STAMP_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/checksum.h"

// The stamp of book1 and book2: a small file beside them with both files'
// sizes and checksums, which tabfill replaces in the same step as the pair.
// A pair mixed from two runs (by hand, by a copy tool) or a file cut short
// then no longer matches it. A pair without a stamp (older, or made by
// hand) is read as it is.
extern const char* const kPairStamp;

// Two lines, "book1 SIZE HASH" and "book2 SIZE HASH", each ended by a line
// feed.
std::string stamp_text(std::string_view book1, std::string_view book2);

// Which file of the pair read as `book1` and `book2` the stamp in `folder`
// does not confirm ("book1" or "book2"); nothing when it confirms both or
// there is no stamp. A stamp that cannot be read or makes no sense confirms
// neither.
std::optional<std::string> pair_difference(const std::filesystem::path& folder,
                                           std::string_view book1, std::string_view book2);

// The one line that says so.
std::string pair_mismatch(std::string_view file);

#endif  // COMMON_PAIR_STAMP_H_
