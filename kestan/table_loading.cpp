/*
 * Frames the reading of both tables with the start-up messages and leaves the largest form number
 * in the session for later range checks.
 */
#include "kestan/table_loading.h"

#include "common/printf.h"
#include "kestan/book_pair.h"

bool load_tables(Session& s) {
  show(s, strprintf("\n\n%s\n%s\n", "              Reading in the data base.",
                    "              Please wait."));
  // Each callback speaks when its step is reached, so a missing book1 stops the reading before
  // even the counting message.
  TableSteps book1_steps{
      [&] { show(s, strprintf("\n%s\n", "Now checking the number of forms.")); },
      [&](int last) { show(s, strprintf("\n%s%d\n", "The number of the last form is ", last)); },
      [&] {
        show(s, strprintf("\n%s%s%s%s\n%s\n", "Now reading in ", "book1", " and ", "book2",
                          " This will take a while"));
      }};
  BookPairRead pair = read_book_pair(s.folder, s.tables, book1_steps);
  s.last = pair.last;
  if (pair.failed != nullptr) {
    show(s, stop_text(pair, StopTextFor::dialogue));
    return false;
  }
  show(s, strprintf("\n%s\n", "Reading complete"));
  return true;
}
