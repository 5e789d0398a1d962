#ifndef COMMON_TABLE_FORMAT_H_
#define COMMON_TABLE_FORMAT_H_

#include <string_view>

// The shape of the table files book1 and book2, stated once: every entry in
// a field of four characters, a line end after every 100 entries of a row,
// each row closed by the terminator -1 in a field of its own and a line end.
constexpr int kFieldWidth = 4;
constexpr int kEntriesPerLine = 100;
constexpr std::string_view kRowTerminator = "  -1";
constexpr std::string_view kLineEnd = "\r\n";

#endif  // COMMON_TABLE_FORMAT_H_
