#include "kestan/table_loading.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/codes.h"
#include "common/table_file.h"
#include "common/testing/not_regular.h"
#include "kestan/kestan.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kOpening =
    "\n\n"
    "              Reading in the data base.\n"
    "              Please wait.\n";
const std::string kCounting = "\nNow checking the number of forms.\n";

// The screen of item 2 for the pair n,k, up to its closing lines.
std::string status_of(const Files& files, const std::string& pair) {
  return run_kestan_on(files, "n\n2\n" + pair + "\n2\n").screen;
}

TEST(TableLoading, Book1MissingEndsAfterTheOpeningText) {
  Files files = {{"book2", example_tables().at("book2")}};
  RunResult run = run_kestan_on(files, "n\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, kOpening +
                            "\nThe data file book1 is missing.\n"
                            "See the file readme.txt for setup instructions");
  EXPECT_EQ(run.files, files);
}

TEST(TableLoading, Book2MissingEndsAfterBook1IsRead) {
  Files files = {{"book1", example_tables().at("book1")}};
  RunResult run = run_kestan_on(files, "n\n8\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, kOpening + kCounting +
                            "\nThe number of the last form is 2\n"
                            "\nNow reading in book1 and book2\n This will take a while\n"
                            "\nThe data file book2 is missing.\n"
                            "See the file readme.txt for setup instructions.");
  EXPECT_EQ(run.files, files);
}

TEST(TableLoading, CountsTheFormsOfTheFirstRow) {
  RunResult one = run_kestan_on(table_files({"1"}), "n\n8\n");
  EXPECT_EQ(one.screen, startup_screen(0) + std::string(kMenu));
  RunResult three = run_kestan_on(example_tables(), "n\n8\n");
  EXPECT_EQ(three.screen, startup_screen(2) + std::string(kMenu));
}

// 101 forms: every row is a line of 100 entries, then a line with the last
// entry and the row terminator.
TEST(TableLoading, RowsLongerThanOneLineAreReadWhole) {
  CodeTable table1(101, std::vector<char>(101, code::kUnknown));
  table1[0][100] = code::kNotZf;
  table1[100][0] = code::kNotZf0;
  table1[100][100] = code::kOpen;
  table1[57][99] = code::kDerivedNotZf0;
  NumberTable table2(101, std::vector<int16_t>(101, 0));
  Files files = {{"book1", format_code_table(table1)}, {"book2", format_number_table(table2)}};
  EXPECT_NE(status_of(files, "0,100").find("(  0,100) is 3\n"), std::string::npos);
  EXPECT_NE(status_of(files, "100,0").find("(100,  0) is 5\n"), std::string::npos);
  EXPECT_NE(status_of(files, "100,100").find("(100,100) is 7\n"), std::string::npos);
  EXPECT_NE(status_of(files, "57,99").find("( 57, 99) is 6\n"), std::string::npos);
  EXPECT_EQ(run_kestan_on(files, "n\n8\n").screen, startup_screen(100) + std::string(kMenu));
}

TEST(TableLoading, TableFilesWithPlainLineEndsReadTheSame) {
  Files files = {{"book1", "   1   4   0  -1\n   1   1   1  -1\n   1   3   1  -1\n"},
                 {"book2", "   0   2   0  -1\n   0   0   0  -1\n   0   0   0  -1\n"}};
  EXPECT_EQ(status_of(files, "2,1"), status_of(example_tables(), "2,1"));
  EXPECT_NE(status_of(files, "2,1").find("(  2,  1) is 3\n"), std::string::npos);
}

// Entries that a short book1 does not supply hold no code: item 2 shows the
// position line with that empty byte, and no sentence.
TEST(TableLoading, EntriesNotInTheFileHoldNoCode) {
  Files files = {{"book1", "   1   4   0  -1\r\n   1   1   1  -1\r\n   1   3"}, {"book2", "   0"}};
  RunResult run = run_kestan_on(files, "n\n2\n2,2\n2\n");
  EXPECT_EQ(run.screen, startup_screen(2) + std::string(kMenu) + std::string(kStatusQuestion) +
                            "\n\nThe entry at position (  2,  2) is " + std::string(1, '\0') +
                            "\nThis means that \n"
                            "\nChoose option 1 from the main menu to see more on the meanings\n"
                            " of the implication codes.\n" +
                            std::string(kPromptB));
  EXPECT_NE(status_of(files, "2,1").find("(  2,  1) is 3\n"), std::string::npos);
}

// A pair that its stamp does not confirm (mixed by hand, cut short): the
// start-up says so once, then reads the files as it reads any.
TEST(TableLoading, APairItsStampDoesNotConfirmIsSaidOnceThenReadAsUsual) {
  const Files example = example_tables();
  const Files stamped = table_pair(example.at("book1"), example.at("book2"));
  const std::string cut_book1 = "   1   4   0  -1\r\n   1   1   1  -1\r\n   1   3";
  struct Case {
    Files files;
    std::string file;
  };
  const Case cases[] = {
      {with(stamped, {{"book2", table_files({"140", "111", "131"}).at("book2")}}), "book2"},
      {with(stamped, {{"book1", cut_book1}}), "book1"},
      {with(stamped, {{"book2", ""}}), "book2"},
  };
  const std::string input = "n\n2\n2,1\n2\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Files unstamped = c.files;
    unstamped.erase(".book1-book2.sum");
    RunResult run = run_kestan_on(c.files, input);
    EXPECT_EQ(run.screen, "\nbook1 and book2 are not the pair that tabfill wrote last (" + c.file +
                              " differs); run tabfill to rebuild them\n" +
                              run_kestan_on(unstamped, input).screen);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.files, c.files);
  }
}

