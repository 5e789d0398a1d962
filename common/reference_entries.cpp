/*
 * Builds the entries in two passes. The first splits each marked piece into digit runs, keeps the
 * pieces that have a third run and gathers the editor lines; the second, once all lines are known,
 * gives each entry the continuation lines directly below it. The results hold views into the text,
 * so it must outlive them.
 */
#include "common/reference_entries.h"

#include "common/decimal.h"

namespace {

// The next run of digits at or after `pos`, which moves past it; empty when
// the piece holds no further digit.
std::string_view next_run(std::string_view piece, std::size_t& pos) {
  while (pos < piece.size() && !is_decimal_digit(piece[pos])) ++pos;
  std::size_t start = pos;
  while (pos < piece.size() && is_decimal_digit(piece[pos])) ++pos;
  return piece.substr(start, pos - start);
}

// A line that goes on with the text of the entry line above it.
bool is_continuation(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  return at != std::string_view::npos && line.substr(at, 3) == "\\+&";
}

}  // namespace

std::size_t entry_backslash(std::string_view piece) {
  std::size_t at = piece.find_first_not_of(' ');
  if (at == std::string_view::npos || !is_entry_mark(piece.substr(at)))
    return std::string_view::npos;
  return at;
}

EntryFields entry_fields(std::string_view piece, std::size_t backslash) {
  EntryFields fields;
  fields.backslash = backslash;
  std::size_t pos = backslash;
  fields.row = next_run(piece, pos);
  fields.col = next_run(piece, pos);
  fields.code_run = next_run(piece, pos);
  return fields;
}

int form_number_of(std::string_view digits) {
  if (digits.size() > kMaxFormDigits) return -1;
  Decimal<int> value;
  value.add(digits);
  return value.value();
}

std::vector<ReferenceEntry> reference_entries(std::string_view text) {
  std::vector<std::string_view> lines;
  std::vector<ReferenceEntry> entries;
  for_each_reference_piece(text, [&](const ReferencePiece& piece) {
    // A long line comes as several pieces, but only its first has offset 0, so each line is stored
    // once.
    if (piece.offset == 0) lines.push_back(piece.line);
    std::size_t backslash = entry_backslash(piece.text);
    if (backslash == std::string_view::npos) return;
    EntryFields fields = entry_fields(piece.text, backslash);
    // Runs are found in order, so a third one means that row and col are there too.
    if (fields.code_run.empty()) return;
    ReferenceEntry entry;
    entry.line_number = piece.line_number;
    entry.row = form_number_of(fields.row);
    entry.col = form_number_of(fields.col);
    entry.code = fields.code();
    // code_run points into piece.text, so the difference is the code's place: 8 in "\+12&45&37&x",
    // which leaves "7&x" from 9 on as the rest.
    std::size_t after_code =
        piece.offset + static_cast<std::size_t>(fields.code_run.data() - piece.text.data()) + 1;
    entry.rest =
        after_code < piece.line.size() ? piece.line.substr(after_code) : std::string_view{};
    entries.push_back(entry);
  });
  for (ReferenceEntry& entry : entries) {
    // line_number counts from 1, so as an index it already means the line below the entry.
    for (std::size_t next = static_cast<std::size_t>(entry.line_number);
         next < lines.size() && is_continuation(lines[next]); ++next) {
      entry.continuations.push_back(lines[next]);
    }
  }
  return entries;
}
