#include "kestan/menu/form_report.h"

#include <iterator>
#include <string>

#include "common/codes.h"
#include "common/printf.h"

namespace {

// One of the six lists: its header, and the forms m whose entry holds a
// code of one group, looked up at row m, column f ("does m imply f") or at
// row f, column m ("does f imply m").
struct FormList {
  std::string (*header)(int f);
  bool scans_column;
  bool (*in_group)(char code);
};

constexpr FormList kLists[] = {
    {[](int f) {
       return strprintf("\n\n%s%d%s\n", "The following forms imply form ", f, " in ZF^0.");
     },
     true, is_implication},
    {[](int f) {
       return strprintf("\n\n%s%d%s\n", "Form ", f, " implies the following forms in ZF^0:  ");
     },
     false, is_implication},
    {[](int f) {
       return strprintf("\n\n%s%s%d%s\n", "The following forms do not ", "imply form ", f,
                        " in ZF^0");
     },
     true, is_zf0_non_implication},
    {[](int f) {
       return strprintf("\n\n%s%s%d%s\n", "The following forms do not ", "imply form ", f,
                        " in ZF");
     },
     true, is_zf_non_implication},
    {[](int f) {
       return strprintf("\n\n%s%d%s%s\n", "Form ", f, " does not imply the following forms ",
                        "in ZF^0:  ");
     },
     false, is_zf0_non_implication},
    {[](int f) {
       return strprintf("\n\n%s%d%s%s\n", "Form ", f, " does not imply the following forms ",
                        "in ZF:  ");
     },
     false, is_zf_non_implication},
};

// The header and the numbers of one list, ten to a line; the last line is
// ended only when it holds ten.
std::string list_text(const Session& s, const FormList& list, int f) {
  std::string text = list.header(f);
  int counter = 0;
  for (int m = 0; m <= s.last; ++m) {
    char code = list.scans_column ? s.tables.table1[static_cast<size_t>(m)][static_cast<size_t>(f)]
                                  : s.tables.table1[static_cast<size_t>(f)][static_cast<size_t>(m)];
    if (!list.in_group(code)) continue;
    text += strprintf("%4d,", m);
    if (++counter == 10) {
      text += "\n";
      counter = 0;
    }
  }
  return text;
}

}  // namespace

// Item 3: everything table 1 says about one form, in six lists. The screen
// gets all six with a pause after each of the first five; the copy file
// then gets the same lists without the pauses.
Ending show_form_report(Session& s) {
  show(s, strprintf("\n\n%s\n", "Enter the form number followed by <enter>."));
  NumberAnswer form = read_number(s);
  // The rest of the answer's line goes, so the first pause waits for a new
  // line; an answer that is no number has already lost its line.
  if (form.is_number()) discard_line(s);
  if (!is_form(s, form)) {
    refuse_form_number(s);
    return Ending::menu;
  }
  int f = static_cast<int>(form.value);
  for (Sink sink : sinks(s)) {
    for (const FormList& list : kLists) {
      write_to(s, sink, list_text(s, list, f));
      // No pause after the last list: the prompt follows.
      if (sink == Sink::screen && &list != &kLists[std::size(kLists) - 1]) {
        show(s, strprintf("\n%s\n", "Type <enter> for more."));
        read_line(s);
      }
    }
  }
  return Ending::prompt;
}
