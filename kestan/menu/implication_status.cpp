#include "kestan/menu/implication_status.h"

#include <string>

#include "common/codes.h"
#include "common/printf.h"
#include "kestan/form_pair.h"

// The sentence that says what the code at row n, column k means; nothing
// for an entry that holds no code.
std::string status_sentence(char code, int n, int k) {
  const char* first = "form ";
  const char* third = nullptr;
  const char* fifth = nullptr;
  if (is_implication(code)) {
    third = " implies form ";
    fifth = ".";
  } else if (is_zf_non_implication(code)) {
    third = " does not imply form ";
    fifth = " in ZF.";
  } else if (is_zf0_non_implication(code)) {
    third = " does not imply form ";
    fifth = " in ZF$^0$.";
  } else if (is_unknown(code)) {
    first = "the status of the implication <form ";
    third = " implies form ";
    fifth = "> is unknown";
  } else {
    return "";
  }
  return strprintf("%s%d%s%d%s\n", first, n, third, k, fifth);
}

// Item 2: the code of table 1 for one implication, and what it means.
Ending show_implication_status(Session& s) {
  // Asked until both numbers are forms: a pair out of range is told so, an
  // answer of another shape just asked again.
  FormPair pair;
  while (pair.kind != FormPair::Kind::pair) {
    show(s, strprintf("\n\n%s%s\n%s\n", "To see the status of the implication ",
                      " <form n implies form k> type:", "n,k  <enter>."));
    pair = read_form_pair(s);
    if (pair.kind == FormPair::Kind::out_of_range) {
      show(s, strprintf("\n%s\n%s%d", "n and k must be non-negative", " integers less than ",
                        s.last + 1));
    }
  }
  auto [kind, n, k] = pair;
  char code = s.tables.table1[static_cast<size_t>(n)][static_cast<size_t>(k)];
  report(s, strprintf("\n\n%s%3d%s%3d%s%c\n", "The entry at position (", n, ",", k, ") is ", code) +
                strprintf("%s\n", "This means that ") + status_sentence(code, n, k) +
                strprintf("\n%s\n%s\n",
                          "Choose option 1 from the main menu to see more on the meanings",
                          " of the implication codes."));
  return Ending::prompt;
}
