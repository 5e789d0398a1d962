#ifndef KESTAN_TESTING_ENTRY_TABLES_H_
#define KESTAN_TESTING_ENTRY_TABLES_H_

#include <initializer_list>

#include "common/tables.h"

// One entry of table 1 with the intermediate form table 2 gives it.
struct Entry {
  int row;
  int col;
  char code;
  int reason = 0;
};

// Tables of forms 0 to `last`: "1" in column 0, row 1 and on the diagonal,
// then `entries` with their table 2 entries, "0" and 0 everywhere else.
Tables entry_tables(int last, std::initializer_list<Entry> entries);

#endif  // KESTAN_TESTING_ENTRY_TABLES_H_
