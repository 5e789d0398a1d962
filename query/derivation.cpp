// Item 6: how a derived entry of table 1 follows from entries with a
// reference, through the intermediate forms of table 2.

#include <optional>

#include "common/codes.h"
#include "common/printf.h"
#include "query/derivation_chain.h"
#include "query/menu_items.h"

namespace {

struct Entry {
  int row = 0;
  int col = 0;
};

// "row,column": a number, a comma right after it, a number. Anything else,
// or a form outside the tables, gives nothing; after a missing comma the
// rest of the line goes too, so that it is not taken as a menu choice.
std::optional<Entry> read_entry(Session& s) {
  NumberAnswer row = read_number(s);
  if (!row.is_number()) return std::nullopt;
  if (!s.answers.take(',')) {
    discard_line(s);
    return std::nullopt;
  }
  NumberAnswer col = read_number(s);
  if (!is_form(s, row) || !is_form(s, col)) return std::nullopt;
  return Entry{static_cast<int>(row.value), static_cast<int>(col.value)};
}

// The pieces of a chain but its last form, `per_line` pieces to a line.
std::string chain_pieces(const FormList& chain, const char* joint, int per_line) {
  std::string text;
  int count = 0;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    text += strprintf("%s%d%s", "form ", chain[i], joint);
    if (++count == per_line) {
      text += "\n";
      count = 0;
    }
  }
  return text;
}

std::string unexplained(Entry e) {
  return strprintf("\n%s%d,%d%s\n", "Table 2 does not explain the entry at position ", e.row,
                   e.col, ".");
}

// Codes "4" and "6": the implications on the row side, those on the column
// side, and the referenced non-implication between their ends.
std::string non_implication_report(Session& s, Entry e) {
  if (!walk_non_implication(s.im, s.r1, e.row, e.col, s.implyr, s.cimply) ||
      !expand_chain(s.im, s.r1, ChainOrder::implied_by, s.implyr) ||
      !expand_chain(s.im, s.r1, ChainOrder::implies, s.cimply)) {
    return unexplained(e);
  }
  std::string text = strprintf("\n%s%d%s%d%s\n%s\n", "Form ", e.row, " does not imply form ",
                               e.col, " because of the following,",
                               "all of which are referenced in RFB1:");
  text += chain_pieces(s.implyr, " is implied by ", 3);
  if (s.implyr.size() > 1) text += strprintf("%s%d\n%s\n", "form ", s.implyr.back(), "and");
  text += chain_pieces(s.cimply, " implies ", 4);
  if (s.cimply.size() > 1) text += strprintf("%s%d\n%s\n", "form ", s.cimply.back(), "and");
  return text + strprintf("%s%d%s%d\n", "form ", s.implyr.back(), " does not imply form ",
                          s.cimply.back());
}

// Code "2": the chain of referenced implications from the row form to the
// column form.
std::string implication_report(Session& s, Entry e) {
  s.cimply.assign({static_cast<int16_t>(e.row), static_cast<int16_t>(e.col)});
  if (!expand_chain(s.im, s.r1, ChainOrder::implies, s.cimply)) return unexplained(e);
  std::string text =
      strprintf("%s%d%s%d\n%s\n%s\n", "Form ", e.row, " implies form ", e.col,
                "because of the following implications", "all of which are referenced in RFB1");
  text += chain_pieces(s.cimply, " implies ", 4);
  return text + strprintf("%s%d\n", "form ", e.col);
}

std::string unknown_report(Entry e, bool referenced) {
  std::string text = strprintf("\n%s\n%s%d%s%d\n", "It is unknown whether or not", "form ",
                               e.row, "implies form ", e.col);
  if (referenced) text += strprintf("%s\n", "There is a reference in RFB1.");
  return text;
}

// The report for the entry's code; a character that is no code gets none.
std::string explanation(Session& s, Entry e) {
  char code = s.im[e.row][e.col];
  if (!is_code(code)) return "";
  if (is_unknown(code)) return unknown_report(e, is_referenced(code));
  if (is_derived(code)) {
    return is_implication(code) ? implication_report(s, e) : non_implication_report(s, e);
  }
  const char* relation = is_implication(code) ? " implies form " : " does not imply form ";
  return strprintf("\n%s%d%s%d\n%s\n", "Form ", e.row, relation, e.col,
                   "There is a reference in RFB1.");
}

}  // namespace

Ending explain_derivation(Session& s) {
  show(s, strprintf("\n\n%s\n%s\n", "Enter row and column numbers of the entry you ",
                    "want to see.  row,column <ret>:  "));
  show(s, strprintf("\n%s\n%s%d\n", "Both the row and column number you enter must be between ",
                    " 0 and ", s.last));
  std::optional<Entry> entry = read_entry(s);
  if (!entry) {
    refuse_form_number(s);
    return Ending::menu;
  }
  report(s, explanation(s, *entry));
  report(s, strprintf("\n%s%d,%d%s%c\n", "The entry at position ", entry->row, entry->col,
                      " is  ", s.im[entry->row][entry->col]));
  return Ending::prompt;
}
