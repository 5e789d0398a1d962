#ifndef COMMON_TABLE_FILE_H_
#define COMMON_TABLE_FILE_H_

#include <string>
#include <string_view>

#include "common/tables.h"

// The text form of book1 and book2: row by row, each entry in four
// characters ("   %c" for codes, "%4d" for numbers), a line end after every
// 100 entries of a row, each row closed by "  -1" and a line end. Line ends
// are CR LF.
std::string format_code_table(const CodeTable& im);
std::string format_number_table(const NumberTable& r1);

// How the first row of a table file ends.
enum class CountStatus {
  ok,             // a negative number follows the first row
  no_terminator,  // the file ends, or holds something not a number, first
  too_many,       // more than kMaxForms entries before any negative number
};

struct FormCount {
  CountStatus status = CountStatus::no_terminator;
  int last = -1;  // entries of the first row less one, when status is ok
};

// Finds `last` by counting the non-negative numbers before the first
// negative one. Stops as soon as the count passes kMaxForms, so a caller can
// refuse the file before allocating anything. `max_width` as for
// NumberScanner::next_int.
FormCount count_forms(std::string_view text, int max_width = 0);

enum class ReadStatus {
  complete,     // every entry and every row terminator was read
  ended_early,  // the file ended first; entries not read are left as they were
  not_numbers,  // something that is not a number stopped the integer reads
};

// Fills the `last` + 1 rows of an already allocated table from the start of
// the file: `last` + 1 entries, then the row terminator, per row. Codes are
// taken as characters (skip white space, take one character).
ReadStatus read_code_rows(std::string_view text, int last, CodeTable& im);

// The same, with every entry read as an integer. Values beyond 16 bits are
// held at the ends of the 16-bit range.
ReadStatus read_number_rows(std::string_view text, int last, NumberTable& table);

#endif  // COMMON_TABLE_FILE_H_
