/*
 * Copies the text between line feeds in whole runs and writes CR LF for each, and takes a trailing
 * CR off lines read back.
 */
#include "common/crlf.h"

std::string to_crlf(std::string_view text) {
  std::string out;
  append_crlf(out, text);
  return out;
}

void append_crlf(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + text.size() / 16);
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      out.append(text.substr(start));
      return;
    }
    // A CR already there is copied too: "a\r\n" becomes "a\r\r\n".
    out.append(text.substr(start, nl - start));
    out.append("\r\n");
    start = nl + 1;
  }
}

void strip_cr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}
