#ifndef TABSET_TEX_OUTPUT_H_
#define TABSET_TEX_OUTPUT_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/file_io.h"
#include "common/tables.h"

// Why `name` in `folder` may not take the TeX file made from `input`: the
// input itself, a data file of the database, a FIFO or a device. The
// sentence the user is shown, or nothing when the name may be used.
std::optional<std::string> refused_output(const std::filesystem::path& folder,
                                          const std::filesystem::path& input,
                                          const std::string& name);

// Anything at that name, readable or not, a dangling link included, since
// putting the new file in place replaces it.
bool output_exists(const std::filesystem::path& target);

// Writes the document of `table` into the opened `file` and puts it in
// place, its folder entry synced; false when anything fails, the file then
// not in place.
bool write_document(PendingFile& file, const NumberTable& table, int16_t table_number,
                    const std::string& date);

#endif  // TABSET_TEX_OUTPUT_H_
