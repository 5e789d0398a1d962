/*
 * Turns a table file into rows of numbers in memory. read_table opens the file, takes the size of
 * the table from its first row, allocates all the rows at that size and only then reads the
 * entries into them. The helpers for the first three steps each write their own message and return
 * nothing on failure, so read_table simply stops; it reports the outcome of the last step itself.
 */
#include "typeset/table_reading.h"

#include <new>

#include "common/mapped_file.h"
#include "common/printf.h"
#include "common/table_file.h"

namespace {

// The file whole in memory; nothing, after a message, when it cannot be had.
std::optional<MappedFile> file_text(const std::filesystem::path& file, const std::string& name,
                                    std::ostream& screen) {
  std::optional<MappedFile> text;
  // Lack of memory arrives as an exception and a failed open as an empty result. The catch returns
  // at once, so only one of the two messages is shown.
  try {
    text = MappedFile::open(file);
  } catch (const std::bad_alloc&) {
    screen << strprintf("\nout of memory while reading %s\n", name.c_str());
    return std::nullopt;
  }
  if (!text) screen << strprintf("\nCannot open %s for reading.\n", name.c_str());
  return text;
}

// `last` from the first row; nothing, after a message, when the first row
// does not end as a table file's does.
std::optional<int> count_last(std::string_view text, const std::string& name,
                              std::ostream& screen) {
  FormCount count = count_forms(text);
  switch (count.status) {
    case CountStatus::no_terminator:
      screen << strprintf("\n%s is not a table file: no negative number ends its first row.\n",
                          name.c_str());
      return std::nullopt;
    case CountStatus::too_many:
      screen << strprintf("\n%s is not a table file: its first row has more than %d entries.\n",
                          name.c_str(), kMaxForms);
      return std::nullopt;
    case CountStatus::ok:
      break;
  }
  // A first row that is just "-1" has its terminator but no entry before it, and so passes the
  // switch. A row "1 4 -1" gives last = 1.
  if (count.last < 0) {
    screen << strprintf("\n%s is not a table file: its first row has no entries.\n", name.c_str());
    return std::nullopt;
  }
  return count.last;
}

// The row references, then each row in turn, as separate allocations.
std::optional<NumberTable> allocate_rows(int last, const std::string& name, std::ostream& screen) {
  NumberTable im;
  try {
    im.resize(static_cast<size_t>(last) + 1);
  } catch (const std::bad_alloc&) {
    screen << strprintf("\nout of memory for the rows of %s\n", name.c_str());
    return std::nullopt;
  }
  // Rows are numbered from 0 like the forms, also in the message. Returning early destroys `im`
  // and frees the rows already made.
  for (int row = 0; row <= last; ++row) {
    try {
      im[row].resize(static_cast<size_t>(last) + 1);
    } catch (const std::bad_alloc&) {
      screen << strprintf("\n%s%d\n", "out of memory at row ", row);
      return std::nullopt;
    }
  }
  return im;
}

}  // namespace

std::optional<NumberTable> read_table(const std::filesystem::path& file, const std::string& name,
                                      std::ostream& screen) {
  std::optional<MappedFile> text = file_text(file, name, screen);
  if (!text) return std::nullopt;
  std::optional<int> last = count_last(text->text(), name, screen);
  if (!last) return std::nullopt;
  screen << strprintf("\n%s%d\n", "The number of the last form is ", *last);
  std::optional<NumberTable> im = allocate_rows(*last, name, screen);
  if (!im) return std::nullopt;
  // Printed before the reading starts, so it also precedes the messages about a bad row below.
  screen << strprintf("\n%s%s\n%s\n", "Now reading in ", name.c_str(), " This will take a while");
  switch (read_number_rows(text->text(), *last, *im)) {
    case ReadStatus::complete:
      return im;
    case ReadStatus::ended_early:
      screen << strprintf("\n%s is not a table file: it ends before its %d rows are complete.\n",
                          name.c_str(), *last + 1);
      return std::nullopt;
    case ReadStatus::not_numbers:
      screen << strprintf("\n%s is not a table file: it holds something that is not a number.\n",
                          name.c_str());
      return std::nullopt;
  }
  // Reached only with a status outside the three cases, each of which returns.
  return std::nullopt;
}
