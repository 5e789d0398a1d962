// Fuzzes the reader of forms.tex on arbitrary bytes: it must end, and what
// it gives must hold to the file's description.
// - The entries stand at the lines that begin with the control word \form
//   once their comment is removed, in file order.
// - Names and statements are valid UTF-8 and hold no CR and no comment; a
//   statement begins and ends with no blank line.
// - A number of at most nine digits has its value; a fault stands at or
//   after its entry's line, before the next entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms_file.h"
#include "common/utf8.h"
#include "fuzz/fuzz_support.h"

namespace {

// The lines of `text` that begin an entry, read a second time.
std::vector<int> entry_lines(std::string_view text) {
  std::vector<int> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    ++number;
    std::string line = valid_utf8(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view kept = without_comment(line);
    bool letter_after = kept.size() > 5 &&
                        ((kept[5] >= 'a' && kept[5] <= 'z') || (kept[5] >= 'A' && kept[5] <= 'Z'));
    if (kept.starts_with("\\form") && !letter_after) lines.push_back(number);
    start = end + 1;
  }
  return lines;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == line.npos; }

void check_text(const std::string& text) {
  check(valid_utf8(text) == text, "valid UTF-8");
  check(text.find('\r') == std::string::npos, "no CR");
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    check(without_comment(line) == line, "no comment");
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FormsFile file = read_forms_file(text);
  std::vector<int> lines = entry_lines(text);
  check(file.entries.size() == lines.size(), "one entry per \\form line");
  for (std::size_t i = 0; i < file.entries.size(); ++i) {
    const FormsEntry& entry = file.entries[i];
    check(entry.line == lines[i], "each entry at its line");
    check_text(entry.name);
    check_text(entry.statement);
    check(valid_utf8(entry.number) == entry.number, "the number valid UTF-8");
    if (!entry.statement.empty()) {
      std::string_view s = entry.statement;
      check(!blank(s.substr(0, s.find('\n'))), "no blank first line");
      check(!blank(s.substr(s.rfind('\n') + 1)), "no blank last line");
    }
    if (entry.fault != FormsFault::no_number && entry.number.size() <= 9) {
      check(entry.form == std::stoi(entry.number), "the number's value");
    }
    if (entry.fault != FormsFault::none) {
      check(entry.fault_line >= entry.line, "the fault after its entry line");
      check(i + 1 == lines.size() || entry.fault_line < lines[i + 1], "before the next entry");
    }
  }
  return 0;
}
