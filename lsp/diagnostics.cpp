#include "lsp/diagnostics.h"

#include <map>
#include <string>
#include <utility>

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

// The range of a diagnostic of --check: its span, the whole line without
// one, the start of the file for the file as a whole.
Json range_of(const TextLines& lines, const Diagnostic& d, bool latin1) {
  if (d.line <= 0) return range(lines, 0, 0, 0, latin1);
  int line = d.line - 1;
  if (d.span.column <= 0) return line_range(lines, line, latin1);
  return range(lines, line, static_cast<std::size_t>(d.span.column - 1),
               static_cast<std::size_t>(d.span.end_column), latin1);
}

Json reference_diagnostics(const Document& document) {
  const TextLines lines(document.text.bytes);
  bool latin1 = document.text.latin1;
  Json diagnostics = Json::array();
  for (const DiagnosticGroup& group : document.reference->groups) {
    std::string message = group.head.text;
    Json related = Json::array();
    for (const Diagnostic& note : group.notes) {
      // A note about no line (a fixed entry) has no place to point to.
      if (note.line <= 0) {
        message += "\n" + note.text;
        continue;
      }
      related.push_back(
          {{"location", {{"uri", document.uri}, {"range", range_of(lines, note, latin1)}}},
           {"message", note.text}});
    }
    Json diagnostic = {{"range", range_of(lines, group.head, latin1)},
                       {"severity", lsp_severity(group.head.severity)},
                       {"source", "tabfill"},
                       {"message", std::move(message)}};
    if (!related.empty()) diagnostic["relatedInformation"] = std::move(related);
    diagnostics.push_back(std::move(diagnostic));
  }
  return diagnostics;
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

Json forms_diagnostics(const Document& document) {
  const TextLines lines(document.text.bytes);
  Json diagnostics = Json::array();
  std::map<int, int> first_line_of;
  for (const FormsEntry& entry : document.forms->entries) {
    if (entry.fault != FormsFault::none) {
      int line = (entry.fault_line > 0 ? entry.fault_line : entry.line) - 1;
      diagnostics.push_back({{"range", line_range(lines, line, false)},
                             {"severity", 1},
                             {"source", "tabfill"},
                             {"message", fault_text(entry.fault)}});
    }
    if (entry.form < 0) continue;
    auto [first, inserted] = first_line_of.emplace(entry.form, entry.line);
    if (inserted) continue;
    Json related = Json::array(
        {{{"location",
           {{"uri", document.uri}, {"range", line_range(lines, first->second - 1, false)}}},
          {"message", "form " + std::to_string(entry.form) + " is first given here"}}});
    diagnostics.push_back(
        {{"range", line_range(lines, entry.line - 1, false)},
         {"severity", 1},
         {"source", "tabfill"},
         {"message", "form " + std::to_string(entry.form) + " is given again (first at line " +
                         std::to_string(first->second) + ")"},
         {"relatedInformation", std::move(related)}});
  }
  return diagnostics;
}

}  // namespace

Json publish_diagnostics_params(const Document& document) {
  Json diagnostics = document.kind == DocumentKind::forms ? forms_diagnostics(document)
                                                          : reference_diagnostics(document);
  return {{"uri", document.uri}, {"diagnostics", std::move(diagnostics)}};
}
