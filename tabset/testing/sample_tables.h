#ifndef TABSET_TESTING_SAMPLE_TABLES_H_
#define TABSET_TESTING_SAMPLE_TABLES_H_

#include <string>

// The text of a book1 of `last` + 1 forms: "1" in column 0, in row 1 and on
// the diagonal, every other code from "0" to "7" in a fixed scatter.
std::string sample_book1(int last);

// The text of a book2 of `last` + 1 forms whose entries run over numbers of
// one, two and three digits.
std::string sample_book2(int last);

#endif  // TABSET_TESTING_SAMPLE_TABLES_H_
