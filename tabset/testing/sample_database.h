#ifndef TABSET_TESTING_SAMPLE_DATABASE_H_
#define TABSET_TESTING_SAMPLE_DATABASE_H_

#include "common/testing/transcript.h"

// book1 and book2 as tabfill builds them from the sample database's
// rfb1.tex, the pair a new user typesets first.
Files sample_database_pair();

#endif  // TABSET_TESTING_SAMPLE_DATABASE_H_
