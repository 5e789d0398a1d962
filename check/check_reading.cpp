#include "check/check_reading.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "common/codes.h"
#include "common/decimal.h"
#include "common/fixed_entries.h"
#include "common/implication_graph.h"
#include "common/reference_entries.h"

namespace {

// An entry piece that gives two form numbers of at most 999 and a code digit.
struct ReadEntry {
  int line = 0;
  int row = 0, col = 0;
  char code = '\0';
  Span whole;
};

// Columns of the line that `part` of the piece takes, at least one.
Span span_in(const ReferencePiece& piece, std::string_view part) {
  int first =
      static_cast<int>(piece.offset + static_cast<std::size_t>(part.data() - piece.text.data())) +
      1;
  return {first, first + static_cast<int>(std::max<std::size_t>(part.size(), 1)) - 1};
}

// The piece without its line end.
std::string_view without_line_end(std::string_view piece) {
  while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.remove_suffix(1);
  return piece;
}

std::size_t digit_runs(std::string_view field) {
  std::size_t runs = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    runs += is_decimal_digit(field[i]) && (i == 0 || !is_decimal_digit(field[i - 1]));
  }
  return runs;
}

// Where tabfill's reading of an entry piece by its digit runs parts from
// the fields between its ampersands that the line shows, and why.
struct Misread {
  Span span;
  std::string why;
};

// The first of the first three fields (after "\+", between "&"s) that does
// not hold the one number it should: the runs tabfill takes then come from
// other fields than the line shows. Nothing for a piece without two "&".
std::optional<Misread> misread(const ReferencePiece& piece, std::size_t backslash) {
  static const char* const kOrdinal[] = {"first", "second", "third"};
  std::string_view text = without_line_end(piece.text);
  std::size_t start = backslash + 2;
  std::vector<std::size_t> ends;  // where each of the first three fields ends
  for (std::size_t at = text.find('&', start); at != std::string_view::npos && ends.size() < 3;
       at = text.find('&', at + 1)) {
    ends.push_back(at);
  }
  if (ends.size() < 2) return std::nullopt;
  if (ends.size() == 2) ends.push_back(text.size());
  for (std::size_t i = 0; i < 3; ++i) {
    std::size_t begin = i == 0 ? start : ends[i - 1] + 1;
    std::string_view field = text.substr(begin, ends[i] - begin);
    std::size_t runs = digit_runs(field);
    if (runs == 1 || (i == 2 && runs > 1)) continue;
    std::string name = std::string("the ") + kOrdinal[i] + " field";
    if (runs > 1) {
      return Misread{span_in(piece, field), name + " holds " + std::to_string(runs) + " numbers"};
    }
    if (!field.empty()) {
      return Misread{span_in(piece, field),
                     name + (i == 2 ? " holds no digit" : " holds no number")};
    }
    // An empty field: the marks on either side of it.
    std::size_t from = begin - 1;
    std::size_t to = std::min(ends[i], text.size() - 1);
    return Misread{span_in(piece, text.substr(from, to - from + 1)), name + " is empty"};
  }
  return std::nullopt;
}

// "read as 4, 1, code 2": the runs tabfill takes.
std::string read_as(const EntryFields& fields) {
  if (fields.row.empty()) return "read as no form number";
  std::string text = "read as " + std::string(fields.row);
  if (fields.col.empty()) return text + " and no second form number";
  text += ", " + std::string(fields.col);
  if (fields.code_run.empty()) return text + " and no code digit";
  return text + ", code " + fields.code();
}

std::string pair_text(int row, int col) { return std::to_string(row) + "," + std::to_string(col); }

std::string code_text(char code) { return std::string("code ") + code; }

bool has_all_fields(const EntryFields& fields) {
  return !fields.row.empty() && !fields.col.empty() && !fields.code_run.empty();
}

