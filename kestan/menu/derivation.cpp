/*
 * Explains one entry of table 1: the user names a row and a column, the entry's code selects a
 * report, and the report and a closing line with the code itself go out. For derived codes the
 * chain helpers first build the list of forms from both tables, and text is made only once that
 * has succeeded. A failure therefore gives a single line in place of a partial chain.
 */
#include "kestan/menu/derivation.h"

#include "common/codes.h"
#include "common/printf.h"
#include "kestan/derivation_chain.h"
#include "kestan/form_pair.h"

namespace {

// Both numbers index table 1 directly, so they must lie in 0 to the last form; explain_derivation
// turns other answers away before it builds one.
struct Entry {
  int row = 0;
  int col = 0;
};

// The pieces of a chain but its last form, `per_line` pieces to a line.
std::string chain_pieces(const FormList& chain, const char* joint, int per_line) {
  // The chain 2, 3, 4 joined by " implies " gives "form 2 implies form 3 implies ", and the caller
  // adds "form 4". A chain of one form gives no text.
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
  return strprintf("\n%s%d,%d%s\n", "Table 2 does not explain the entry at position ", e.row, e.col,
                   ".");
}

// Codes "4" and "6": the implications on the row side, those on the column
// side, and the referenced non-implication between their ends.
std::string non_implication_report(const Session& s, Entry e) {
  FormList row_side;
  FormList column_side;
  const Tables& t = s.tables;
  // The walk must come first, as it fills the two lists that the expansions then work on. With 4
  // not implying 5 because 2 implies 4, 5 implies 6 and 2 does not imply 6, the sides run from 4
  // to 2 and from 5 to 6; if 2 implies 4 only through 3, the row side becomes 4, 3, 2.
  if (!walk_non_implication(t.table1, t.table2, e.row, e.col, row_side, column_side) ||
      !expand_chain(t.table1, t.table2, ChainOrder::implied_by, row_side) ||
      !expand_chain(t.table1, t.table2, ChainOrder::implies, column_side)) {
    return unexplained(e);
  }
  std::string text =
      strprintf("\n%s%d%s%d%s\n%s\n", "Form ", e.row, " does not imply form ", e.col,
                " because of the following,", "all of which are referenced in RFB1:");
  text += chain_pieces(row_side, " is implied by ", 3);
  // A side of one form took no step, so its line and the "and" are left out and the closing
  // sentence alone names it.
  if (row_side.size() > 1) text += strprintf("%s%d\n%s\n", "form ", row_side.back(), "and");
  text += chain_pieces(column_side, " implies ", 4);
  if (column_side.size() > 1) text += strprintf("%s%d\n%s\n", "form ", column_side.back(), "and");
  return text + strprintf("%s%d%s%d\n", "form ", row_side.back(), " does not imply form ",
                          column_side.back());
}

// Code "2": the chain of referenced implications from the row form to the
// column form.
std::string implication_report(const Session& s, Entry e) {
  // The chain starts as its two ends and is expanded in place: 2, 4 through 3 becomes 2, 3, 4.
  // Braces forbid narrowing, hence the casts.
  FormList chain{static_cast<int16_t>(e.row), static_cast<int16_t>(e.col)};
  if (!expand_chain(s.tables.table1, s.tables.table2, ChainOrder::implies, chain))
    return unexplained(e);
  std::string text =
      strprintf("%s%d%s%d\n%s\n%s\n", "Form ", e.row, " implies form ", e.col,
                "because of the following implications", "all of which are referenced in RFB1");
  text += chain_pieces(chain, " implies ", 4);
  return text + strprintf("%s%d\n", "form ", e.col);
}

std::string unknown_report(Entry e, bool referenced) {
  std::string text = strprintf("\n%s\n%s%d%s%d\n", "It is unknown whether or not", "form ", e.row,
                               "implies form ", e.col);
  if (referenced) text += strprintf("%s\n", "There is a reference in RFB1.");
  return text;
}

// The report for the entry's code; a character that is no code gets none.
std::string explanation(const Session& s, Entry e) {
  char code = s.tables.table1[e.row][e.col];
  if (!is_code(code)) return "";
  // Unknown codes 0 and 7 leave here and derived codes 2, 4 and 6 next, so the last lines see just
  // 1, 3 and 5, which all have a reference.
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
  // Anything but two forms, of any shape, fails as a form number does.
  FormPair pair = read_form_pair(s);
  if (pair.kind != FormPair::Kind::pair) {
    refuse_form_number(s);
    return Ending::menu;
  }
  Entry entry{pair.n, pair.k};
  report(s, explanation(s, entry));
  // This line follows even an empty report, and %c writes the entry's byte as it is, a zero byte
  // included.
  report(s, strprintf("\n%s%d,%d%s%c\n", "The entry at position ", entry.row, entry.col, " is  ",
                      s.tables.table1[entry.row][entry.col]));
  return Ending::prompt;
}
