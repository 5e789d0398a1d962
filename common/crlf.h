#ifndef COMMON_CRLF_H_
#define COMMON_CRLF_H_

#include <string>
#include <string_view>

// Every file the programs write has CR LF line ends; texts are composed with
// plain "\n" and turned into file form here.
std::string to_crlf(std::string_view text);

// Appends `text` to `out` with each "\n" written as "\r\n".
void append_crlf(std::string& out, std::string_view text);

// Removes one CR left before the line end of a line that was read without
// its LF, so that CR LF and LF lines read the same.
void strip_cr(std::string& line);

#endif  // COMMON_CRLF_H_
