#ifndef SITE_SITE_ESCAPE_H_
#define SITE_SITE_ESCAPE_H_

#include <string>
#include <string_view>

#include "common/utf8.h"

// Text from the data files on its way into the web site's pages and data
// script. The files are read as bytes; the pages are UTF-8.

// Text for HTML element content and attribute values: valid UTF-8 with
// & < > " ' written as character references.
std::string html_escape(std::string_view text);

// A double-quoted JavaScript string literal of the text, made valid UTF-8
// first. Besides quotes, backslashes and control characters, "<" is written
// as \u003c (so no "</script>" or "<!--" can stand in it) and U+2028 and
// U+2029, line ends inside a script, as escapes.
std::string script_string(std::string_view text);

#endif  // SITE_SITE_ESCAPE_H_
