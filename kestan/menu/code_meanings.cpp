/*
 * Prints a fixed legend of the codes 0 to 7 and hands control back to the main menu, which then
 * asks whether to return or exit. The text depends on nothing in the session's tables, and the
 * tests compare it character for character, so a change of wording or spacing has to be made there
 * too.
 */
#include "kestan/menu/code_meanings.h"

#include "common/printf.h"

// Item 1: what each implication code of table 1 means. Screen only.
Ending show_code_meanings(Session& s) {
  show(s, strprintf("\n%s\n\n%s\n%s\n%s\n%s\n%s", "If the entry at row n, column k in table 1 is:",
                    "0   we know nothing about the implication <form n implies form k>",
                    "1   form n implies form k and there is a reference in part V",
                    "2   form n implies form k but there is no reference in part V",
                    "    (choose option 6 from the main menu to see how the implication",
                    "    follows from those with references in part V)"));
  // The block before ends without a newline, so the one that opens this format ends its last line.
  // Dropping it would run codes 2 and 3 together.
  show(s, strprintf("\n%s\n%s\n%s\n%s\n%s\n%s",
                    "3   there is a model of ZF in which form n is true and form k",
                    "    is false and a reference may be found in part V",
                    "4   there is a model of ZF in which form n is true and form k",
                    "    is false but no reference in part V (choose option 6 from the",
                    "    main menu to see how the non-implication follows from those",
                    "    with references in part V)"));
  // This last block does end its line, so that the prompt starts on a new one.
  show(s, strprintf("\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n",
                    "5   there is a model of ZF$0$ in which form n is true and form k",
                    "    is false and a reference may be found in part V",
                    "6   there is a model of ZF$^0$ in which form n is true and form k",
                    "    is false but no reference in part V (choose option 6 from the",
                    "    main menu to see how the non-implication follows from those",
                    "    with references in part 5)",
                    "7   it is unknown whether or not form n implies form k and we have",
                    "    found the question asked in the literature; see part V for a",
                    "    a reference"));
  return Ending::prompt;
}
