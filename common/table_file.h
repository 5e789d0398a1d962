#ifndef COMMON_TABLE_FILE_H_
#define COMMON_TABLE_FILE_H_

#include <string>

#include "common/tables.h"

// The text form of book1 and book2, as table_format.h lays it out: row by
// row, each entry in a field of its own (a code right-aligned as one
// character, a number as "%4d"), a line end after every hundred entries of
// a row, each row closed by the terminator and a line end. Line ends are
// CR LF. Reading them back: table_file_reader.h.
std::string format_code_table(const CodeTable& table1);
std::string format_number_table(const NumberTable& table2);

#endif  // COMMON_TABLE_FILE_H_