// A form number as the text shows it, or -1 when it is above 999.
int table_form(std::string_view digits) {
  int value = form_number_of(digits);
  return value > kLargestTableForm ? -1 : value;
}

std::string describe(const EntryFields& fields) {
  if (!has_all_fields(fields)) return "an entry line without two form numbers and a code digit";
  return std::string(fields.row) + "," + std::string(fields.col) + " with " +
         code_text(fields.code());
}

// A line that tabfill reads in pieces, when the pieces give other entries
// than the line's text does.
void check_long_line(std::string_view line, int number, std::vector<DiagnosticGroup>& out) {
  if (line.size() <= kReferencePieceLength) return;
  std::size_t backslash = entry_backslash(line);
  std::vector<std::pair<std::size_t, EntryFields>> read;
  for (std::size_t at = 0; at < line.size(); at += kReferencePieceLength) {
    std::string_view piece = line.substr(at, kReferencePieceLength);
    std::size_t piece_backslash = entry_backslash(piece);
    if (piece_backslash != std::string_view::npos)
      read.emplace_back(at, entry_fields(piece, piece_backslash));
  }
  if (backslash == std::string_view::npos
          ? read.empty()
          : read.size() == 1 && read[0].first == 0 &&
                describe(read[0].second) == describe(entry_fields(line, backslash))) {
    return;
  }
  // A line of a whole file without line ends holds thousands of pieces:
  // the first few are named, the rest counted.
  constexpr std::size_t kNamedPieces = 5;
  std::string as = read.empty() ? "as no entry" : "as";
  for (std::size_t i = 0; i < std::min(read.size(), kNamedPieces); ++i) {
    as += (i == 0 ? " " : "; ") + describe(read[i].second) + " from column " +
          std::to_string(read[i].first + 1);
  }
  if (read.size() > kNamedPieces)
    as += "; and " + std::to_string(read.size() - kNamedPieces) + " more entry pieces";
  Span beyond{static_cast<int>(kReferencePieceLength) + 1, static_cast<int>(line.size())};
  out.push_back(
      single(number, beyond, Severity::warning,
             "line longer than 99 characters: tabfill reads it in pieces of 99 characters, " + as));
}

// A line whose "\+" only blanks and tabs precede, a tab among them: the
// columns from the first tab to the "\+".
std::optional<Span> entry_after_tab(const ReferencePiece& piece) {
  std::string_view text = piece.text;
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos || !is_entry_mark(text.substr(at))) return std::nullopt;
  std::size_t tab = text.substr(0, at).find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  return span_in(piece, text.substr(tab, at + 2 - tab));
}

