#ifndef KESTAN_BOOK_PAIR_H_
#define KESTAN_BOOK_PAIR_H_

#include <filesystem>
#include <string>

#include "common/table_file_reader.h"
#include "common/tables.h"

// How reading book1 and book2 ended.
struct BookPairRead {
  int last = -1;                 // the largest form number, once book1 is counted
  const char* failed = nullptr;  // "book1" or "book2" when that file stops the reading
  TableFileRead read;            // how that file's reading ended
};

// Whether a table file that ends early, or holds something else than
// numbers, stops the reading: the start-up's dialogue reads on, with the
// entries not read as they were allocated (zero); a command's answer would
// hold those zero bytes as codes, so it wants every row.
enum class RowsWanted { as_read, all };

// Reads book1 of `folder` into table 1 and then, unless book1 stops it,
// book2 into table 2 with book1's count; `book1_steps` hear of book1's
// steps. A missing file, one that is not a regular file or not a table
// file, and memory that runs out, stop the reading, and so does one whose
// rows are not all there when `wanted` is all.
BookPairRead read_book_pair(const std::filesystem::path& folder, Tables& tables,
                            const TableSteps& book1_steps = {},
                            RowsWanted wanted = RowsWanted::as_read);

// Where kestan tells why the reading stopped: in the start-up's dialogue,
// or on the one line of a command's error.
enum class StopTextFor { dialogue, command_line };

// The text for the file that stopped the reading, with the file named;
// empty when no file stopped it.
std::string stop_text(const BookPairRead& pair, StopTextFor where);

#endif  // KESTAN_BOOK_PAIR_H_
