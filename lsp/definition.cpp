/*
 * Answers a jump request in one of two ways, depending on what the position stands on. A form
 * number leads to its entry in the forms file; any other place leads to the lines named by the
 * notes of that line's diagnostics.
 */
#include "lsp/definition.h"

#include <set>

#include "lsp/entry_at.h"

namespace {

// The range is empty, start and end being the same, so it marks the beginning of the line.
Json location(const std::string& uri, int line) {
  Json start = {{"line", line}, {"character", 0}};
  return {{"uri", uri}, {"range", {{"start", start}, {"end", start}}}};
}

}  // namespace

Json definition_result(const Document& document, const BytePosition& at,
                       const std::optional<DataForms>& forms) {
  Json locations = Json::array();
  if (!document.reference) return locations;
  EntryAt found = entry_at(document.reference->read, at.line, at.byte);
  if (found.entry && found.field != EntryField::rest) {
    int form = found.field == EntryField::row ? found.entry->row : found.entry->col;
    if (forms) {
      if (const FormsEntry* entry = forms_entry(*forms->forms, form))
        locations.push_back(location(forms->uri, entry->line - 1));
    }
    // A form number ends the search here even when nothing was found, so the diagnostics are not
    // consulted for it.
    return locations;
  }
  // The set drops lines that several notes name and puts the rest in ascending order.
  std::set<int> noted;
  for (const DiagnosticGroup& group : document.reference->groups) {
    if (group.head.line != at.line + 1) continue;
    for (const Diagnostic& note : group.notes) {
      if (note.line > 0 && note.line != at.line + 1) noted.insert(note.line);
    }
  }
  for (int line : noted) locations.push_back(location(document.uri, line - 1));
  return locations;
}
