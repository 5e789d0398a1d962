/*
 * Checks the order, the counts and the layout of the ranking that the open command prints. The
 * small database pins exact rows. The sample database tests how limits cut the list, with the
 * --all output serving as the reference for the shorter ones.
 */
#include "kestan/commands/open_command.h"

#include <gtest/gtest.h>

#include "kestan/testing/command_fixture.h"

namespace {

const std::string kHeading = "   x     y  if x implies y  if x does not  asked\n";

TEST(OpenCommand, RanksThePairsMostWantedFirst) {
  const Files db = database_from(kSmallReference);
  CommandRun run = run_command(db, {"open", "--limit", "5"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // 3,1 and 2,5 both have 7 as their larger count, so the smaller count decides: 2 comes before 1.
  // 2,5 and 2,6 tie on both counts and on x, and y puts 5 first.
  EXPECT_EQ(run.out, "unknown pairs of classes, most wanted first: 5 of 18\n" + kHeading +
                         "   4     1              12              1  no\n"
                         "   3     1               7              2  no\n"
                         "   2     5               1              7  no\n"
                         "   2     6               1              7  no\n"
                         "   3     5               2              5  no\n");
  // Asking for form 4 narrows the total as well (6 of 6) and keeps pairs with 4 on either side,
  // such as 6,4.
  CommandRun four = run_command(db, {"open", "4"});
  EXPECT_EQ(four.out, "unknown pairs with the class of form 4, most wanted first: 6 of 6\n" +
                          kHeading +
                          "   4     1              12              1  no\n"
                          "   4     5               3              3  no\n"
                          "   4     6               3              3  yes\n"
                          "   4     2               3              2  no\n"
                          "   4     3               1              3  no\n"
                          "   6     4               1              2  no\n");
  // The limit applies after the narrowing to form 6, so the one pair left is the best of that
  // class.
  CommandRun json = run_command(db, {"open", "6", "--json", "--limit", "1"});
  EXPECT_EQ(json.out,
            "{\n  \"pairs\": [\n    {\n      \"n\": 2,\n      \"k\": 6,\n      \"if_implies\": 1,\n"
            "      \"if_not\": 7,\n      \"asked\": false\n    }\n  ]\n}\n");
}

// The first lines of the whole ranking, as many as asked for.
TEST(OpenCommand, TwentyUnlessToldOtherwise) {
  const Files db = sample_database();
  const std::string all = run_command(db, {"open", "--all"}).out;
  const std::string all_heading = "unknown pairs of classes, most wanted first: 833 of 833\n";
  // The offsets in first_rows count from the end of this heading, so the test stops here if it
  // differs.
  ASSERT_TRUE(all.starts_with(all_heading + kHeading)) << all;
  // Gives the column heading and then `rows` rows. The loop takes one line more than `rows`
  // because the first newline ends the column heading: 20 rows need 21 newlines.
  auto first_rows = [&](size_t rows) {
    size_t end = all_heading.size();
    for (size_t i = 0; i <= rows; ++i) end = all.find('\n', end) + 1;
    return all.substr(all_heading.size(), end - all_heading.size());
  };
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // A limit above the total prints the same bytes as --all, while a limit of 0 leaves just the
  // first heading.
  const Case cases[] = {
      {{"open"}, "unknown pairs of classes, most wanted first: 20 of 833\n" + first_rows(20)},
      {{"open", "--limit", "2"},
       "unknown pairs of classes, most wanted first: 2 of 833\n" + kHeading +
           "  21     1             118              1  no\n"
           "  31     5               3            114  no\n"},
      {{"open", "--limit", "0"}, "unknown pairs of classes, most wanted first: 0 of 833\n"},
      {{"open", "--limit", "900"}, all},
  };
  for (const Case& c : cases) {
    CommandRun run = run_command(db, c.args);
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
}

}  // namespace
