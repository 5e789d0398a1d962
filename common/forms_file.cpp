/*
 * Goes through the text line by line, mends each line to valid UTF-8, cuts its comment, and then
 * either opens an entry or adds the line to the open one. The open entry's lines gather in one
 * list with their line numbers, and finish() trims, joins and clears them when the next entry line
 * or the end of the text comes. An entry keeps only its first fault: those of the \form line come
 * first, and braces are checked only when there is none.
 */
#include "common/forms_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "common/decimal.h"
#include "common/reference_entries.h"
#include "common/utf8.h"

namespace {

constexpr std::string_view kBlanks = " \t";

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the line begins with the control word \form (not \formula).
bool is_entry_line(std::string_view line) {
  // Only a letter continues a control word, so a bare "\form" and "\form2" count as entry lines
  // too.
  return line.starts_with("\\form") && !(line.size() > 5 && is_letter(line[5]));
}

std::string_view trimmed_right(std::string_view text) {
  std::size_t end = text.find_last_not_of(kBlanks);
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view trimmed_left(std::string_view text) {
  std::size_t start = text.find_first_not_of(kBlanks);
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

bool is_blank(std::string_view text) { return text.find_first_not_of(kBlanks) == text.npos; }

// The end of the brace group that opens at `open` (one past its "}"), with
// escaped braces "\{" and "\}" not counted; nothing when the line ends first.
std::optional<std::size_t> group_end(std::string_view line, std::size_t open) {
  // `open` must be the index of a "{". For "{a{b}}" from 0 the depth runs 1, 2, 1, 0 and the
  // result is 6.
  int depth = 0;
  for (std::size_t at = open; at < line.size(); ++at) {
    char c = line[at];
    if (c == '\\') {
      ++at;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return at + 1;
    }
  }
  return std::nullopt;
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!is_decimal_digit(c)) return false;
  }
  return true;
}

// The number group and the name group of an entry line; the rest of the
// line is the statement's first line.
void read_entry_line(std::string_view line, int line_number, FormsEntry& entry,
                     std::string_view& rest) {
  // Index 5 is just past "\form". Spaces alone are skipped, so a tab before the "{" leads to
  // no_number.
  std::size_t at = line.find_first_not_of(' ', 5);
  std::optional<std::size_t> number_end;
  if (at != line.npos && line[at] == '{') number_end = group_end(line, at);
  if (!number_end) {
    entry.fault = FormsFault::no_number;
    entry.fault_line = line_number;
    rest = at == line.npos ? std::string_view{} : line.substr(at);
    return;
  }
  // The group includes both braces, hence the 2: "{12}" at 5 ends at 9, which leaves 9 - 5 - 2 = 2
  // characters.
  std::string_view number = line.substr(at + 1, *number_end - at - 2);
  entry.number = std::string(trimmed_right(trimmed_left(number)));
  if (!all_digits(entry.number)) {
    entry.fault = FormsFault::no_number;
    entry.fault_line = line_number;
  } else if (entry.number.size() <= kMaxFormDigits) {
    // A longer run of digits leaves `form` at -1 and sets no fault.
    entry.form = form_number_of(entry.number);
  }
  at = line.find_first_not_of(' ', *number_end);
  std::optional<std::size_t> name_end;
  if (at != line.npos && line[at] == '{') name_end = group_end(line, at);
  if (!name_end) {
    // A fault in the number is kept, though the name is still read after it.
    if (entry.fault == FormsFault::none) {
      entry.fault = FormsFault::name_unclosed;
      entry.fault_line = line_number;
    }
    rest = at == line.npos ? std::string_view{} : line.substr(at);
    return;
  }
  entry.name = std::string(line.substr(at + 1, *name_end - at - 2));
  rest = line.substr(*name_end);
}

// The first brace of the statement that no "}" closes, or the first "}"
// that closes none.
void check_braces(const std::vector<std::pair<int, std::string>>& lines, FormsEntry& entry) {
  int depth = 0;
  int opened_at = 0;
  for (const auto& [number, text] : lines) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      char c = text[at];
      if (c == '\\') {
        ++at;
      } else if (c == '{') {
        if (depth++ == 0) opened_at = number;
      } else if (c == '}' && --depth < 0) {
        entry.fault = FormsFault::brace_unopened;
        entry.fault_line = number;
        return;
      }
    }
  }
  if (depth > 0) {
    entry.fault = FormsFault::braces_unclosed;
    entry.fault_line = opened_at;
  }
}

// Ends the entry: its statement lines without the blank lines around them.
void finish(FormsEntry& entry, std::vector<std::pair<int, std::string>>& lines) {
  // When all lines are blank, `first` meets `last` and the statement stays empty.
  std::size_t first = 0, last = lines.size();
  while (first < last && is_blank(lines[first].second)) ++first;
  while (last > first && is_blank(lines[last - 1].second)) --last;
  std::vector<std::pair<int, std::string>> kept(lines.begin() + static_cast<long>(first),
                                                lines.begin() + static_cast<long>(last));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) entry.statement += '\n';
    entry.statement += kept[i].second;
  }
  if (entry.fault == FormsFault::none) check_braces(kept, entry);
  lines.clear();
}

}  // namespace

std::string_view without_comment(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\\') {
      // Skipping the character after a backslash keeps "\%" as text, while in "\\%" the second
      // backslash is skipped and the "%" begins a comment.
      ++at;
    } else if (line[at] == '%') {
      return line.substr(0, at);
    }
  }
  return line;
}

FormsFile read_forms_file(std::string_view text) {
  FormsFile file;
  std::vector<std::pair<int, std::string>> statement;  // the open entry's lines
  bool in_entry = false;
  int line_number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t newline = text.find('\n', start);
    // A last line without a line feed is still read, and a line feed at the very end adds no empty
    // line.
    std::size_t end = newline == text.npos ? text.size() : newline;
    std::string_view raw = text.substr(start, end - start);
    start = newline == text.npos ? text.size() : newline + 1;
    ++line_number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string mended = valid_utf8(raw);
    if (mended != raw && file.first_bad_utf8_line == 0) file.first_bad_utf8_line = line_number;
    // A CR inside a line ends no line for an editor; it is white space.
    std::replace(mended.begin(), mended.end(), '\r', ' ');
    // `line` and `rest` are views into `mended`, which lasts for one turn of the loop, so what is
    // kept must be copied.
    std::string_view line = without_comment(mended);
    // An empty line has lost nothing to a comment, so it stays in the statement as a paragraph
    // break; "  % note" is dropped.
    bool comment_only = line.size() < mended.size() && is_blank(line);
    if (is_entry_line(line)) {
      if (in_entry) finish(file.entries.back(), statement);
      in_entry = true;
      FormsEntry& entry = file.entries.emplace_back();
      entry.line = line_number;
      std::string_view rest;
      read_entry_line(line, line_number, entry, rest);
      statement.emplace_back(line_number, std::string(trimmed_right(trimmed_left(rest))));
    } else if (in_entry && !comment_only) {
      // Leading blanks stay here, unlike on the entry line; blanks left before a removed comment
      // go.
      statement.emplace_back(line_number, std::string(trimmed_right(line)));
    }
  }
  if (in_entry) finish(file.entries.back(), statement);
  return file;
}
