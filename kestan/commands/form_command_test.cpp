/*
 * Runs kestan form on small, sample and deliberately odd databases and compares its text and JSON
 * with literal output. The small database has few enough codes to trace each list by hand; the
 * sample brings in classes, names and lists long enough to wrap. The last test covers text kept as
 * written and the difference between an empty name and none.
 */
#include "kestan/commands/form_command.h"

#include <gtest/gtest.h>

#include "kestan/testing/command_fixture.h"

namespace {

// The lists follow from row and column 4 of table 1. Row 4 is 1000107: it implies 0, has code 7
// with 6 and code 0 with 1, 2, 3 and 5. Column 4 has code 0 in row 6, so 6 stands under the open
// questions for one direction and under the unknown pairs for the other.
TEST(FormCommand, PrintsEveryListOfOneForm) {
  const Files db = database_from(kSmallReference, {{"models.tex", crlf(kSmallModels)}});
  CommandRun run = run_command(db, {"form", "4"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "form 4\n"
            "  equivalent to:                  none\n"
            "  implies:                        0\n"
            "  is implied by:                  1, 2, 3\n"
            "  does not imply (ZF):            none\n"
            "  does not imply (ZF^0 only):     none\n"
            "  is not implied by (ZF):         0, 5\n"
            "  is not implied by (ZF^0 only):  none\n"
            "  open questions with:            6\n"
            "  unknown pairs with:             1, 2, 3, 5, 6\n"
            "  true in:                        none\n"
            "  false in:                       M1\n");
  // Also shows that --json may stand before the form number. Name and statement are null because
  // this database has no forms.tex. Row 6 is 1650001, so codes 6 and 5 put 1 and 2 into
  // not_implies_zf0.
  CommandRun json = run_command(db, {"--dir", ".", "form", "--json", "6"});
  EXPECT_EQ(json.out,
            "{\n  \"form\": 6,\n  \"name\": null,\n  \"statement\": null,\n  \"equivalent\": [],\n "
            " \"implies\": [\n    0\n  ],\n"
            "  \"implied_by\": [\n    1\n  ],\n  \"not_implies_zf\": [],\n"
            "  \"not_implies_zf0\": [\n    1,\n    2\n  ],\n  \"not_implied_by_zf\": [],\n"
            "  \"not_implied_by_zf0\": [],\n  \"open\": [\n    4\n  ],\n"
            "  \"unknown\": [\n    0,\n    2,\n    3,\n    4,\n    5\n  ],\n"
            "  \"true_in\": [],\n  \"false_in\": [\n    \"N2\"\n  ]\n}\n");
}

// The note follows directly on the unknown pairs, so the lists "true in" and "false in" are absent
// and not shown as "none".
TEST(FormCommand, SaysWhenThereIsNoModelFile) {
  CommandRun run = run_command(database_from(kSmallReference), {"form", "6"});
  EXPECT_TRUE(
      run.out.ends_with("  unknown pairs with:             0, 2, 3, 4, 5\n"
                        "  no model file (models.tex or models.dat) in the folder\n"))
      << run.out;
}

// Equivalent forms as one class, the form's own class on its first line
// only, and long lists wrapped at 79 columns.
TEST(FormCommand, ShowsClassesAndWrapsLongLists) {
  // The second line of unknown pairs tests the limit itself: before "35," it is 75 columns long,
  // and 75 + 1 + 3 = 79 still fits, so only 36 moves on. The class 31 = 32 = 33 counts as one item
  // and is not broken. Words of the statement wrap by the same rule, without commas.
  CommandRun run = run_command(sample_database(), {"form", "4"});
  EXPECT_EQ(run.out,
            "form 4\n"
            "  name:                           Countable choice for sets of reals\n"
            "  statement:                      Every countable family of nonempty sets of\n"
            "                                  reals has a choice function.\n"
            "  equivalent to:                  none\n"
            "  implies:                        0, 5\n"
            "  is implied by:                  1, 2, 3, 6, 7, 8, 11 = 12, 17, 18, 27, 28\n"
            "  does not imply (ZF):            1, 2, 3, 6, 11 = 12, 13, 16, 17, 18, 19, 27,\n"
            "                                  28\n"
            "  does not imply (ZF^0 only):     none\n"
            "  is not implied by (ZF):         0, 5\n"
            "  is not implied by (ZF^0 only):  none\n"
            "  open questions with:            none\n"
            "  unknown pairs with:             7, 8, 9, 10, 13, 14, 15, 16, 19, 20, 21, 22,\n"
            "                                  23, 24, 25, 26, 29, 30, 31 = 32 = 33, 34, 35,\n"
            "                                  36\n"
            "  true in:                        M1, M5, M6, N3, N4, N6\n"
            "  false in:                       M2\n");
  // The form itself is not in its list of equivalents: 11 shows only 12.
  CommandRun eleven = run_command(sample_database(), {"form", "11"});
  EXPECT_NE(eleven.out.find("maximal\n                                  element.\n"
                            "  equivalent to:                  12\n"),
            std::string::npos)
      << eleven.out;
}

// TeX commands such as \H{o} reach the output unchanged.
TEST(FormCommand, StartsWithTheNameAndStatementAsWritten) {
  const Files db = odd_database();
  CommandRun three = run_command(db, {"form", "3"});
  EXPECT_TRUE(
      three.out.starts_with("form 3\n"
                            "  name:                           K\\H{o}nig's lemma\n"
                            "  statement:                      Every infinite tree has a "
                            "branch.\n"
                            "  equivalent to:"))
      << three.out;
  // Form 0 has a statement but an empty name, which stays "" in JSON.
  CommandRun zero = run_command(db, {"form", "0", "--json"});
  EXPECT_TRUE(
      zero.out.starts_with("{\n  \"form\": 0,\n  \"name\": \"\",\n"
                           "  \"statement\": \"$0=0$.\",\n"))
      << zero.out;
  // Form 4 has no text here, so both values are null; a reader can tell this from the empty name
  // of form 0.
  CommandRun four = run_command(db, {"form", "4", "--json"});
  EXPECT_TRUE(
      four.out.starts_with("{\n  \"form\": 4,\n  \"name\": null,\n  \"statement\": null,\n"))
      << four.out;
}

}  // namespace
