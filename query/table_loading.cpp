#include "query/table_loading.h"

#include <new>

#include "common/mapped_file.h"
#include "common/printf.h"
#include "common/table_file.h"

namespace {


// Allocates `rows` zero-filled rows one by one, so that running out of
// memory is met, and reported, at a row.
template <typename Table>
bool allocate_rows(Session& s, Table& table, int rows, const char* message) {
  try {
    table.clear();
    table.reserve(static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
    show(s, strprintf("\n%s\n", "Sorry, out of memory"));
    return false;
  }
  for (int row = 0; row < rows; ++row) {
    try {
      table.emplace_back(static_cast<size_t>(rows));
    } catch (const std::bad_alloc&) {
      show(s, strprintf("\n%s%d\n", message, row));
      return false;
    }
  }
  return true;
}

bool count_table_forms(Session& s, std::string_view book1) {
  show(s, strprintf("\n%s\n", "Now checking the number of forms."));
  FormCount count = count_forms(book1, 4);
  switch (count.status) {
    case CountStatus::no_terminator:
      show(s, "\nbook1 is not a table file: no negative number ends its first row.\n");
      return false;
    case CountStatus::too_many:
      show(s, strprintf("\nbook1 is not a table file: its first row has more than %d entries.\n",
                        kMaxForms));
      return false;
    case CountStatus::ok:
      break;
  }
  // No form at all: no answer to a question about forms could ever pass.
  if (count.last < 0) {
    show(s, "\nbook1 is not a table file: its first row has no entries.\n");
    return false;
  }
  s.last = count.last;
  show(s, strprintf("\n%s%d\n", "The number of the last form is ", s.last));
  return true;
}

bool allocate_lists(Session& s) {
  try {
    s.implyr.assign(static_cast<size_t>(s.last) + 1, 0);
    s.cimply.assign(static_cast<size_t>(s.last) + 1, 0);
  } catch (const std::bad_alloc&) {
    show(s, strprintf("\n%s\n", "Sorry, out of memory"));
    return false;
  }
  return true;
}

}  // namespace

bool load_tables(Session& s) {
  show(s, strprintf("\n\n%s\n%s\n", "              Reading in the data base.",
                    "              Please wait."));
  std::optional<MappedFile> book1 = MappedFile::open(s.folder / "book1");
  if (!book1) {
    show(s, strprintf("\n%s\n%s", "The data file book1 is missing.",
                      "See the file readme.txt for setup instructions"));
    return false;
  }
  if (!count_table_forms(s, book1->text()) || !allocate_lists(s)) return false;
  int forms = s.last + 1;
  if (!allocate_rows(s, s.im, forms, "Sorry, out of memory at row ")) return false;
  show(s, strprintf("\n%s%s%s%s\n%s\n", "Now reading in ", "book1", " and ", "book2",
                    " This will take a while"));
  // A table that ends early leaves the entries not read as allocated.
  read_code_rows(book1->text(), s.last, s.im);
  book1.reset();

  std::optional<MappedFile> book2 = MappedFile::open(s.folder / "book2");
  if (!book2) {
    show(s, strprintf("\n%s\n%s", "The data file book2 is missing.",
                      "See the file readme.txt for setup instructions."));
    return false;
  }
  if (!allocate_rows(s, s.r1, forms, "Sorry, out of memory at row.")) return false;
  read_number_rows(book2->text(), s.last, s.r1);
  show(s, strprintf("\n%s\n", "Reading complete"));
  return true;
}
