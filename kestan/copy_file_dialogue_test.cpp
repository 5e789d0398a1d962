#include "kestan/copy_file_dialogue.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/signals.h"
#include "common/testing/not_regular.h"
#include "common/testing/child_run.h"
#include "kestan/kestan.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kNameQuestion = "\nType name of output file\n";

std::string overwrite_question(const std::string& name) {
  return "\n\n" + name + " already exists.\n  Overwrite? (y/n)\n";
}

// Item 2 for the pair 0,1 of the example tables, as the report shows it.
const std::string kStatusReport =
    "\n\nThe entry at position (  0,  1) is 4\n"
    "This means that \n"
    "form 0 does not imply form 1 in ZF.\n"
    "\n"
    "Choose option 1 from the main menu to see more on the meanings\n"
    " of the implication codes.\n";
const std::string kStatusRun = "2\n0,1\n1\n8\n";
const std::string kStatusScreen = std::string(kMenu) + std::string(kStatusQuestion) +
                                  kStatusReport + std::string(kPromptB) + std::string(kMenu);

struct Case {
  std::string name;
  Files before;
  std::string answers;   // the dialogue's answers, before item 2 runs
  std::string dialogue;  // what the dialogue shows after the first question
  Files after;           // the folder after the run, beside the tables
};

TEST(CopyFileDialogue, OnlyALowerCaseYAsksForAFile) {
  const Files old = {{"out", "old report\r\n"}};
  const Files copied = {{"out", crlf(kStatusReport)}};
  const std::string again = overwrite_question("out") + std::string(kCopyQuestion);
  const Case cases[] = {
      {"y", {}, "y\nout\n", kNameQuestion, copied},
      {"yes", {}, "yes\nout\n", kNameQuestion, copied},
      {"Y", {}, "Y\n", "", {}},
      {"n", {}, "n\n", "", {}},
      {"N", {}, "N\n", "", {}},
      {"Enter", {}, "\n", "", {}},
      {"existing file declined", old, "y\nout\nn\nn\n", kNameQuestion + again, old},
      {"existing file declined, then Y", old, "y\nout\nno\nY\n", kNameQuestion + again, old},
      {"declined, then another name", old, "y\nout\nn\ny\nnew\n",
       kNameQuestion + again + kNameQuestion, with(old, {{"new", crlf(kStatusReport)}})},
      {"declined, then accepted", old, "y\nout\nn\ny\nout\ny\n",
       kNameQuestion + again + kNameQuestion + overwrite_question("out"), copied},
      {"existing file, N", old, "y\nout\nN\n", kNameQuestion + overwrite_question("out"), copied},
      {"existing file, Enter", old, "y\nout\n\n", kNameQuestion + overwrite_question("out"),
       copied},
      {"a long name kept whole",
       {},
       "y\nreport-of-today.txt\n",
       kNameQuestion,
       {{"report-of-today.txt", crlf(kStatusReport)}}},
      {"CR LF answers", old, "y\r\nout\r\nN\r\n", kNameQuestion + overwrite_question("out"),
       copied},
  };
  for (const Case& c : cases) {
    Files before = with(example_tables(), c.before);
    RunResult run = run_kestan_on(before, c.answers + kStatusRun);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, startup_screen(2) + c.dialogue + kStatusScreen) << c.name;
    EXPECT_EQ(run.files, with(example_tables(), c.after)) << c.name;
  }
}

// A name that cannot be created is said so, and the question comes again.
TEST(CopyFileDialogue, AFileThatCannotBeCreatedAsksAgain) {
  for (std::string name : {"", "no-such-folder/out"}) {
    RunResult run = run_kestan_on(example_tables(), "y\n" + name + "\ny\nout\n" + kStatusRun);
    EXPECT_EQ(run.screen, startup_screen(2) + kNameQuestion + "\nThe file " + name +
                              " cannot be created.\n" + std::string(kCopyQuestion) + kNameQuestion +
                              kStatusScreen)
        << name;
    EXPECT_EQ(run.files, with(example_tables(), {{"out", crlf(kStatusReport)}})) << name;
  }
}