TEST(TableLoading, Book1ThatIsNoTableFileIsRefused) {
  const std::string no_end =
      kOpening + kCounting +
      "\nbook1 is not a table file: no negative number ends its first row.\n";
  struct Case {
    std::string book1;
    std::string screen;
  };
  std::string long_row;
  for (int i = 0; i <= 1000; ++i) long_row += "   1";
  const Case cases[] = {
      {"", no_end},
      {"   1   1   1", no_end},
      {"hello, world\n", no_end},
      {"   1   1   x  -1\r\n", no_end},
      {long_row + "  -1\r\n",
       kOpening + kCounting +
           "\nbook1 is not a table file: its first row has more than 1000 entries.\n"},
      {"  -1\r\n",
       kOpening + kCounting + "\nbook1 is not a table file: its first row has no entries.\n"},
  };
  for (const Case& c : cases) {
    Files files = {{"book1", c.book1}, {"book2", "   0  -1\r\n"}};
    RunResult run = run_kestan_on(files, "n\n8\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, c.screen) << c.book1.substr(0, 40);
    EXPECT_EQ(run.files, files);
  }
}

// A name that stands for a folder, a FIFO or a device is refused as a
// missing file is, with a message of its own, before anything is read: the
// FIFO is not waited on and the device is not read.
TEST(TableLoading, ADataFileThatIsNoRegularFileIsRefused) {
  const std::string book1_read = kOpening + kCounting +
                                 "\nThe number of the last form is 2\n"
                                 "\nNow reading in book1 and book2\n This will take a while\n";
  struct Case {
    const char* odd;    // the file that is no regular file
    const char* other;  // the one beside it
    std::string screen;
  };
  const Case cases[] = {
      {"book1", "book2",
       kOpening + "\nThe data file book1 is not a regular file.\n"
                  "See the file readme.txt for setup instructions"},
      {"book2", "book1",
       book1_read + "\nThe data file book2 is not a regular file.\n"
                    "See the file readme.txt for setup instructions."},
  };
  for (NotRegular kind : kNotRegular) {
    for (const Case& c : cases) {
      TempFolder folder;
      folder.write(c.other, example_tables().at(c.other));
      make_not_regular(folder.path() / c.odd, kind);
      EXPECT_EQ(run_in(&run_kestan, "n\n8\n", folder).screen, c.screen) << c.odd;
    }
  }
}

// Started in a folder that has since been removed, the program works from
// the folder's relative name and says that book1 is missing.
TEST(TableLoading, AFolderRemovedUnderTheRunGivesTheUsualMessages) {
  std::filesystem::path before = std::filesystem::current_path();
  std::string screen;
  {
    TempFolder folder;
    std::filesystem::path gone = folder.path() / "gone";
    std::filesystem::create_directory(gone);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    std::filesystem::remove(gone);
    std::istringstream in("n\n8\n");
    std::ostringstream out;
    run_kestan(in, out, ".");
    screen = out.str();
    ASSERT_EQ(chdir(before.c_str()), 0);
  }
  EXPECT_EQ(screen, kOpening +
                        "\nThe data file book1 is missing.\n"
                        "See the file readme.txt for setup instructions");
}

#if !defined(__SANITIZE_ADDRESS__)

// A screen that hands every character to a descriptor at once, taking no
// memory, for a run that may have none.
class DescriptorScreen : public std::streambuf {
 public:
  explicit DescriptorScreen(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    char byte = static_cast<char>(c);
    return ::write(fd_, &byte, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize n) override {
    return ::write(fd_, text, static_cast<size_t>(n));
  }

 private:
  int fd_;
};

// Pages of address space in use now.
long address_pages() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages;
}

constexpr int kNoRoomToTest = 77;

// Under a limit of the address space that leaves no room for the tables,
// kestan says that memory ran out, at a row or elsewhere, and ends as
// always: it is not aborted. The run is a child process, so that the limit
// binds it alone.
// The sanitizers' shadow memory needs the address space: under them there
// is no such test.
TEST(TableLoading, RunningOutOfMemoryGivesTheMessage) {
  CodeTable table1(kMaxForms, std::vector<char>(kMaxForms, code::kUnknown));
  NumberTable table2(kMaxForms, std::vector<int16_t>(kMaxForms, 0));
  TempFolder folder;
  folder.write("book1", format_code_table(table1));
  folder.write("book2", format_number_table(table2));
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    malloc_trim(0);
    // The tables take 3 MB; what the heap holds free already must not be
    // enough for them.
    if (mallinfo2().fordblks > 1'000'000) _exit(kNoRoomToTest);
    long page = sysconf(_SC_PAGESIZE);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>((address_pages() + 64) * page);
    setrlimit(RLIMIT_AS, &limit);
    DescriptorScreen buffer(pipe_fds[1]);
    std::ostream screen(&buffer);
    std::istringstream in("n\n8\n");
    _exit(run_kestan(in, screen, folder.path()));
  }
  close(pipe_fds[1]);
  std::string shown;
  char piece[4096];
  for (ssize_t n; (n = read(pipe_fds[0], piece, sizeof piece)) > 0;) {
    shown.append(piece, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << shown;
  if (WEXITSTATUS(status) == kNoRoomToTest) GTEST_SKIP() << "the heap has too much room free";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(
      std::regex_search(shown, std::regex("\nSorry, out of memory( at row\\.? ?[0-9]+)?\n$")))
      << shown;
}

#endif  // !defined(__SANITIZE_ADDRESS__)

}  // namespace
