/*
 * Turns the status of a table read into the message for the screen, or into nothing when the table
 * is complete.
 */
#include "tabset/table_reading.h"

#include "common/printf.h"

std::optional<std::string> reading_failure(const std::string& name, const TableFileRead& read) {
  const char* file = name.c_str();
  switch (read.status) {
    case TableStatus::complete:
      return std::nullopt;
    case TableStatus::missing:
      return strprintf("\nCannot open %s for reading.\n", file);
    case TableStatus::not_regular:
      return strprintf("\nCannot read %s: it is not a regular file.\n", file);
    case TableStatus::not_a_table:
      return not_a_table_file(name, read.count);
    case TableStatus::out_of_memory:
      // A negative row stands for the rows as a whole, so the message gives no row number.
      if (read.row < 0) return strprintf("\nout of memory for the rows of %s\n", file);
      return strprintf("\n%s%d\n", "out of memory at row ", read.row);
    case TableStatus::ended_early:
    case TableStatus::not_numbers:
      return incomplete_table_file(name, read.status, read.last);
  }
  // Every case above returns, so only a status outside them gets here.
  return std::nullopt;
}
