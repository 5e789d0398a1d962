#include "kestan/menu/model_query.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/printf.h"
#include "kestan/model_file.h"
#include "kestan/model_matching.h"

namespace {

// The lists typed by the user hold ten forms each.
constexpr size_t kMaxRequested = 10;

// Reads one list of forms up to its negative terminator. A number above
// `last`, or an answer that is no number, is refused at once: false, with
// the form-number message shown and the rest of its line discarded.
bool read_forms(Session& s, const char* first_line, Forms& forms) {
  show(s, strprintf("\n%s\n%s\n%s\n", first_line, "Separate form numbers by one or more spaces.",
                    "Terminate your list of forms with -1.  Ten forms maximum"));
  bool surplus = false;
  for (;;) {
    NumberAnswer answer = read_number(s);
    if (answer.is_number() && answer.value < 0) break;
    if (!is_form(s, answer)) {
      // A word has had its line discarded by the read already.
      if (answer.is_number()) discard_line(s);
      refuse_form_number(s);
      return false;
    }
    if (forms.size() < kMaxRequested) {
      forms.push_back(static_cast<int16_t>(answer.value));
    } else {
      surplus = true;
    }
  }
  if (surplus) show(s, strprintf("\n%s\n", "Only the first ten forms of the list count."));
  return true;
}

std::string heading(const Forms& wanted_true, const Forms& wanted_false) {
  std::string text = strprintf("\n%s", "Form");
  if (wanted_true.size() >= 2) text += strprintf("%s", "s");
  text += strprintf("%s", " ");
  for (int16_t form : wanted_true) text += strprintf("%d%s", form, ", ");
  text += strprintf("%s", wanted_true.size() >= 2 ? "are true" : "is true");
  text += strprintf("\n%s", "and form");
  if (wanted_false.size() >= 2) text += strprintf("%s", "s");
  text += strprintf("%s", " ");
  for (int16_t form : wanted_false) text += strprintf("%d%s", form, ", ");
  text += strprintf("%s\n%s\n", wanted_false.size() >= 2 ? "are false" : "is false",
                    "in the following models");
  return text;
}

// Reads whole lines until one is not empty; the first is the rest of the
// line that ended the FALSE list. True for "r" or "R": ask again.
bool repeat_asked(Session& s) {
  show(s, strprintf("\n\n%s%s\n%s", "Repeat Program with a new list of forms? ---", " r <enter>",
                    "Return to main menu --- m <enter>"));
  std::string yes;
  while (yes.empty()) yes = read_line(s);
  return yes[0] == 'r' || yes[0] == 'R';
}

}  // namespace

Ending query_models(Session& s) {
  ModelFile models;
  bool opened = models.open(s.folder, s.last);
  for (const std::string& name : models.not_regular()) {
    show(s, strprintf("\n%s%s\n", name.c_str(), " is not a regular file."));
  }
  if (!opened) {
    show(s, strprintf("\n%s\n", "Neither models.tex nor models.dat is present."));
    show(s, strprintf("%s\n", "Menu item 7 requires one of these files"));
    return Ending::menu;
  }
  for (;;) {
    Forms wanted_true;
    Forms wanted_false;
    if (!read_forms(s, "Enter the numbers of the forms that are to be TRUE.", wanted_true) ||
        !read_forms(s, "Enter the numbers of the forms that are to be FALSE.", wanted_false)) {
      break;
    }
    report(s, heading(wanted_true, wanted_false));
    while (std::optional<ModelEntry> entry = models.next_entry()) {
      reduce_entry(s.tables.table1, *entry);
      if (matches(s.tables.table1, *entry, wanted_true, wanted_false)) {
        report(s, strprintf("%s\n", entry->name.c_str()));
      }
    }
    if (!repeat_asked(s)) break;
    models.rewind();
  }
  models.close();
  return Ending::menu;
}