// The errors of an entry piece that tabfill cannot take as it stands; the
// entry itself when it can. Each says what was read when the fields of the
// line show something else, and marks the field that makes the difference.
std::optional<ReadEntry> read_entry(const ReferencePiece& piece, std::size_t backslash,
                                    int& largest, bool& refused, ReadReference& read) {
  std::vector<DiagnosticGroup>& out = read.diagnostics;
  EntryFields fields = entry_fields(piece.text, backslash);
  int number = piece.line_number;
  std::optional<Misread> wrong = misread(piece, backslash);
  auto report = [&](Span span, Severity severity, const std::string& text) {
    if (wrong) {
      out.push_back(
          single(number, wrong->span, severity, read_as(fields) + ": " + wrong->why + "; " + text));
    } else {
      out.push_back(single(number, span, severity, text));
    }
  };
  PlacedEntry placed;
  placed.line = number;
  std::string_view rest = without_line_end(piece.text).substr(backslash);
  rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
  placed.whole = span_in(piece, rest);
  bool fits = true;
  for (std::string_view run : {fields.row, fields.col}) {
    if (run.empty() || fields.col.empty()) continue;  // tabfill counts only lines with two numbers
    int form = table_form(run);
    if (form < 0) {
      report(span_in(piece, run), Severity::error,
             "form number " + std::string(run) + " is above 999; tabfill builds no tables");
      refused = true;
      fits = false;
    } else {
      largest = std::max(largest, form);
    }
  }
  if (!fields.row.empty() && !fields.col.empty()) {
    placed.row = table_form(fields.row);
    placed.col = table_form(fields.col);
    placed.row_span = span_in(piece, fields.row);
    placed.col_span = span_in(piece, fields.col);
    if (!fields.code_run.empty()) {
      placed.code = fields.code();
      placed.code_span = span_in(piece, fields.code_run.substr(0, 1));
      placed.whole = {placed.row_span.column, placed.code_span.column};
    }
    read.entries.push_back(placed);
  }
  if (!has_all_fields(fields)) {
    report(placed.whole, Severity::error,
           "entry line without two form numbers and a code digit; tabfill stores nothing for it");
    return std::nullopt;
  }
  char code = fields.code();
  if (code != code::kUnknown && !is_referenced(code)) {
    report(placed.code_span, Severity::error,
           std::string("code digit ") + code +
               " is neither a referenced code (1, 3, 5, 7) nor 0; tabfill stores nothing for it");
    return std::nullopt;
  }
  if (!fits) return std::nullopt;
  if (wrong) {
    report({}, Severity::warning,
           "tabfill takes it as " + std::string(fields.row) + "," + std::string(fields.col) +
               " with " + code_text(code));
  }
  return ReadEntry{number, table_form(fields.row), table_form(fields.col), code, placed.whole};
}

// The largest form number when one line alone names it and no line names
// the forms between it and the next largest: most likely a typo, which
// makes those forms exist, each with nothing known.
void warn_of_a_largest_form_apart(int largest, ReadReference& read) {
  const PlacedEntry* only = nullptr;
  // Forms 0 and 1 exist in every database, named or not.
  int next = 1;
  for (const PlacedEntry& e : read.entries) {
    for (int form : {e.row, e.col}) {
      if (form != largest) next = std::max(next, form);
    }
    if (e.row != largest && e.col != largest) continue;
    if (only != nullptr && only->line != e.line) return;
    only = &e;
  }
  if (only == nullptr || largest - next < 2) return;
  std::string forms = largest - next == 2 ? "form " + std::to_string(next + 1)
                                          : "forms " + std::to_string(next + 1) + " to " +
                                                std::to_string(largest - 1);
  Span span = only->col == largest ? only->col_span : only->row_span;
  read.diagnostics.push_back(
      single(only->line, span, Severity::warning,
             "form " + std::to_string(largest) +
                 ", the largest form number, stands on this line alone and the next largest is " +
                 std::to_string(next) + ": it makes " + forms + " exist with no entries"));
}

// The pairs given again, the codes stored as tabfill stores them, and the
// lines whose code the fixed entries replace.
void store(const std::vector<ReadEntry>& entries, ReadReference& read) {
  std::map<std::pair<int, int>, int>
      unknown_line;  // the last "0" line of a pair with nothing stored
  for (const ReadEntry& e : entries) {
    char& stored = read.table1[e.row][e.col];
    int& stored_line = read.line_of[e.row][e.col];
    std::string pair = pair_text(e.row, e.col);
    std::pair<int, char> earlier{0, code::kUnknown};
    if (stored != code::kUnknown) {
      earlier = {stored_line, stored};
    } else if (auto found = unknown_line.find({e.row, e.col}); found != unknown_line.end()) {
      earlier = {found->second, code::kUnknown};
    }
    if (earlier.first > 0 && earlier.second == e.code) {
      read.diagnostics.push_back(single(e.line, e.whole, Severity::note,
                                        pair + " given again with the same " + code_text(e.code) +
                                            ", as at line " + std::to_string(earlier.first)));
    } else if (earlier.first > 0) {
      char kept = is_referenced(e.code) ? e.code : earlier.second;
      DiagnosticGroup group =
          single(e.line, e.whole, Severity::error,
                 pair + " given again with " + code_text(e.code) + " after line " +
                     std::to_string(earlier.first) + " gave " + code_text(earlier.second) +
                     "; tabfill keeps " + code_text(kept));
      group.notes.push_back({earlier.first,
                             Severity::note,
                             pair + " given here with " + code_text(earlier.second),
                             {}});
      read.diagnostics.push_back(std::move(group));
    }
    if (e.code == code::kUnknown) {
      read.diagnostics.push_back(single(e.line, Span{e.whole.end_column, e.whole.end_column},
                                        Severity::warning,
                                        "code 0: nothing known is stored for " + pair));
      if (stored == code::kUnknown) unknown_line[{e.row, e.col}] = e.line;
      continue;
    }
    stored = e.code;
    stored_line = e.line;
    read.span_of[{e.row, e.col}] = e.whole;
    if (is_fixed_entry(e.row, e.col)) {
      std::string what = e.code == code::kImplies
                             ? "the line is not needed"
                             : "the fixed code 1 replaces " + code_text(e.code);
      read.diagnostics.push_back(
          single(e.line, e.whole, Severity::warning,
                 pair + " is a fixed entry (" + fixed_entry_rule(e.row, e.col) + "): " + what));
    }
  }
}

