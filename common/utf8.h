#ifndef COMMON_UTF8_H_
#define COMMON_UTF8_H_

#include <string>
#include <string_view>

// The data files are read as bytes; what is shown of them as text (JSON,
// HTML, the statements of forms.tex) is UTF-8.

// `bytes` with every byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and code points past U+10FFFF
// included) replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

#endif  // COMMON_UTF8_H_
