#ifndef KESTAN_TABLE_LOADING_H_
#define KESTAN_TABLE_LOADING_H_

#include <filesystem>

#include "common/table_file_reader.h"
#include "common/tables.h"
#include "kestan/session.h"

// How reading book1 and book2 ended.
struct TablesRead {
  int last = -1;                 // the largest form number, once book1 is counted
  const char* failed = nullptr;  // "book1" or "book2" when that file stops the reading
  TableRead read;                // how that file's reading ended
};

// Reads book1 of `folder` into table 1 and then, unless book1 stops it,
// book2 into table 2 with book1's count; `book1_steps` hear of book1's
// steps. A missing file, one that is not a regular file or not a table
// file, and memory that runs out, stop the reading. A table file that ends
// early, or holds something else than numbers, does not: the entries not
// read stay as they were allocated.
TablesRead read_tables(const std::filesystem::path& folder, Tables& tables,
                       const TableSteps& book1_steps = {});

// Start-up up to the copy-file question: tells the user that the data base
// is being read, counts the forms of book1, reads book1 into table 1 and
// book2 into table 2. False when the program must end; the message has then
// been shown.
bool load_tables(Session& s);

#endif  // KESTAN_TABLE_LOADING_H_
