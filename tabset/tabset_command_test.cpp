/*
 * Runs the command in a temporary folder and compares its status, both streams and the files left
 * behind. The expected documents come from the dialogue, run on the same table with the same date
 * and number, so the two ways into tabset are held to each other and not to a fixed text. Refusals
 * and failures are compared by their messages, and the folder must come out of them unchanged.
 */
#include "tabset/tabset_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/child_run.h"
#include "common/testing/not_regular.h"
#include "common/testing/transcript.h"
#include "common/version.h"
#include "tabset/tabset.h"
#include "tabset/testing/sample_database.h"
#include "tabset/testing/sample_tables.h"

namespace {

// `files` is the folder's content after the run, so comparing it also shows stray temporary files
// and changed inputs.
struct Outcome {
  int status = 0;
  std::string out, err;
  Files files;
};

Outcome tabset_with(const std::vector<std::string>& args, const TempFolder& folder) {
  std::ostringstream out, err;
  int status = run_tabset_command(args, out, err, folder.path());
  return {status, out.str(), err.str(), folder.files()};
}

// Forms 0 to 60 in each table: two row blocks (from 0 and 48) by three column blocks (from 0, 25
// and 50), six pages.
Files sample_pair() { return {{"book1", sample_book1(60)}, {"book2", sample_book2(60)}}; }

// The document the dialogue writes for the same table, date and number.
std::string dialogue_document(const std::string& table, const std::string& date,
                              const std::string& number, const Files& pair = sample_pair()) {
  // d.tex is new to the folder, so no overwrite question comes between the four answers. Status 1
  // is how the dialogue ends even when it has written its document.
  RunResult run = run_program(&run_tabset, table + "\nd.tex\n" + date + "\n" + number + "\n", pair);
  EXPECT_EQ(run.status, 1);
  return run.files.at("d.tex");
}

TEST(TabsetCommand, WritesTheDocumentTheDialogueWritesForTheSameAnswers) {
  struct Case {
    std::vector<std::string> args;
    std::string table, number;
  };
  // book2 without --table must get 2; the third case shows that a number given wins over that
  // default and that the option may stand before -o.
  for (const Case& c : std::vector<Case>{
           {{"book1", "-o", "t.tex", "--date", "1 Jan 2027"}, "book1", "1"},
           {{"book2", "-o", "t.tex", "--date", "1 Jan 2027"}, "book2", "2"},
           {{"book2", "--table", "7", "-o", "t.tex", "--date", "1 Jan 2027"}, "book2", "7"}}) {
    TempFolder folder;
    folder.write(sample_pair());
    Outcome run = tabset_with(c.args, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(run.files,
              with(sample_pair(), {{"t.tex", dialogue_document(c.table, "1 Jan 2027", c.number)}}));
  }
}

// The pair of the sample database, both tables, to a file and to standard
// output; without --date the date is today's.
TEST(TabsetCommand, TheSameDocumentsAsTheDialogueOnTheSampleDatabase) {
  const Files pair = sample_database_pair();
  for (const char* table : {"book1", "book2"}) {
    // The std::string makes this a comparison of text; two const char* would be compared as
    // addresses.
    const std::string number = table == std::string("book2") ? "2" : "1";
    const std::string expected = dialogue_document(table, "25 Dec 2026", number, pair);
    TempFolder folder;
    folder.write(pair);
    Outcome to_file = tabset_with({table, "-o", "t.tex", "--date", "25 Dec 2026"}, folder);
    EXPECT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(to_file.out + to_file.err, "");
    EXPECT_EQ(to_file.files, with(pair, {{"t.tex", expected}}));
    Outcome to_stream = tabset_with({table, "-o", "-", "--date", "25 Dec 2026"}, folder);
    EXPECT_EQ(to_stream.status, 0) << to_stream.err;
    EXPECT_EQ(to_stream.out, expected);

    std::string today = today_as_text();
    Outcome dated_today = tabset_with({table, "-o", "-"}, folder);
    EXPECT_EQ(dated_today.status, 0) << dated_today.err;
    EXPECT_EQ(dated_today.out, dialogue_document(table, today, number, pair)) << "on " << today;
  }
}

TEST(TabsetCommand, WritesToStandardOutputForADash) {
  TempFolder folder;
  folder.write(sample_pair());
  Outcome run = tabset_with({"book1", "-o", "-", "--date", "today"}, folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, dialogue_document("book1", "today", "1"));
  EXPECT_EQ(run.err, "");
  // No file named - may appear.
  EXPECT_EQ(run.files, sample_pair());
}

TEST(TabsetCommand, RefusesTheOutputNamesTheDialogueRefuses) {
  struct Case {
    std::string output, error;
  };
  // book1 is a data file too, but is reported as the input. rfb1.tex is refused though the folder
  // has no such file: the name is enough.
  for (const Case& c : std::vector<Case>{
           {"book1", "tabset: book1 is the input file; the TeX file needs another name.\n"},
           {"book2",
            "tabset: book2 is a data file of the database; the TeX file needs another name.\n"},
           {"rfb1.tex",
            "tabset: rfb1.tex is a data file of the database; the TeX file needs another "
            "name.\n"}}) {
    TempFolder folder;
    folder.write(sample_pair());
    Outcome run = tabset_with({"book1", "-o", c.output}, folder);
    EXPECT_EQ(run.status, 2) << c.output;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.error + "Run 'tabset --help' for more.\n");
    EXPECT_EQ(run.files, sample_pair());
  }
  TempFolder folder;
  folder.write(sample_pair());
  make_not_regular(folder.path() / "fifo.tex", NotRegular::fifo);
  Outcome fifo = tabset_with({"book1", "-o", "fifo.tex"}, folder);
  EXPECT_EQ(fifo.status, 2);
  EXPECT_EQ(fifo.err,
            "tabset: fifo.tex is not a regular file; the TeX file needs another name.\n"
            "Run 'tabset --help' for more.\n");
}

TEST(TabsetCommand, ATableThatCannotBeReadOrAFileNotMadeIsStatusOne) {
  TempFolder folder;
  folder.write({{"book1", "12\r\n"}});
  Outcome missing = tabset_with({"book2", "-o", "t.tex"}, folder);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "tabset: Cannot open book2 for reading.\n");
  Outcome broken = tabset_with({"book1", "-o", "t.tex"}, folder);
  EXPECT_EQ(broken.status, 1);
  // rfind from position 0 tests for a prefix, which leaves open the reason that follows it.
  EXPECT_EQ(broken.err.rfind("tabset: book1 is not a table file", 0), 0u) << broken.err;
  EXPECT_EQ(broken.files, (Files{{"book1", "12\r\n"}}));

