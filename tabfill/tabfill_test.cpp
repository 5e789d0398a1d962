#include "tabfill/tabfill.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/codes.h"
#include "common/file_io.h"
#include "common/fixed_entries.h"
#include "common/signals.h"
#include "common/table_file.h"
#include "common/table_file_reader.h"
#include "common/testing/child_run.h"
#include "common/testing/not_regular.h"
#include "common/testing/transcript.h"

namespace {

int tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  return run_tabfill(in, screen, folder);
}

Program tabfill_with_limit(size_t bytes) {
  return [bytes](std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
    TabfillOptions options;
    options.memory_limit = bytes;
    return run_tabfill(in, screen, folder, options);
  };
}

const std::string kOpening =
    "\nThis program creates the data files book1 and book2 which\n"
    "are used by other programs in the Kestan project.  The file\n"
    "rfb1.tex must be present and if the files book1 and book2\n"
    "are present they will be overwritten.\n";
const std::string kPrompt = "\n\nDo you want to continue? (y/n)\n";
const std::string kCalculating = "\nCalculating book1 and book2\nThis will take a while\n";
const std::string kComplete = "\nCaluclation complete - now writing to book1 and book2\n";
const std::string kDone = "\nDone\n";

std::string largest(const std::string& number) {
  return "\nThe largest form number in rfb1.tex is " + number + "\n";
}

// What a run shows from the first prompt to "Done".
std::string normal_run(const std::string& number, const std::string& reports = "") {
  return kOpening + kPrompt + largest(number) + reports + kCalculating + kComplete + kDone;
}

// An earlier pair, which the runs that must not write leave as it was.
const Files kEarlierPair = {{"book1", book1_text({"10", "11"})},
                            {"book2", book2_text({{0, 0}, {0, 0}})}};

// Table 1 with the fixed entries only: the tables of a file whose entries
// derive nothing.
CodeTable fixed_only(int forms) {
  CodeTable table1(static_cast<size_t>(forms),
                   std::vector<char>(static_cast<size_t>(forms), code::kUnknown));
  put_fixed_entries(table1);
  return table1;
}

std::string zero_book2(int forms) {
  return format_number_table(
      NumberTable(static_cast<size_t>(forms), std::vector<int16_t>(static_cast<size_t>(forms), 0)));
}

// Form 2 does not imply form 1 in ZF: form 0 then does not imply form 1,
// through form 2.
TEST(Tabfill, BuildsTheThreeFormExample) {
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 & 1 & 3 \\cr\n"}});
  RunResult run = run_program(&tabfill, "y\n", fixtures);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, normal_run("2"));
  EXPECT_EQ(run.files,
            with(fixtures,
                 {{"book1", crlf("   1   4   0  -1\n   1   1   1  -1\n   1   3   1  -1\n")},
                  {"book2", crlf("   0   2   0  -1\n   0   0   0  -1\n   0   0   0  -1\n")},
                  {".book1-book2.sum", "book1 54 f82ac24db6d3b918\nbook2 54 b065be7cd7eb1913\n"}}));
}

TEST(Tabfill, DerivesTheFiveFormExample) {
  Files fixtures = {{"rfb1.tex",
                     "Implications\r\n\\+2&3&1\\cr\r\n\\+3&4&1\\cr\r\n"
                     "Non-implications\r\n\\+4&2&5\\cr\r\n\\+2&4&7\\cr\r\n"}};
  RunResult run = run_program(&tabfill, "y\n", fixtures);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, normal_run("4"));
  EXPECT_EQ(run.files,
            with(fixtures, table_pair(book1_text({"16600", "11111", "10112", "10011", "16501"}),
                                      book2_text({{0, 2, 4, 0, 0},
                                                  {0, 0, 0, 0, 0},
                                                  {0, 0, 0, 0, 3},
                                                  {0, 0, 0, 0, 0},
                                                  {0, 2, 0, 0, 0}}))));
}

TEST(Tabfill, StopsAtAContradictionAndLeavesTheTables) {
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 3 1\n\\+3 4 1\n\\+2 4 3\n"}});
  RunResult run = run_program(&tabfill, "y\n", fixtures);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, kOpening + kPrompt + largest("4") + kCalculating +
                            "\nProblem:     2 does not imply    4 but    2 implies    3\n"
                            " and    3 implies    4");
  EXPECT_EQ(run.files, fixtures);
}