// A kestan run in `folder` that copies item 2's report, answering the name
// question with each of `names` and then "out": it refuses each name, saying
// it `why`, and asks again; the copy goes to out.
RunResult copy_refusing(const TempFolder& folder, const std::vector<std::string>& names,
                        const std::string& why) {
  std::string answers = "y\n";
  std::string dialogue = kNameQuestion;
  for (const std::string& name : names) {
    answers += name + "\n";
    dialogue += "\n" + name + why + "; the copy needs another name.\n" + kNameQuestion;
  }
  RunResult run = run_in(&run_kestan, answers + "out\n" + kStatusRun, folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, startup_screen(2) + dialogue + kStatusScreen);
  return run;
}

// The files of the database are no copy file, whatever name leads to them
// (a link, another path, one not made yet): the name question comes again.
TEST(CopyFileDialogue, RefusesTheDataFiles) {
  Files data = with(example_tables(), {{"rfb1.tex", "\\+2 1 3\n"}, {"models.tex", "\n"}});
  TempFolder folder;
  for (const auto& [name, bytes] : data) folder.write(name, bytes);
  std::filesystem::create_symlink("book2", folder.path() / "mine");
  RunResult run = copy_refusing(folder,
                                {"book1", "./book2", "sub/../rfb1.tex", "models.tex", "models.dat",
                                 ".book1-book2.sum", ".book1-book2.commit", "mine"},
                                " is a data file of the database");
  EXPECT_EQ(run.files, with(data, {{"out", crlf(kStatusReport)}, {"mine", data.at("book2")}}));
}

// A FIFO would keep the program waiting for a reader and a device takes the
// copy nowhere: a name that leads to either, through a link too, is refused
// and the name question comes again.
TEST(CopyFileDialogue, RefusesWhatIsNotARegularFile) {
  TempFolder folder;
  folder.write(example_tables());
  make_not_regular(folder.path() / "fifo", NotRegular::fifo);
  make_not_regular(folder.path() / "zero", NotRegular::device);
  std::filesystem::create_symlink("fifo", folder.path() / "to-fifo");
  RunResult run =
      copy_refusing(folder, {"fifo", "zero", "to-fifo", "/dev/full"}, " is not a regular file");
  EXPECT_EQ(run.files, with(example_tables(), {{"out", crlf(kStatusReport)}}));
}

// A file-size limit is a write error, not the end of the program.
TEST(CopyFileDialogue, AFileSizeLimitIsToldAtTheEnd) {
  TempFolder folder;
  for (const auto& [name, bytes] : example_tables()) folder.write(name, bytes);
  ChildRun child([&](std::ostream& out) {
    keep_running_on_write_errors();
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::istringstream in("y\nout\n" + kStatusRun);
    return run_kestan(in, out, folder.path());
  });
  ChildRun::End end = child.wait();
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, startup_screen(2) + kNameQuestion + kStatusScreen +
                            "\nThe copy file out could not be written in full.\n");
  EXPECT_EQ(folder.files().at("out"), crlf(kStatusReport).substr(0, 100));
}

// A screen whose reader has gone (kestan | head) ends the run at the next
// question, with status 1 and the copy file flushed and closed.
TEST(CopyFileDialogue, AClosedScreenEndsTheRunWithTheCopyFileWhole) {
  TempFolder folder;
  for (const auto& [name, bytes] : example_tables()) folder.write(name, bytes);
  ChildRun child([&](std::ostream& out) {
    keep_running_on_write_errors();
    return run_kestan(std::cin, out, folder.path());
  });
  child.send("y\nout\n2\n0,1\n");
  ASSERT_TRUE(child.wait_for(kStatusReport + std::string(kPromptB)));
  child.close_output();
  child.send("1\n");
  ChildRun::End end = child.wait();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(folder.files(), with(example_tables(), {{"out", crlf(kStatusReport)}}));
}

// SIGINT, SIGHUP or SIGTERM at the prompt after a report: the program ends
// by the signal, and the copy file holds the report it showed.
TEST(CopyFileDialogue, ASignalAfterAReportLeavesItInTheCopyFile) {
  for (int signal_number : {SIGINT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal_number));
    TempFolder folder;
    folder.write(example_tables());
    ChildRun child([&](std::ostream& out) { return run_kestan(std::cin, out, folder.path()); });
    child.send("y\nout\n2\n0,1\n");
    ASSERT_TRUE(child.wait_for(kStatusReport + std::string(kPromptB)));
    child.signal(signal_number);
    ChildRun::End end = child.wait();
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(end.signal, signal_number);
    EXPECT_EQ(folder.files(), with(example_tables(), {{"out", crlf(kStatusReport)}}));
  }
}

}  // namespace
