/*
 * Runs the refs command on a database with irregular entries and checks its text, its JSON and its
 * exit statuses, including a run with rfb1.tex taken away.
 */
#include "kestan/commands/refs_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestan/testing/command_fixture.h"

namespace {

TEST(RefsCommand, ListsTheKeysWithTheirEntries) {
  const Files db = odd_database();
  CommandRun all = run_command(db, {"refs"});
  // Keys that differ only in case stay separate, though a search folds case. One entry can appear
  // under several keys, as 3,4 does, and one key can gather entries from several lines, here 1 and
  // 4.
  EXPECT_EQ(all.out,
            "Abel 1958\n"
            "  2,3 code 1  rfb1.tex:1\n"
            "  3,4 code 1  rfb1.tex:3\n"
            "abel 1958\n"
            "  3,4 code 1  rfb1.tex:3\n"
            "K\\\"onig, D./Lee 1936\n"
            "  2,3 code 1  rfb1.tex:1\n"
            "  5,4 code 3  rfb1.tex:4\n");
  EXPECT_EQ(all.status, 0);
  CommandRun json = run_command(db, {"refs", "D./LEE", "--json"});
  EXPECT_EQ(json.out,
            "{\n  \"references\": [\n    {\n      \"key\": \"K\\\\\\\"onig, D./Lee 1936\",\n"
            "      \"entries\": [\n"
            "        {\n          \"n\": 2,\n          \"k\": 3,\n          \"code\": \"1\",\n"
            "          \"line\": 1\n        },\n"
            "        {\n          \"n\": 5,\n          \"k\": 4,\n          \"code\": \"3\",\n"
            "          \"line\": 4\n        }\n      ]\n    }\n  ]\n}\n");
  // No match is told by the status alone: both streams' text is not needed to detect it.
  CommandRun none = run_command(db, {"refs", "Zorn"});
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.status, 1);
  Files without = db;
  without.erase("rfb1.tex");
  CommandRun missing = run_command(without, {"refs"});
  EXPECT_EQ(missing.err, "kestan: error: cannot open rfb1.tex\n");
  EXPECT_EQ(missing.status, 1);
}

}  // namespace