TEST(Tabfill, OnlyYesContinues) {
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 1 3\n"}});
  for (const char* answer :
       {"", "\n", "n\n", "N\n", "yes\n", " y\n", "y \n", "yy\n", "yyyyyyyyyy\n", "\r\n"}) {
    SCOPED_TRACE(answer);
    RunResult run = run_program(&tabfill, answer, fixtures);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, kOpening + kPrompt);
    EXPECT_EQ(run.files, fixtures);
  }
  for (const char* answer : {"y\n", "Y\n", "y\r\n", "y"}) {
    SCOPED_TRACE(answer);
    RunResult run = run_program(&tabfill, answer, fixtures);
    EXPECT_EQ(run.screen, normal_run("2"));
    EXPECT_EQ(run.files.at("book1"),
              crlf("   1   4   0  -1\n   1   1   1  -1\n   1   3   1  -1\n"));
  }
}

// A failed attempt goes back to the prompt without the opening text; the
// program ends at the first answer that is not "y" or at the end of input.
TEST(Tabfill, AsksAgainWhenTheReferenceFileIsMissing) {
  const std::string cant_open = "\nCan't open rfb1.tex\n";
  RunResult run = run_program(&tabfill, "y\nY\nn\n", kEarlierPair);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, kOpening + kPrompt + cant_open + kPrompt + cant_open + kPrompt);
  EXPECT_EQ(run.files, kEarlierPair);

  run = run_program(&tabfill, "y\n", {});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, kOpening + kPrompt + cant_open + kPrompt);
  EXPECT_EQ(run.files, Files{});
}

// A reference file that is a folder or a FIFO is named and refused as a
// missing one is, without waiting for a writer.
TEST(Tabfill, AReferenceFileThatIsNoRegularFileIsRefused) {
  const std::string refused = "\nCan't read rfb1.tex: it is not a regular file\n";
  TempFolder folder_case;
  std::filesystem::create_directory(folder_case.path() / "rfb1.tex");
  TempFolder fifo_case;
  ASSERT_EQ(mkfifo((fifo_case.path() / "rfb1.tex").c_str(), 0600), 0);
  for (const TempFolder* folder : {&folder_case, &fifo_case}) {
    RunResult run = run_in(&tabfill, "y\nn\n", *folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, kOpening + kPrompt + refused + kPrompt);
  }
}

TEST(Tabfill, ReportsPairsGivenTwiceAndGoesOn) {
  Files fixtures = {{"rfb1.tex",
                     "\\+12 45 3\n"
                     "\\+12 45 3\n"
                     "\\+12 45 1\n"
                     "\\+20 30 1\n"
                     "\\+20 30 2\n"
                     "\\+30 40 2\n"}};
  RunResult run = run_program(&tabfill, "y\n", fixtures);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, normal_run("45",
                                   "\nThere are two rows in rfb1\n   for 12, 45\n"
                                   "\nThere are two rows in rfb1\n   for 20, 30\n"));
  CodeTable table1 = fixed_only(46);
  table1[12][45] = '1';
  table1[20][30] = '1';
  EXPECT_EQ(run.files, with(fixtures, table_pair(format_code_table(table1), zero_book2(46))));
}

// Entries for column 0, row 1 and the diagonal give way to the fixed "1";
// lines that are not entry lines, or lack a code, add nothing.
TEST(Tabfill, FixedEntriesReplaceTheFile) {
  Files fixtures = {{"rfb1.tex",
                     "\\+7 0 3\n\\+1 5 5\n\\+4 4 7\n"
                     "\\+&2 3 1\n\t\\+2 3 1\n%\\+2 3 1\n\\+2 6\n\\+3 4 0\n"}};
  RunResult run = run_program(&tabfill, "y\n", fixtures);
  EXPECT_EQ(run.screen, normal_run("7"));
  EXPECT_EQ(run.files, with(fixtures, table_pair(format_code_table(fixed_only(8)), zero_book2(8))));
}