// The fixed entries over what the lines stored, which no line then gives.
void replace_by_fixed_entries(ReadReference& read) {
  put_fixed_entries(read.table1);
  for (std::size_t form = 0; form < read.table1.size(); ++form) {
    read.line_of[form][0] = read.line_of[1][form] = read.line_of[form][form] = 0;
  }
}

}  // namespace

ReadReference read_reference(std::string_view text) {
  ReadReference read;
  std::vector<ReadEntry> entries;
  int largest = 0;
  bool refused = false;
  for_each_reference_piece(text, [&](const ReferencePiece& piece) {
    if (piece.offset == 0) check_long_line(piece.line, piece.line_number, read.diagnostics);
    std::size_t backslash = entry_backslash(piece.text);
    if (backslash == std::string_view::npos) {
      if (std::optional<Span> tab = entry_after_tab(piece)) {
        read.diagnostics.push_back(
            single(piece.line_number, *tab, Severity::warning,
                   "looks like an entry line, but a tab stands before its \\+, "
                   "so tabfill passes it over"));
      }
      return;
    }
    if (std::optional<ReadEntry> entry = read_entry(piece, backslash, largest, refused, read)) {
      entries.push_back(*entry);
    }
  });
  if (largest == 0 && !refused) {
    read.diagnostics.insert(
        read.diagnostics.begin(),
        single(0, Severity::error,
               "no form number above 0; tabfill needs the forms 0 and 1 and builds no tables"));
    refused = true;
  }
  read.builds = !refused;
  if (!refused) warn_of_a_largest_form_apart(largest, read);
  std::size_t forms = static_cast<std::size_t>(std::max(largest, 1)) + 1;
  read.table1.assign(forms, std::vector<char>(forms, code::kUnknown));
  read.line_of.assign(forms, std::vector<int>(forms, 0));
  store(entries, read);
  replace_by_fixed_entries(read);
  return read;
}

Span stored_span(const ReadReference& read, int n, int k) {
  auto found = read.span_of.find({n, k});
  return found == read.span_of.end() ||
                 read.line_of[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] == 0
             ? Span{}
             : found->second;
}

std::vector<std::pair<int, int>> stored_with(const ReadReference& read, char code) {
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t n = 0; n < read.table1.size(); ++n) {
    for (std::size_t k = 0; k < read.table1.size(); ++k) {
      if (read.table1[n][k] == code && read.line_of[n][k] != 0) pairs.emplace_back(n, k);
    }
  }
  return pairs;
}

const char* fixed_entry_rule(int n, int k) {
  if (k == 0) return "every form implies form 0";
  if (n == 1) return "form 1 implies every form";
  return "every form implies itself";
}
