#include "kestan/table_loading.h"

#include <string>
#include <string_view>

#include "common/printf.h"

namespace {

bool stops_reading(TableStatus status) {
  return status != TableStatus::complete && status != TableStatus::ended_early &&
         status != TableStatus::not_numbers;
}

// The dialogue's message for the file that stopped the reading. Only
// book2's second line ends in a period, and its out-of-memory text has the
// period before the row.
std::string stop_message(const TablesRead& tables) {
  bool book1 = std::string_view(tables.failed) == "book1";
  const TableRead& read = tables.read;
  switch (read.status) {
    case TableStatus::missing:
    case TableStatus::not_regular: {
      const char* why =
          read.status == TableStatus::not_regular ? " is not a regular file." : " is missing.";
      return strprintf("\n%s%s%s\n%s", "The data file ", tables.failed, why,
                       book1 ? "See the file readme.txt for setup instructions"
                             : "See the file readme.txt for setup instructions.");
    }
    case TableStatus::not_a_table:
      return not_a_table_file(tables.failed, read.count);
    case TableStatus::out_of_memory:
      if (read.row < 0) return strprintf("\n%s\n", "Sorry, out of memory");
      return strprintf("\n%s%d\n",
                       book1 ? "Sorry, out of memory at row " : "Sorry, out of memory at row.",
                       read.row);
    case TableStatus::complete:
    case TableStatus::ended_early:
    case TableStatus::not_numbers:
      break;
  }
  return "";
}

}  // namespace

TablesRead read_tables(const std::filesystem::path& folder, Tables& tables,
                       const TableSteps& book1_steps) {
  TablesRead result;
  result.read = read_table_file(folder / "book1", tables.table1, book1_steps);
  result.last = result.read.last;
  if (stops_reading(result.read.status)) {
    result.failed = "book1";
    return result;
  }
  result.read = read_table_file(folder / "book2", tables.table2, {}, result.last);
  if (stops_reading(result.read.status)) result.failed = "book2";
  return result;
}

bool load_tables(Session& s) {
  show(s, strprintf("\n\n%s\n%s\n", "              Reading in the data base.",
                    "              Please wait."));
  TableSteps book1_steps{
      [&] { show(s, strprintf("\n%s\n", "Now checking the number of forms.")); },
      [&](int last) { show(s, strprintf("\n%s%d\n", "The number of the last form is ", last)); },
      [&] {
        show(s, strprintf("\n%s%s%s%s\n%s\n", "Now reading in ", "book1", " and ", "book2",
                          " This will take a while"));
      }};
  TablesRead tables = read_tables(s.folder, s.tables, book1_steps);
  s.last = tables.last;
  if (tables.failed != nullptr) {
    show(s, stop_message(tables));
    return false;
  }
  show(s, strprintf("\n%s\n", "Reading complete"));
  return true;
}
