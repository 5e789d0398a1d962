/*
 * Runs the why command from its argument words to its output and compares the results with exact
 * strings. Several tests start from database_from(kSmallReference), a set of files held in memory;
 * some of them then remove or edit rfb1.tex while the tables stay as they were, which separates
 * what comes from the tables from what comes from the reference file. Others use hand-written
 * tables, no files, or a database with odd TeX. A change in the choice or order of steps shows up
 * as a failed comparison.
 */
#include "kestan/commands/why_command.h"

#include <gtest/gtest.h>

#include "common/testing/not_regular.h"
#include "kestan/commands.h"
#include "kestan/testing/command_fixture.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kCite2 =
    "  form 2 implies form 3: rfb1.tex:2: Abel 1958, Theorem 2\n"
    "    and a remark\n";
const std::string kCite4 = "  form 3 implies form 4: rfb1.tex:4: Brandt 1962\n";

TEST(WhyCommand, PrintsTheSentenceAndTheCitedSteps) {
  const Files db = database_from(kSmallReference);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The negative cases argue by contradiction. For 0,3: if form 0 implied form 3, then 5 implies
  // 0, 0 implies 3 and 3 implies 4 would give 5 implies 4, which the entry 5,4 denies. For 6,1:
  // with 1 implies 2 it would follow that 6 implies 2. The pair 3,3 is its own fixed entry, and an
  // unknown pair is still an answer, with status 0.
  const Case cases[] = {
      {{"why", "2", "4"}, "form 2 implies form 4.\nBecause:\n" + kCite2 + kCite4},
      {{"why", "0", "3"},
       "form 0 does not imply form 3 in ZF.\nBecause:\n"
       "  form 5 implies form 0: a fixed entry\n"
       "  form 5 does not imply form 4 in ZF: rfb1.tex:5: Cohen 1963\n" +
           kCite4},
      {{"why", "6", "1"},
       "form 6 does not imply form 1 in ZF$^0$.\nBecause:\n"
       "  form 6 does not imply form 2 in ZF$^0$: rfb1.tex:6: Dunn 1971\n"
       "  form 1 implies form 2: a fixed entry\n"},
      {{"why", "3", "3"},
       "form 3 implies form 3.\nBecause:\n  form 3 implies form 3: a fixed entry\n"},
      {{"why", "4", "6"},
       "the status of the implication <form 4 implies form 6> is unknown\nNothing is known about "
       "it.\n"},
      {{"why", "2", "6"},
       "the status of the implication <form 2 implies form 6> is unknown\nNothing is known about "
       "it.\n"},
  };
  for (const Case& c : cases) {
    CommandRun run = run_command(db, c.args);
    EXPECT_EQ(run.status, 0) << c.args[1] << "," << c.args[2];
    EXPECT_EQ(run.out, c.out) << c.args[1] << "," << c.args[2];
    EXPECT_EQ(run.err, "") << c.args[1] << "," << c.args[2];
  }
}

TEST(WhyCommand, WithoutTheReferenceFileTheStepsAreNotCited) {
  Files db = database_from(kSmallReference);
  // The tables were already filled from the reference, so the chain stays the same and just the
  // citations go.
  db.erase("rfb1.tex");
  CommandRun run = run_command(db, {"why", "2", "4"});
  EXPECT_EQ(run.out,
            "form 2 implies form 4.\nBecause:\n  form 2 implies form 3\n  form 3 implies form 4\n");
  // Entry 6,1 has the derived code 6, while its step 6,2 has the referenced code 5. The fixed step
  // says "fixed" in place of a code, and both steps have null for line and text.
  CommandRun json = run_command(db, {"why", "--json", "6", "1"});
  EXPECT_EQ(json.out,
            "{\n"
            "  \"n\": 6,\n  \"k\": 1,\n  \"n_name\": null,\n  \"k_name\": null,\n  \"code\": "
            "\"6\",\n  \"stale\": false,\n  \"steps\": [\n"
            "    {\n      \"n\": 6,\n      \"k\": 2,\n      \"code\": \"5\",\n"
            "      \"line\": null,\n      \"text\": null\n    },\n"
            "    {\n      \"n\": 1,\n      \"k\": 2,\n      \"code\": \"fixed\",\n"
            "      \"line\": null,\n      \"text\": null\n    }\n"
            "  ]\n}\n");
}

// An rfb1.tex that is no regular file is passed over as a missing one, with
// a warning that names it: a FIFO is not waited on, a device not read.
TEST(WhyCommand, AReferenceFileThatIsNoRegularFileIsNamedAndPassedOver) {
  Files db = database_from(kSmallReference);
  db.erase("rfb1.tex");
  for (NotRegular kind : kNotRegular) {
    TempFolder folder;
    folder.write(db);
    make_not_regular(folder.path() / "rfb1.tex", kind);
    std::ostringstream out, err;
    EXPECT_EQ(run_kestan_command({"why", "2", "4"}, out, err, folder.path()), 0);
    EXPECT_EQ(out.str(),
              "form 2 implies form 4.\nBecause:\n  form 2 implies form 3\n"
              "  form 3 implies form 4\n");
    EXPECT_EQ(err.str(),
              "kestan: warning: rfb1.tex is not a regular file: the steps are not cited\n");
  }
}