// The largest form number is shown in full and the tables are not made; the
// prompt comes again.
TEST(Tabfill, RefusesFormNumbersBeyondTheLimits) {
  struct Case {
    std::string file;
    std::string shown;
    std::string reason;
  };
  const std::string digits =
      "A form number has more than 9 digits, more than a form number can have.\n";
  const std::string bits = "A form number above 32767 is beyond the 16-bit form numbers.\n";
  const std::string book2 = "Form numbers above 999 cannot be written to book2.\n";
  const std::string zero =
      "rfb1.tex gives no form number above 0, but the tables need the forms 0 and 1.\n";
  const Case cases[] = {
      {"\\+2 1000 1\n", "1000", book2},
      {"\\+32767 2 1\n", "32767", book2},
      {"\\+2 32768 1\n", "32768", bits},
      {"\\+2 70000 1\n", "70000", bits},
      {"\\+2 999999999 1\n", "999999999", bits},
      {"\\+2 1234567890 1\n\\+5 6 1\n", "1234567890", digits},
      {"\\+0000000005 3 1\n", "0000000005", digits},
      {"\\+98765432109876543210 3 1\n\\+2 12345678901 1\n", "98765432109876543210", digits},
      {"", "0", zero},
      {"Only prose.\n\\+&1 2 3\n\\+5\n", "0", zero},
      {"\\+0 0 1\n", "0", zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Files fixtures = with(kEarlierPair, {{"rfb1.tex", c.file}});
    RunResult run = run_program(&tabfill, "y\nn\n", fixtures);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, kOpening + kPrompt + largest(c.shown) + c.reason +
                              "book1 and book2 were not written.\n" + kPrompt);
    EXPECT_EQ(run.files, fixtures);
  }
}

TEST(Tabfill, BuildsTablesUpToForm999) {
  Files fixtures = {{"rfb1.tex", "\\+2 999 1\n"}};
  RunResult run = run_program(&tabfill, "y\n", fixtures);
  EXPECT_EQ(run.screen, normal_run("999"));
  CodeTable table1 = fixed_only(1000);
  table1[2][999] = '1';
  EXPECT_EQ(run.files, with(fixtures, table_pair(format_code_table(table1), zero_book2(1000))));
}

// Tables of five forms: each array of row references takes five row
// references, each row of table 1 five bytes, each row of table 2 ten.
TEST(Tabfill, ReportsWhereMemoryRanOut) {
  const size_t refs1 = 5 * sizeof(std::vector<char>);
  const size_t refs2 = 5 * sizeof(std::vector<int16_t>);
  const size_t table1 = refs1 + 5 * 5;
  const size_t all = table1 + refs2 + 5 * 10;
  struct Case {
    size_t limit;
    std::string message;
  };
  const Case cases[] = {
      {0, "\nout of memory\n"},
      {refs1 - 1, "\nout of memory\n"},
      {refs1 + 4, "\nout of memory at row 0\n"},
      {refs1 + 2 * 5 + 4, "\nout of memory at row 2\n"},
      {table1 + refs2 - 1, "\nout of memory\n"},
      {table1 + refs2 + 3 * 10 + 9, "\nout of memory at row 3\n"},
      {all - 1, "\nout of memory at row 4\n"},
  };
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+4 2 3\n"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // Each attempt has the whole limit again: nothing stays from the last.
    RunResult run = run_program(tabfill_with_limit(c.limit), "y\ny\nn\n", fixtures);
    EXPECT_EQ(run.status, 1);
    std::string attempt = largest("4") + c.message + kPrompt;
    EXPECT_EQ(run.screen, kOpening + kPrompt + attempt + attempt);
    EXPECT_EQ(run.files, fixtures);
  }
  RunResult run = run_program(tabfill_with_limit(all), "y\n", fixtures);
  EXPECT_EQ(run.screen, normal_run("4"));
  EXPECT_EQ(run.files.at("book1"), book1_text({"14400", "11111", "10100", "10010", "14301"}));
}

// A folder or a FIFO in the way of book1 or book2, or at the end of a link
// from it: the earlier pair, or the lack of one, stays as it was, what is
// in the way stays, and no temporary file is left behind. (A link to a
// device is refused the same way; a test of it would replace the device
// should it fail.)
TEST(Tabfill, NeverTearsThePair) {
  struct Case {
    const char* in_the_way;
    Files earlier;
    std::string message;
  };
  const std::string left = "; book1 and book2 are left as they were\n";
  const Case cases[] = {
      {"book2", {{"book1", kEarlierPair.at("book1")}}, "\nCan't replace book2" + left},
      {"book2", {}, "\nCan't replace book2" + left},
      {"book1", {{"book2", kEarlierPair.at("book2")}}, "\nCan't replace book1" + left},
  };
  for (NotRegular kind : {NotRegular::folder, NotRegular::fifo}) {
    for (bool linked : {false, true}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in_the_way) + (linked ? " linked" : ""));
        TempFolder folder;
        Files fixtures = with(c.earlier, {{"rfb1.tex", "\\+2 1 3\n"}});
        folder.write(fixtures);
        std::filesystem::path odd = folder.path() / c.in_the_way;
        if (linked) {
          std::filesystem::create_directory(folder.path() / "elsewhere");
          odd = folder.path() / "elsewhere" / "odd";
          std::filesystem::create_symlink(odd, folder.path() / c.in_the_way);
        }
        make_not_regular(odd, kind);
        std::filesystem::file_status before = std::filesystem::status(odd);
        RunResult run = run_in(&tabfill, "y\n", folder);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.screen,
                  kOpening + kPrompt + largest("2") + kCalculating + kComplete + c.message);
        EXPECT_EQ(run.files, fixtures);
        EXPECT_EQ(std::filesystem::status(odd).type(), before.type());
        EXPECT_FALSE(std::filesystem::exists(temporary_for(odd)));
      }
    }
  }
}

