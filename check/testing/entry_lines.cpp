/*
 * Copies a text line by line, counting the entry lines and skipping those whose count leaves the
 * remainder `first` when divided by `every`, which must not be 0.
 */
#include "check/testing/entry_lines.h"

#include <algorithm>
#include <string_view>

#include "common/reference_entries.h"

std::string without_lines(const std::string& text, int first, int every) {
  std::string out;
  int entries = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a newline gives npos, which min turns into the end of the text.
    std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
    std::string_view line(text.data() + start, end - start);
    bool entry = entry_backslash(line) != std::string_view::npos;
    // Only entry lines advance the count: with first 1 and every 3, entries 1, 4 and 7 go.
    if (!entry || entries++ % every != first) out += line;
    start = end;
  }
  return out;
}
