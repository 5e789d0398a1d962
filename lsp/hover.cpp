/*
 * Composes the plain text shown for a position in a reference file. On a form number it gives the
 * form's name and statement; elsewhere on an entry it gives what is known of the pair, what the
 * line contributes, and both names. The contribution is found by reading the text again without
 * the line and comparing the two closures, so it includes consequences and not just the pair
 * written there.
 */
#include "lsp/hover.h"

#include <string_view>
#include <vector>

#include "closure/final_closure.h"
#include "lsp/entry_at.h"

namespace {

// The pairs named for what a line adds; the others are counted.
constexpr int kListedPairs = 5;

std::string form_text(int form) { return "form " + std::to_string(form); }

// The order of the arguments matters: the question is whether `n` implies `k`, and the reverse is
// a separate one.
std::string status(const FinalClosure& closure, int n, int k) {
  std::string a = form_text(n), b = form_text(k);
  switch (closure.final_class(n, k)) {
    case FinalClosure::Class::implied:
      return a + " implies " + b;
    case FinalClosure::Class::not_zf:
      return a + " does not imply " + b + " in ZF";
    case FinalClosure::Class::not_zf0:
      return a + " does not imply " + b + " in ZF^0";
    case FinalClosure::Class::open:
      return "whether " + a + " implies " + b + " is an open question";
    case FinalClosure::Class::unknown:
      break;
  }
  return "nothing is known of whether " + a + " implies " + b;
}

// An open question counts as unsettled, just as an unknown one does.
bool settled(FinalClosure::Class c) {
  return c == FinalClosure::Class::implied || c == FinalClosure::Class::not_zf ||
         c == FinalClosure::Class::not_zf0;
}

// The text with line `line` (from 1) emptied, its line end kept so that
// the other lines keep their numbers.
std::string without_line(std::string_view text, int line) {
  TextLines lines(text);
  std::size_t from = lines.start(line - 1);
  std::size_t to = from + lines.line(line - 1).size();
  return std::string(text.substr(0, from)) + std::string(text.substr(to));
}

// "This line settles 3 pairs that the other lines do not: 12,4 12,5 13,4".
std::string what_the_line_adds(const Document& document, const FinalClosure& with, int line) {
  // This reads and closes the whole remaining text anew each time it is called.
  ReadReference others = read_reference(without_line(document.text.bytes, line));
  FinalClosure without(others.table1);
  int counted = 0;
  std::string listed;
  for (int x = 0; x < with.forms(); ++x) {
    for (int y = 0; y < with.forms(); ++y) {
      FinalClosure::Class c = with.final_class(x, y);
      if (!settled(c)) continue;
      // Without the line the table can be smaller, so the bounds are tested before the class is
      // asked for. A pair settled both ways but with different classes counts as added.
      if (x < without.forms() && y < without.forms() && without.final_class(x, y) == c) continue;
      // Counting goes on past the listed pairs for the total: with 7 pairs, five are named and the
      // text ends in "and 2 more".
      if (++counted <= kListedPairs) listed += " " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  if (counted == 0) return "This line settles no pair that the other lines do not.";
  std::string text = "This line settles " + std::to_string(counted) +
                     (counted == 1 ? " pair" : " pairs") + " that the other lines do not:" + listed;
  if (counted > kListedPairs) text += " and " + std::to_string(counted - kListedPairs) + " more";
  return text;
}

std::string name_line(const FormsFile* forms, int form) {
  const FormsEntry* entry = forms ? forms_entry(*forms, form) : nullptr;
  // The two texts keep a missing file apart from a file that has no usable entry for the form.
  if (!entry) return form_text(form) + (forms ? " is not in forms.tex" : ": no forms.tex");
  return form_text(form) + ": " + entry->name;
}

std::string form_hover(const FormsFile* forms, int form) {
  // A negative number marks a form that was not stored, so it is answered before any lookup.
  if (form < 0) return "a form number above 999: tabfill stores nothing for this line";
  const FormsEntry* entry = forms ? forms_entry(*forms, form) : nullptr;
  if (!entry) return name_line(forms, form);
  return name_line(forms, form) + "\n\n" + entry->statement;
}

}  // namespace

std::optional<std::string> hover_text(const Document& document, const BytePosition& at,
                                      const FormsFile* forms) {
  if (!document.reference) return std::nullopt;
  EntryAt found = entry_at(document.reference->read, at.line, at.byte);
  if (!found.entry) return std::nullopt;
  const PlacedEntry& entry = *found.entry;
  // A position on a form number needs just that number, so this comes before the test of the whole
  // pair.
  if (found.field == EntryField::row) return form_hover(forms, entry.row);
  if (found.field == EntryField::col) return form_hover(forms, entry.col);
  const ReadReference& read = document.reference->read;
  int forms_read = static_cast<int>(read.table1.size());
  // Both numbers must lie within the table before the closure is asked about them.
  if (entry.row < 0 || entry.col < 0 || entry.row >= forms_read || entry.col >= forms_read)
    return "a form number above 999: tabfill stores nothing for this line";
  const FinalClosure& closure = document.reference->closure;
  std::string text;
  // A contradiction is announced first, and the rest of the text still follows.
  if (!closure.consistent()) text = "The entries contradict one another (see the errors).\n";
  text += status(closure, entry.row, entry.col) + "\n";
  text += what_the_line_adds(document, closure, entry.line) + "\n";
  text += name_line(forms, entry.row) + "\n" + name_line(forms, entry.col);
  return text;
}

Json hover_result(const Document& document, const BytePosition& at, const FormsFile* forms) {
  std::optional<std::string> text = hover_text(document, at, forms);
  // A null result is the protocol's way to say that there is nothing to show.
  if (!text) return nullptr;
  return {{"contents", {{"kind", "plaintext"}, {"value", *text}}}};
}
