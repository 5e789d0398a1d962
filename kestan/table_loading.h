#ifndef KESTAN_TABLE_LOADING_H_
#define KESTAN_TABLE_LOADING_H_

#include "kestan/session.h"

// Start-up up to the copy-file question: tells the user that the data base
// is being read, counts the forms of book1, reads book1 into table 1 and
// book2 into table 2. False when the program must end; the message has then
// been shown.
bool load_tables(Session& s);

#endif  // KESTAN_TABLE_LOADING_H_
