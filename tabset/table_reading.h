#ifndef TABSET_TABLE_READING_H_
#define TABSET_TABLE_READING_H_

#include <optional>
#include <string>

#include "common/table_file_reader.h"

// What tabset tells the user when its input, called `name` on the screen,
// could not be read whole as a table: nothing when it was. Every failure
// starts the dialogue again.
std::optional<std::string> reading_failure(const std::string& name, const TableFileRead& read);

#endif  // TABSET_TABLE_READING_H_
