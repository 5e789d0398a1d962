/*
 * Turns groups of diagnostics into compiler-style lines or one JSON document, and counts them.
 * Groups pass through shown_groups first, which sorts and cuts them; either printer then takes the
 * result and returns the counts that summary_line puts into words. Both printers count with
 * count_diagnostics, so the two forms agree on the totals. Only the line form needs the file's
 * text, which it indexes once to echo the marked lines.
 */
#include "check/check_diagnostics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "common/reference_entries.h"

namespace {

void count(Severity severity, Counts& counts) {
  switch (severity) {
    case Severity::error:
      ++counts.errors;
      break;
    case Severity::warning:
      ++counts.warnings;
      break;
    case Severity::note:
      ++counts.notes;
      break;
  }
}

std::string counted(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Where each editor line starts, so that the lines the diagnostics name are
// found without reading the text again for each.
class EditorLines {
 public:
  // For "a\nb" the starts are 0 and 2. A text ending in a newline gets one more start at its very
  // end, which reads as an empty line.
  explicit EditorLines(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
      starts_.push_back(at + 1);
    }
  }
  // Line `number`, from 1, without its line end; empty beyond the text.
  std::string_view line(int number) const {
    std::size_t index = static_cast<std::size_t>(number - 1);
    // The test on number comes first because 0 wraps to a huge index above.
    if (number < 1 || index >= starts_.size()) return {};
    std::size_t start = starts_[index];
    // The next start less one leaves out the newline; the last line runs to the end of the text.
    std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] - 1 : text_.size();
    std::string_view line = text_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

void print(std::string_view file, const Diagnostic& d, const EditorLines& lines,
           std::ostream& out) {
  out << file;
  if (d.line > 0) out << ':' << d.line;
  if (d.line > 0 && d.span.column > 0) out << ':' << d.span.column;
  out << ": " << severity_word(d.severity) << ": " << d.text << '\n';
  if (d.line > 0 && d.span.column > 0) {
    Echo shown = echo(lines.line(d.line), d.span);
    out << shown.line << '\n' << shown.carets << '\n';
  }
}

// The lines of the chains, the line in most chains first, then by line.
void print_ranking(std::string_view file, const std::vector<const DiagnosticGroup*>& contradictions,
                   std::ostream& out) {
  std::map<int, int> chains_of_line;
  for (const DiagnosticGroup* group : contradictions) {
    for (int line : group->chain_lines) ++chains_of_line[line];
  }
  std::vector<std::pair<int, int>> ranked(chains_of_line.begin(), chains_of_line.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  out << "Lines in the most contradiction chains:\n";
  for (const auto& [line, chains] : ranked) {
    out << file << ':' << line << ": " << counted(chains, "chain") << '\n';
  }
}

nlohmann::ordered_json line_or_null(int line) {
  return line > 0 ? nlohmann::ordered_json(line) : nullptr;
}

}  // namespace

DiagnosticGroup single(int line, Severity severity, std::string text) {
  return single(line, Span{}, severity, std::move(text));
}

DiagnosticGroup single(int line, Span span, Severity severity, std::string text) {
  DiagnosticGroup group;
  group.head = Diagnostic{line, severity, std::move(text), span};
  return group;
}

const char* severity_word(Severity severity) {
  switch (severity) {
    case Severity::error:
      return "error";
    case Severity::warning:
      return "warning";
    case Severity::note:
      return "note";
  }
  return "note";
}

std::vector<DiagnosticGroup> shown_groups(std::vector<DiagnosticGroup> groups,
                                          std::optional<int> max_errors) {
  // Stable, so groups at the same line keep the order they were made in.
  std::stable_sort(
      groups.begin(), groups.end(),
      [](const DiagnosticGroup& a, const DiagnosticGroup& b) { return a.head.line < b.head.line; });
  int errors = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // The cut waits for an error beyond the limit, so warnings after the last allowed error still
    // show. With a limit of 1 and an error, a warning and an error in turn, the first two stay and
    // the note follows; without the second error there is no note. Only heads count towards the
    // limit.
    if (max_errors && errors >= *max_errors && groups[i].head.severity == Severity::error) {
      groups.resize(i);
      groups.push_back(single(
          0, Severity::note, "stopped after " + counted(*max_errors, "error") + " (--max-errors)"));
      break;
    }
    errors += groups[i].head.severity == Severity::error;
  }
  return groups;
}

Counts count_diagnostics(const std::vector<DiagnosticGroup>& shown) {
  Counts counts;
  for (const DiagnosticGroup& group : shown) {
    count(group.head.severity, counts);
    for (const Diagnostic& note : group.notes) count(note.severity, counts);
  }
  return counts;
}

Counts print_diagnostics(std::string_view file, std::string_view text,
                         const std::vector<DiagnosticGroup>& shown, std::ostream& out) {
  EditorLines lines(text);
  std::vector<const DiagnosticGroup*> contradictions;
  for (const DiagnosticGroup& group : shown) {
    print(file, group.head, lines, out);
    // The span is dropped, so a note never gets an echo of its own.
    for (const Diagnostic& note : group.notes)
      print(file, {note.line, note.severity, note.text, {}}, lines, out);
    if (group.contradiction) contradictions.push_back(&group);
  }
  if (contradictions.size() > 1) print_ranking(file, contradictions, out);
  return count_diagnostics(shown);
}

Counts print_diagnostics_json(const std::vector<FileDiagnostics>& files, std::ostream& out) {
  nlohmann::ordered_json diagnostics = nlohmann::ordered_json::array();
  Counts counts;
  for (const auto& [file, text, shown] : files) {
    for (const DiagnosticGroup& group : shown) {
      const Diagnostic& head = group.head;
      nlohmann::ordered_json notes = nlohmann::ordered_json::array();
      for (const Diagnostic& note : group.notes) {
        notes.push_back(
            {{"file", file}, {"line", line_or_null(note.line)}, {"message", note.text}});
      }
      // The same condition under which the line form prints a column; otherwise both column fields
      // are null.
      bool placed = head.line > 0 && head.span.column > 0;
      diagnostics.push_back(
          {{"file", file},
           {"line", line_or_null(head.line)},
           {"column", placed ? nlohmann::ordered_json(head.span.column) : nullptr},
           {"end_column", placed ? nlohmann::ordered_json(head.span.end_column) : nullptr},
           {"severity", severity_word(head.severity)},
           {"message", head.text},
           {"notes", std::move(notes)}});
    }
    counts += count_diagnostics(shown);
  }
  nlohmann::ordered_json document = {{"diagnostics", std::move(diagnostics)},
                                     {"errors", counts.errors},
                                     {"warnings", counts.warnings},
                                     {"notes", counts.notes}};
  // A file name need not be UTF-8; what is not is replaced, not refused.
  out << document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  return counts;
}

std::string summary_line(const Counts& counts) {
  return counted(counts.errors, "error") + ", " + counted(counts.warnings, "warning") + ", " +
         counted(counts.notes, "note");
}

// Works in two steps: it picks the piece holding the column, then builds the shown line and the
// carets side by side, so that both grow by the same width for each byte.
Echo echo(std::string_view line, Span span) {
  constexpr std::size_t kTabStop = 8;
  std::size_t column = static_cast<std::size_t>(std::max(span.column, 1));
  // Integer division rounds down to the start of a piece: the column just after a full piece
  // belongs to the next one.
  std::size_t piece_start = (column - 1) / kReferencePieceLength * kReferencePieceLength;
  // The min keeps substr from throwing when the column lies beyond the line.
  std::string_view piece = line.substr(std::min(piece_start, line.size()), kReferencePieceLength);
  // An end before the column, such as 0, shrinks the range to the single column.
  std::size_t end = static_cast<std::size_t>(std::max(span.end_column, span.column));
  // A range running on into the next piece is marked only up to the end of this one.
  std::size_t last = std::min(end, piece_start + kReferencePieceLength);
  Echo shown;
  // Tabs become blanks up to the next tab stop, so that the carets stand
  // under what they mark whatever the terminal's tabs.
  auto mark = [&](std::size_t at, std::size_t width) {
    // Here at counts from 0 but columns from 1, so an inclusive end column serves as an exclusive
    // bound: columns 3 to 5 give two blanks, '^' and two '~'. Past the range nothing is added.
    char c = at + 1 < column ? ' ' : at + 1 == column ? '^' : at < last ? '~' : '\0';
    if (c == '\0') return;
    shown.carets += c;
    shown.carets.append(width - 1, c == ' ' ? ' ' : '~');
  };
  for (std::size_t i = 0; i < piece.size(); ++i) {
    char c = piece[i];
    auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      // Between 1 and 8 blanks, counted from the start of the shown piece: after 3 characters a
      // tab takes 5, after 8 a full 8.
      std::size_t width = kTabStop - shown.line.size() % kTabStop;
      shown.line.append(width, ' ');
      mark(piece_start + i, width);
      continue;
    }
    // Control characters (C0, DEL and C1) would move or recolour the
    // terminal; a '?' keeps the columns.
    bool control = byte < 0x20 || (byte >= 0x7f && byte < 0xa0);
    shown.line += control ? '?' : c;
    mark(piece_start + i, 1);
  }
  // A range at or past the end of the piece still gets its caret.
  if (shown.carets.find('^') == std::string::npos) {
    // The caret goes just behind the text: for the line "ab" and column 9 it stands in the third
    // place. An empty line gets a lone caret.
    shown.carets.append(shown.line.size() - std::min(shown.line.size(), shown.carets.size()), ' ');
    shown.carets += '^';
  }
  return shown;
}