TEST(WhyCommand, JsonCitesLinesWithTheirContinuations) {
  // The text member keeps the TeX as written, with a line break between the cited line and its
  // continuation. Four backslashes in the literal are two in the JSON and one in rfb1.tex.
  CommandRun run = run_command(database_from(kSmallReference), {"why", "2", "4", "--json"});
  EXPECT_EQ(
      run.out,
      "{\n"
      "  \"n\": 2,\n  \"k\": 4,\n  \"n_name\": null,\n  \"k_name\": null,\n  \"code\": \"2\",\n  "
      "\"stale\": false,\n  \"steps\": [\n"
      "    {\n      \"n\": 2,\n      \"k\": 3,\n      \"code\": \"1\",\n      \"line\": 2,\n"
      "      \"text\": \"&\\\\ref{Abel 1958}, Theorem 2\\\\cr\\n\\\\+&&&and a remark\\\\cr\"\n"
      "    },\n"
      "    {\n      \"n\": 3,\n      \"k\": 4,\n      \"code\": \"1\",\n      \"line\": 4,\n"
      "      \"text\": \"&\\\\ref{Brandt 1962}\\\\cr\"\n    }\n"
      "  ]\n}\n");
  CommandRun unknown = run_command(database_from(kSmallReference), {"why", "--json", "4", "6"});
  EXPECT_EQ(unknown.out,
            "{\n  \"n\": 4,\n  \"k\": 6,\n  \"n_name\": null,\n  \"k_name\": null,\n  \"code\": "
            "\"7\",\n  \"stale\": false,\n  \"steps\": []\n}\n");
}

// A referenced entry of book1 that rfb1.tex no longer gives: the answer
// still comes, with a warning that names tabfill.
TEST(WhyCommand, WarnsWhenTheTablesAreOlderThanTheReferenceFile) {
  Files db = database_from(kSmallReference);
  std::string edited = db["rfb1.tex"];
  edited.replace(edited.find("\\+5&4&3"), 7, "% 5 4 3");
  db["rfb1.tex"] = edited;
  const std::string warning =
      "kestan: warning: book1 holds a referenced entry at 5,4 that no line of rfb1.tex gives: the "
      "tables are older than rfb1.tex; run tabfill to rebuild them\n";
  // The chain from 2 to 4 does not use 5,4, yet the warning comes: staleness is judged on the
  // tables, not on the steps shown.
  CommandRun run = run_command(db, {"why", "2", "4"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "form 2 implies form 4.\nBecause:\n" + kCite2 + kCite4);
  EXPECT_EQ(run.err, warning);
  CommandRun uncited = run_command(db, {"why", "0", "3"});
  EXPECT_EQ(uncited.out,
            "form 0 does not imply form 3 in ZF.\nBecause:\n"
            "  form 5 implies form 0: a fixed entry\n"
            "  form 5 does not imply form 4 in ZF: no line of rfb1.tex gives it\n" +
                kCite4);
  CommandRun json = run_command(db, {"why", "--json", "3", "3"});
  EXPECT_NE(json.out.find("\"stale\": true"), std::string::npos) << json.out;
  EXPECT_EQ(json.err, warning);
}

// Tables that no reference file could have given: a derived entry with
// nothing referenced behind it.
TEST(WhyCommand, SaysWhenTheReferencedEntriesDoNotExplainAnEntry) {
  struct Case {
    Files tables;
    std::vector<std::string> args;
    std::string out;
  };
  // Row n, column k. In the first table 0,1 holds the derived code 4 and in the second 0,2 holds
  // the derived code 2; the 1s beside them stand in column 0, on the diagonal or in row 1, which
  // are fixed entries, so no chain leads to the derived one.
  const Case cases[] = {
      {table_files({"1 4", "1 1"}),
       {"why", "0", "1"},
       "form 0 does not imply form 1 in ZF.\nThe referenced entries do not explain it.\n"},
      {table_files({"1 0 2", "1 1 1", "1 0 1"}),
       {"why", "0", "2"},
       "form 0 implies form 2.\nThe referenced entries do not explain it.\n"},
  };
  for (const Case& c : cases) {
    CommandRun run = run_command(c.tables, c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(WhyCommand, TablesThatCannotBeReadEndWithStatusOne) {
  CommandRun run = run_command({}, {"why", "2", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "kestan: error: The data file book1 is missing. See the file readme.txt for setup "
            "instructions\n");
}

TEST(WhyCommand, NamesBothFormsAndShowsReferencesAsText) {
  const Files db = odd_database();
  // Names are printed as forms.tex has them, braces and \it included, while references go through
  // readable_tex. Form 4 gets no name line, as it has no name to print.
  CommandRun why = run_command(db, {"why", "2", "4"});
  EXPECT_EQ(why.out,
            "form 2: {\\it Well}-Ordered {sets {of}} reals\n"
            "form 2 implies form 4.\n"
            "Because:\n"
            "  form 2 implies form 3: rfb1.tex:1: Abel 1958, Theorem 2\n"
            "    and Ko\u0308nig, D./Lee 1936\n"
            "  form 3 implies form 4: rfb1.tex:3: abel 1958 and Abel 1958 again\n");
  EXPECT_EQ(why.status, 0);
  // Accents, "--" and "~" as characters; the comment left out.
  EXPECT_EQ(run_command(db, {"why", "5", "4"}).out,
            "form 5: Ordered pairs\n"
            "form 5 does not imply form 4 in ZF.\n"
            "Because:\n"
            "  form 5 does not imply form 4 in ZF: rfb1.tex:4: Ko\u0308nig, D./Lee 1936 \u2013 see "
            "p. 3\n"
            "    100% of it\n");
  CommandRun json = run_command(db, {"why", "3", "2", "--json"});
  EXPECT_TRUE(
      json.out.starts_with("{\n  \"n\": 3,\n  \"k\": 2,\n"
                           "  \"n_name\": \"K\\\\H{o}nig's lemma\",\n"
                           "  \"k_name\": \"{\\\\it Well}-Ordered {sets {of}} reals\",\n"))
      << json.out;
}

}  // namespace
