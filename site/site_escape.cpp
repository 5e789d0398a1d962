/*
 * Makes text valid UTF-8, then copies it byte by byte into HTML or a JavaScript literal, replacing
 * what would have a meaning there.
 */
#include "site/site_escape.h"

#include <cstddef>
#include <cstdint>

#include "common/printf.h"

std::string html_escape(std::string_view text) {
  std::string escaped;
  for (char c : valid_utf8(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string script_string(std::string_view text) {
  std::string valid = valid_utf8(text);
  std::string literal = "\"";
  for (std::size_t i = 0; i < valid.size(); ++i) {
    char c = valid[i];
    // A char may be signed, and then a byte such as 0xC3 would be negative and pass for a control
    // character below 0x20.
    auto byte = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (c == '<' || byte < 0x20 || byte == 0x7F) {
      literal += strprintf("\\u%04x", byte);
    } else if (valid.compare(i, 3, "\xE2\x80\xA8") == 0 ||
               valid.compare(i, 3, "\xE2\x80\xA9") == 0) {
      literal += valid[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // The separator is three bytes long: two are skipped here and the third by the loop.
      i += 2;
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}
