#include "lsp/diagnostics.h"

#include <map>
#include <string_view>

#include "lsp/editor_text.h"
#include "lsp/json_text.h"

namespace {

// The protocol's severities.
int lsp_severity(Severity severity) {
  switch (severity) {
    case Severity::error:
      return 1;
    case Severity::warning:
      return 2;
    case Severity::note:
      return 3;
  }
  return 3;
}

// How the places of one document are written: its lines, how its bytes
// are counted, its URI as JSON text.
struct Places {
  const TextLines& lines;
  bool latin1;
  std::string uri;  // quoted

  void position(std::string& to, int line, std::size_t byte) const {
    to += "{\"line\":" + std::to_string(line) +
          ",\"character\":" + std::to_string(utf16_units(lines.line(line), byte, latin1)) + "}";
  }
  // Bytes [from, till) of line `line` (from 0).
  void range(std::string& to, int line, std::size_t from, std::size_t till) const {
    to += "{\"start\":";
    position(to, line, from);
    to += ",\"end\":";
    position(to, line, till);
    to += '}';
  }
  void whole_line(std::string& to, int line) const { range(to, line, 0, lines.line(line).size()); }
  // The range of a diagnostic of --check: its span, the whole line without
  // one, the start of the file for the file as a whole.
  void range_of(std::string& to, const Diagnostic& d) const {
    if (d.line <= 0) return range(to, 0, 0, 0);
    if (d.span.column <= 0) return whole_line(to, d.line - 1);
    range(to, d.line - 1, static_cast<std::size_t>(d.span.column - 1),
          static_cast<std::size_t>(d.span.end_column));
  }
  // One entry of related information: the range already written, its
  // message.
  void related(std::string& to, const std::string& range, std::string_view message) const {
    if (!to.empty()) to += ',';
    to += "{\"location\":{\"uri\":" + uri + ",\"range\":" + range + "},\"message\":";
    append_json_string(to, message);
    to += '}';
  }
};

// One diagnostic in the array `out`; `related` the JSON text of its
// related information, empty for none.
void diagnostic(std::string& out, const std::string& range, int severity, std::string_view message,
                const std::string& related) {
  if (out.back() != '[') out += ',';
  out += "{\"range\":" + range + ",\"severity\":" + std::to_string(severity) +
         ",\"source\":\"tabfill\",\"message\":";
  append_json_string(out, message);
  if (!related.empty()) out += ",\"relatedInformation\":[" + related + "]";
  out += '}';
}

void reference_diagnostics(const Document& document, const Places& places, std::string& out) {
  for (const DiagnosticGroup& group : document.reference->groups) {
    std::string message = group.head.text;
    std::string related;
    for (const Diagnostic& note : group.notes) {
      // A note about no line (a fixed entry) has no place to point to.
      if (note.line <= 0) {
        message += "\n" + note.text;
        continue;
      }
      std::string range;
      places.range_of(range, note);
      places.related(related, range, note.text);
    }
    std::string range;
    places.range_of(range, group.head);
    diagnostic(out, range, lsp_severity(group.head.severity), message, related);
  }
}

const char* fault_text(FormsFault fault) {
  switch (fault) {
    case FormsFault::none:
      break;
    case FormsFault::no_number:
      return "\\form is not followed by {N} with digits only";
    case FormsFault::name_unclosed:
      return "\\form{N} is not followed by {NAME} closed on its line";
    case FormsFault::braces_unclosed:
      return "the statement opens a brace that it does not close";
    case FormsFault::brace_unopened:
      return "the statement closes a brace that it did not open";
  }
  return "";
}

void forms_diagnostics(const Document& document, const Places& places, std::string& out) {
  std::map<int, int> first_line_of;
  for (const FormsEntry& entry : document.forms->entries) {
    if (entry.fault != FormsFault::none) {
      std::string range;
      places.whole_line(range, (entry.fault_line > 0 ? entry.fault_line : entry.line) - 1);
      diagnostic(out, range, 1, fault_text(entry.fault), {});
    }
    if (entry.form < 0) continue;
    auto [first, inserted] = first_line_of.emplace(entry.form, entry.line);
    if (inserted) continue;
    std::string form = std::to_string(entry.form);
    std::string first_range, range, related;
    places.whole_line(first_range, first->second - 1);
    places.related(related, first_range, "form " + form + " is first given here");
    places.whole_line(range, entry.line - 1);
    diagnostic(
        out, range, 1,
        "form " + form + " is given again (first at line " + std::to_string(first->second) + ")",
        related);
  }
}

}  // namespace

std::string publish_diagnostics_message(const Document& document, std::optional<int> version) {
  const TextLines lines(document.text.bytes);
  Places places{lines, document.text.latin1, {}};
  append_json_string(places.uri, document.uri);
  std::string out =
      R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" +
      places.uri;
  if (version) out += ",\"version\":" + std::to_string(*version);
  out += ",\"diagnostics\":[";
  if (document.kind == DocumentKind::forms) {
    forms_diagnostics(document, places, out);
  } else {
    reference_diagnostics(document, places, out);
  }
  out += "]}}";
  return out;
}
