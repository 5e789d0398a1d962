/*
 * Reads book1 and then book2 out of one folder and words the message for whichever of them stopped
 * the reading. read_book_pair passes the largest form number found in book1 on to book2's reading,
 * so the two cannot change places. stops_reading judges each result by its status and the rows
 * wanted. The file name left in failed is what stop_text starts from.
 */
#include "kestan/book_pair.h"

#include <string_view>

#include "common/printf.h"

namespace {

// A file that ended early or held something else than numbers passes with as_read, so after such a
// book1 the reading goes on to book2; with all the same status stops it. The remaining statuses,
// complete apart, stop it either way.
bool stops_reading(TableStatus status, RowsWanted wanted) {
  if (status == TableStatus::ended_early || status == TableStatus::not_numbers) {
    return wanted == RowsWanted::all;
  }
  return status != TableStatus::complete;
}

// The dialogue's text for running out of memory. Only book2's has the
// period before the row.
std::string dialogue_out_of_memory(bool book1, int row) {
  if (row < 0) return strprintf("\n%s\n", "Sorry, out of memory");
  return strprintf("\n%s%d\n",
                   book1 ? "Sorry, out of memory at row " : "Sorry, out of memory at row.", row);
}

}  // namespace

BookPairRead read_book_pair(const std::filesystem::path& folder, Tables& tables,
                            const TableSteps& book1_steps, RowsWanted wanted) {
  BookPairRead pair;
  pair.read = read_table_file(folder / "book1", tables.table1, book1_steps);
  // Kept apart because pair.read is overwritten by book2's result below.
  pair.last = pair.read.last;
  if (stops_reading(pair.read.status, wanted)) {
    pair.failed = "book1";
    return pair;
  }
  pair.read = read_table_file(folder / "book2", tables.table2, {}, pair.last);
  if (stops_reading(pair.read.status, wanted)) pair.failed = "book2";
  return pair;
}

std::string stop_text(const BookPairRead& pair, StopTextFor where) {
  if (pair.failed == nullptr) return "";
  bool dialogue = where == StopTextFor::dialogue;
  std::string file = pair.failed;
  bool book1 = file == "book1";
  const TableFileRead& read = pair.read;
  switch (read.status) {
    case TableStatus::missing:
    case TableStatus::not_regular: {
      std::string what =
          "The data file " + file +
          (read.status == TableStatus::missing ? " is missing." : " is not a regular file.");
      std::string see = "See the file readme.txt for setup instructions";
      if (!dialogue) return what + " " + see;
      // Only book2's second line in the dialogue ends in a period.
      return "\n" + what + "\n" + see + (book1 ? "" : ".");
    }
    case TableStatus::not_a_table: {
      // substr(1, size - 2) cuts one character off each end: "\nabc\n", five characters long,
      // becomes "abc".
      std::string message = not_a_table_file(file, read.count);
      // The dialogue's message stands on a line of its own.
      return dialogue ? message : message.substr(1, message.size() - 2);
    }
    case TableStatus::out_of_memory:
      if (dialogue) return dialogue_out_of_memory(book1, read.row);
      // A negative row stands for no particular row. Row 0 is named like the others.
      if (read.row < 0) return "Sorry, out of memory reading " + file;
      return "Sorry, out of memory at row " + std::to_string(read.row) + " of " + file;
    case TableStatus::ended_early:
    case TableStatus::not_numbers: {
      // Only a command stops there.
      std::string message = incomplete_table_file(file, read.status, read.last);
      return message.substr(1, message.size() - 2);
    }
    case TableStatus::complete:
      break;
  }
  return "";
}