  TempFolder other;
  other.write(sample_pair());
  // A folder under the output name is no wrong argument (2) but a file that cannot be made (1).
  std::filesystem::create_directory(other.path() / "out");
  Outcome folder_there = tabset_with({"book1", "-o", "out"}, other);
  EXPECT_EQ(folder_there.status, 1);
  EXPECT_EQ(folder_there.err, "tabset: cannot create out\n");
}

// A folder the user may not write: as root, run as another user. The
// earlier document stays.
TEST(TabsetCommand, AReadOnlyFolderIsStatusOneAndKeepsTheEarlierDocument) {
  TempFolder folder;
  Files fixtures = with(sample_pair(), {{"t.tex", "earlier\r\n"}});
  folder.write(fixtures);
  // 0555 takes away writing but lets the other user enter the folder and read book1.
  chmod(folder.path().c_str(), 0555);
  ChildRun child([&](std::ostream& err) {
    // Root is not held back by permission bits, and a process that gives up root this way cannot
    // take it back, so a child does it. 99 (user not changed) and 98 (something on standard
    // output) are no statuses of tabset.
    if (geteuid() == 0 && setuid(65534) != 0) return 99;
    std::ostringstream out;
    int status = run_tabset_command({"book1", "-o", "t.tex"}, out, err, folder.path());
    return out.str().empty() ? status : 98;
  });
  ChildRun::End end = child.wait();
  // Gives the owner back the right to write, which removing the folder's files needs.
  chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, "tabset: cannot create t.tex\n");
  EXPECT_EQ(folder.files(), fixtures);
}

TEST(TabsetCommand, VersionHelpAndWrongArguments) {
  TempFolder folder;
  Outcome version = tabset_with({"--version"}, folder);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tabset " + std::string(kToolkitVersion) + "\n");
  EXPECT_TRUE(std::regex_match(version.out, std::regex("tabset [0-9]+\\.[0-9]+\\.[0-9]+\n")));

  Outcome help = tabset_with({"--help"}, folder);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("-o OUT"), std::string::npos) << help.out;

  struct Wrong {
    std::vector<std::string> args;
    const char* reason;
  };
  // The folder has no book1, yet the status is 2 and the message names the argument: arguments are
  // judged before a table is opened. 40000 is a whole number, but more than int16_t holds.
  for (const Wrong& wrong : std::vector<Wrong>{
           {{"book1"}, "-o OUT is required"},
           {{"-o", "t.tex"}, "TABLE is required"},
           {{"book1", "-o", "t.tex", "--table", "x"}, "--table: not a whole number: x"},
           {{"book1", "-o", "t.tex", "--table", "40000"},
            "--table: Value 40000 not in range 0 to 32767"},
           {{"book1", "-o", "t.tex", "--bogus"},
            "The following argument was not expected: --bogus"}}) {
    Outcome run = tabset_with(wrong.args, folder);
    EXPECT_EQ(run.status, 2) << wrong.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tabset: " + std::string(wrong.reason) + "\nRun 'tabset --help' for more.\n");
  }
  EXPECT_TRUE(folder.files().empty());
}

// The pattern turns down a leading zero or blank: 5 May 1997 passes, 05 May 1997 does not.
TEST(TabsetCommand, TodayIsADayAMonthsThreeLettersAndAYear) {
  EXPECT_TRUE(std::regex_match(
      today_as_text(),
      std::regex("[1-9][0-9]? (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4}")))
      << today_as_text();
}

}  // namespace
