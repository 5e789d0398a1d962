#ifndef QUERY_TABLE_LOADING_H_
#define QUERY_TABLE_LOADING_H_

#include "query/session.h"

// Start-up up to the copy-file question: tells the user that the data base
// is being read, counts the forms of book1, reads book1 into table 1 and
// book2 into table 2. False when the program must end (a file missing or
// not a regular file, not a table file, out of memory); the message has
// then been shown.
bool load_tables(Session& s);

#endif  // QUERY_TABLE_LOADING_H_
