#ifndef TYPESET_TABLE_READING_H_
#define TYPESET_TABLE_READING_H_

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "common/tables.h"

// Reads the table file `file`, called `name` on the screen, with every entry
// an integer: counts the forms, allocates the rows and reads them, telling
// the user how many forms there are and that the reading has begun. Gives
// nothing, after a message on `screen` that names the file, when the file
// cannot be opened, is not of the shape of a table file, or memory runs out;
// whatever was allocated is released by then.
std::optional<NumberTable> read_table(const std::filesystem::path& file, const std::string& name,
                                      std::ostream& screen);

#endif  // TYPESET_TABLE_READING_H_
