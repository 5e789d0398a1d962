#ifndef CHECK_TESTING_ENTRY_LINES_H_
#define CHECK_TESTING_ENTRY_LINES_H_

#include <string>

// A reference file's text with every `every`-th entry line left out, from
// the `first`-th on (counting from 0); other lines stay.
std::string without_lines(const std::string& text, int first, int every);

#endif  // CHECK_TESTING_ENTRY_LINES_H_