TEST(Tabfill, ReplacesTheTablesOfAnEarlierRun) {
  TempFolder folder;
  folder.write("rfb1.tex", "\\+2 1 3\n");
  run_in(&tabfill, "y\n", folder);
  folder.write("rfb1.tex", "\\+2 1 1\n");
  RunResult run = run_in(&tabfill, "y\n", folder);
  EXPECT_EQ(run.screen, normal_run("2"));
  EXPECT_EQ(run.files, with({{"rfb1.tex", "\\+2 1 1\n"}},
                            table_pair(book1_text({"100", "111", "111"}),
                                       book2_text({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}))));
}

TEST(Tabfill, BuildsTheSampleDatabase) {
  std::filesystem::path sample =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "sample" / "rfb1.tex";
  std::optional<std::string> text = read_file(sample);
  ASSERT_TRUE(text);
  RunResult run = run_program(&tabfill, "y\n", {{"rfb1.tex", *text}});
  EXPECT_EQ(run.screen, normal_run("36"));
  ASSERT_EQ(run.files.count("book1"), 1u);
  FormCount count = count_forms(run.files.at("book1"));
  EXPECT_EQ(count.status, CountStatus::ok);
  EXPECT_EQ(count.last, 36);
  EXPECT_EQ(count_forms(run.files.at("book2")).last, 36);
}

}  // namespace

namespace {

// A table file that is a link is replaced where the link leads, beside its
// target; the link stays, and each replaced file keeps its permission bits.
TEST(Tabfill, ReplacesWhereLinksLeadAndKeepsPermissions) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const fs::path& f = folder.path();
  fs::create_directory(f / "shared");
  folder.write("shared/table1", kEarlierPair.at("book1"));
  folder.write("book2", kEarlierPair.at("book2"));
  folder.write("rfb1.tex", "\\+2 1 1\n");
  fs::create_symlink("shared/table1", f / "book1");
  fs::permissions(f / "shared" / "table1", fs::perms(0640));
  fs::permissions(f / "book2", fs::perms(0604));

  RunResult run = run_in(&tabfill, "y\n", folder);
  EXPECT_EQ(run.screen, normal_run("2"));
  EXPECT_TRUE(fs::is_symlink(f / "book1"));
  EXPECT_EQ(fs::read_symlink(f / "book1"), "shared/table1");
  EXPECT_EQ(read_file(f / "shared" / "table1"), book1_text({"100", "111", "111"}));
  EXPECT_EQ(run.files, with({{"rfb1.tex", "\\+2 1 1\n"}},
                            table_pair(book1_text({"100", "111", "111"}),
                                       book2_text({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}))));
  EXPECT_EQ(fs::status(f / "shared" / "table1").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(f / "book2").permissions(), fs::perms(0604));
  // Nothing left beside the target either.
  std::vector<std::string> beside;
  for (const fs::directory_entry& entry : fs::directory_iterator(f / "shared")) {
    beside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(beside, std::vector<std::string>{"table1"});
}

}  // namespace

namespace {

// A file-size limit makes the new book1 fail to be written: the run says so
// and the pair stays as it was, with no temporary file left.
TEST(Tabfill, AFileSizeLimitLeavesThePair) {
  TempFolder folder;
  Files fixtures = with(kEarlierPair, {{"rfb1.tex", "\\+2 40 1\n"}});
  for (const auto& [name, bytes] : fixtures) folder.write(name, bytes);
  ChildRun child([&](std::ostream& out) {
    keep_running_on_write_errors();
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::istringstream in("y\n");
    return run_tabfill(in, out, folder.path());
  });
  ChildRun::End end = child.wait();
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, kOpening + kPrompt + largest("40") + kCalculating + kComplete +
                            "\nCan't write book1; book1 and book2 are left as they were\n");
  EXPECT_EQ(folder.files(), fixtures);
}

}  // namespace
