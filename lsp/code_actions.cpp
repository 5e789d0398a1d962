/*
 * Walks the entries of an analysed reference file once, in their stored order, and turns
 * superfluous lines into quick fixes that each delete one line. A map remembers which line gave a
 * pair and code first, so a later entry can be told from a repeat. Entry lines count from 1, while
 * the asked range and the protocol's positions count from 0.
 */
#include "lsp/code_actions.h"

#include <map>
#include <string>
#include <utility>

#include "common/codes.h"
#include "common/fixed_entries.h"

namespace {

// The action that deletes line `line` with its line end.
Json removal(const Document& document, const TextLines& lines, int line, std::string title) {
  Json from = {{"line", line}, {"character", 0}};
  // The last line has no line end to take: it is emptied.
  Json to = line + 1 < lines.count()
                ? Json{{"line", line + 1}, {"character", 0}}
                : position(lines, line, lines.line(line).size(), document.text.latin1);
  Json edit = {{"range", {{"start", from}, {"end", to}}}, {"newText", ""}};
  return {{"title", std::move(title)},
          {"kind", "quickfix"},
          {"edit", {{"changes", {{document.uri, Json::array({edit})}}}}}};
}

}  // namespace

Json code_actions(const Document& document, int first, int last) {
  Json actions = Json::array();
  if (!document.reference) return actions;
  // The first line that gives each pair each code.
  std::map<std::pair<std::pair<int, int>, char>, int> first_line;
  int removed = 0;  // one action per line
  TextLines lines(document.text.bytes);
  for (const PlacedEntry& entry : document.reference->read.entries) {
    if (entry.row < 0 || entry.col < 0 || !is_referenced(entry.code)) continue;
    // The entry is recorded before the range test, so a repeat inside the asked lines still finds
    // a first line above them. On a repeat, emplace leaves the stored line as it is.
    auto [earlier, inserted] =
        first_line.emplace(std::pair{std::pair{entry.row, entry.col}, entry.code}, entry.line);
    int line = entry.line - 1;
    // `removed` holds just the last line offered, counted from 1, so this catches further entries
    // of a line as long as they follow one another in the list.
    if (line < first || line > last || line + 1 == removed) continue;
    std::string pair = std::to_string(entry.row) + "," + std::to_string(entry.col);
    if (is_fixed_entry(entry.row, entry.col)) {
      actions.push_back(removal(document, lines, line,
                                "Remove line " + std::to_string(entry.line) + ": " + pair +
                                    " is a fixed entry, which replaces it"));
      removed = entry.line;
    } else if (!inserted && earlier->second != entry.line) {
      // A pair repeated within one line finds that same line as its first, and does not get the
      // line deleted.
      actions.push_back(removal(document, lines, line,
                                "Remove line " + std::to_string(entry.line) + ": line " +
                                    std::to_string(earlier->second) + " gives " + pair +
                                    " the same code"));
      removed = entry.line;
    }
  }
  return actions;
}
