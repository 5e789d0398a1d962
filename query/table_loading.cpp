#include "query/table_loading.h"

#include "common/printf.h"
#include "common/table_file_reader.h"

namespace {

// "The data file book1 is missing." and the like; only book2's second line
// ends in a period.
void say_unreadable(Session& s, const char* name, TableStatus status, const char* closing) {
  const char* why = status == TableStatus::not_regular ? " is not a regular file." : " is missing.";
  show(s, strprintf("\n%s%s%s\n%s", "The data file ", name, why, closing));
}

// Whether the start-up goes on after reading `name`; the messages for what
// stops it. A table file that ends early, or holds something else than
// numbers, leaves the entries not read as they were allocated.
bool goes_on(Session& s, const char* name, const TableRead& read, const char* closing,
             const char* row_message) {
  switch (read.status) {
    case TableStatus::complete:
    case TableStatus::ended_early:
    case TableStatus::not_numbers:
      return true;
    case TableStatus::missing:
    case TableStatus::not_regular:
      say_unreadable(s, name, read.status, closing);
      return false;
    case TableStatus::not_a_table:
      show(s, not_a_table_file(name, read.count));
      return false;
    case TableStatus::out_of_memory:
      if (read.row < 0) {
        show(s, strprintf("\n%s\n", "Sorry, out of memory"));
      } else {
        show(s, strprintf("\n%s%d\n", row_message, read.row));
      }
      return false;
  }
  return false;
}

}  // namespace

bool load_tables(Session& s) {
  show(s, strprintf("\n\n%s\n%s\n", "              Reading in the data base.",
                    "              Please wait."));
  TableSteps book1_steps{
      [&] { show(s, strprintf("\n%s\n", "Now checking the number of forms.")); },
      [&](int last) {
        s.last = last;
        show(s, strprintf("\n%s%d\n", "The number of the last form is ", last));
      },
      [&] {
        show(s, strprintf("\n%s%s%s%s\n%s\n", "Now reading in ", "book1", " and ", "book2",
                          " This will take a while"));
      }};
  TableRead book1 = read_table_file(s.folder / "book1", s.im, book1_steps);
  if (!goes_on(s, "book1", book1, "See the file readme.txt for setup instructions",
               "Sorry, out of memory at row ")) {
    return false;
  }
  TableRead book2 = read_table_file(s.folder / "book2", s.r1, {}, s.last);
  if (!goes_on(s, "book2", book2, "See the file readme.txt for setup instructions.",
               "Sorry, out of memory at row.")) {
    return false;
  }
  show(s, strprintf("\n%s\n", "Reading complete"));
  return true;
}
