// kestan site DIR: where it may write, what its manifest lists, and what a
// later run rewrites, removes and leaves alone.

#include "kestan/commands/site_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/file_io.h"
#include "common/folder_lock.h"
#include "common/table_file_reader.h"
#include "common/testing/child_run.h"
#include "common/testing/transcript.h"
#include "kestan/commands.h"
#include "site/site_manifest.h"
#include "kestan/testing/command_fixture.h"

namespace fs = std::filesystem;

namespace {

struct SiteRun {
  int status = 0;
  std::string out;
  std::string err;
};

// kestan site DIR [--force], started in the data folder `data`.
SiteRun site(const fs::path& data, const fs::path& dir, bool force = false) {
  std::vector<std::string> args{"site", dir.string()};
  if (force) args.push_back("--force");
  std::ostringstream out, err;
  int status = run_kestan_command(args, out, err, data);
  return {status, out.str(), err.str()};
}

// A wrong DIR: the message, then the command's usage.
std::string refusal(const std::string& message) {
  return "kestan: " + message + "\nRun 'kestan site --help' for more.\n";
}

void put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under `dir` by its path relative to it, with its bytes.
Files files_under(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(dir).generic_string()] =
          read_file(entry.path()).value();
    }
  }
  return files;
}

class SiteCommand : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new TempFolder;
    for (const auto& [name, bytes] : sample_database()) data_->write(name, bytes);
  }
  static void TearDownTestSuite() { delete data_; }
  const fs::path& data() const { return data_->path(); }

  TempFolder out_;
  fs::path dir_ = out_.path() / "site";

 private:
  static TempFolder* data_;
};

TempFolder* SiteCommand::data_ = nullptr;

TEST_F(SiteCommand, WritesTheSiteAndListsEveryFileInTheManifest) {
  SiteRun run = site(data(), dir_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Files files = files_under(dir_);
  std::vector<std::string> listed = parse_manifest(files.at(".kestan-site"));
  files.erase(".kestan-site");
  std::vector<std::string> written;
  for (const auto& [path, bytes] : files) written.push_back(path);
  EXPECT_EQ(listed, written);
  for (const char* page : {"index.html", "pair.html", "table.html", "open.html", "models.html",
                           "data.js", "form/0.html", "form/36.html"}) {
    EXPECT_TRUE(files.contains(page)) << page;
  }
  EXPECT_FALSE(files.contains("form/37.html"));
  EXPECT_EQ(run.out, "Wrote the site (" + std::to_string(written.size()) + " files) into " +
                         dir_.string() + ": open " + (dir_ / "index.html").string() +
                         " in a browser.\n");
}

TEST_F(SiteCommand, ASecondRunRewritesItsOwnFilesAndRemovesListedPagesNoLongerNeeded) {
  ASSERT_EQ(site(data(), dir_).status, 0);
  Files first = files_under(dir_);
  // A page of a larger database written earlier, and a page edited since.
  std::string manifest = read_file(dir_ / ".kestan-site").value() + "form/37.html\n";
  for (auto [path, bytes] :
       {std::pair{".kestan-site", manifest}, std::pair{"form/37.html", std::string("old")},
        std::pair{"index.html", std::string("edited")}}) {
    put(dir_ / path, bytes);
  }
  SiteRun again = site(data(), dir_);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(files_under(dir_), first);
}

TEST_F(SiteCommand, LeavesOtherFilesAloneWithForceAndRefusesThemWithout) {
  ASSERT_EQ(site(data(), dir_).status, 0);
  Files site_files = files_under(dir_);
  fs::create_directories(dir_ / "notes");
  put(dir_ / "notes" / "todo.txt", "mine");
  Files before = files_under(dir_);

  SiteRun refused = site(data(), dir_);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            refusal(dir_.string() +
                    " holds files that kestan site did not write (notes/todo.txt); give --force "
                    "to write the site beside them"));
  EXPECT_EQ(files_under(dir_), before);

  SiteRun forced = site(data(), dir_, true);
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(files_under(dir_), with(site_files, {{"notes/todo.txt", "mine"}}));
}

TEST_F(SiteCommand, NeverReplacesAFileItDidNotWriteEvenWithForce) {
  fs::create_directories(dir_);
  put(dir_ / "index.html", "my page");
  SiteRun forced = site(data(), dir_, true);
  EXPECT_EQ(forced.status, 1);
  EXPECT_EQ(forced.err,
            "kestan: error: " + (dir_ / "index.html").string() +
                " was not written by kestan site; move it away to write the site here\n");
  EXPECT_EQ(files_under(dir_), (Files{{"index.html", "my page"}}));
}

// A run that fails halfway leaves every file it wrote listed, so that the
// next run takes the folder as the site's own.
TEST_F(SiteCommand, ARunThatStopsHalfwayLeavesItsFilesListed) {
  fs::create_directories(dir_ / "open.html");
  put(dir_ / ".kestan-site", "open.html\n");
  SiteRun failed = site(data(), dir_);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "kestan: error: cannot write " + (dir_ / "open.html").string() + "\n");
  EXPECT_TRUE(fs::exists(dir_ / "index.html"));
  fs::remove(dir_ / "open.html");
  SiteRun again = site(data(), dir_);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(fs::is_regular_file(dir_ / "open.html"));
}

// A link where the form pages go would lead the pages out of the site.
TEST_F(SiteCommand, WritesNothingThroughALinkInTheSiteFolder) {
  TempFolder elsewhere;
  fs::create_directories(dir_);
  fs::create_directory_symlink(elsewhere.path(), dir_ / "form");
  SiteRun forced = site(data(), dir_, true);
  EXPECT_EQ(forced.status, 1);
  EXPECT_EQ(forced.err, "kestan: error: " + (dir_ / "form").string() +
                            " is not a folder; move it away to write the site here\n");
  EXPECT_EQ(files_under(elsewhere.path()), Files{});
  EXPECT_FALSE(fs::exists(dir_ / "index.html"));
}

TEST_F(SiteCommand, RefusesTheDataFolderAndADataFolderWithoutTables) {
  Files data_before = files_under(data());
  SiteRun into_data = site(data(), data(), true);
  EXPECT_EQ(into_data.status, 2);
  EXPECT_EQ(into_data.err,
            refusal(data().string() + " is the data folder; the site needs a folder of its own"));
  EXPECT_EQ(files_under(data()), data_before);

  TempFolder empty;
  SiteRun no_tables = site(empty.path(), dir_);
  EXPECT_EQ(no_tables.status, 1);
  EXPECT_NE(no_tables.err.find("book1"), std::string::npos) << no_tables.err;
  EXPECT_FALSE(fs::exists(dir_));
}

// A pair that its stamp does not confirm, or one cut short, makes no site.
TEST_F(SiteCommand, RefusesAPairThatIsNotTabfillsOrNotWhole) {
  const Files whole = files_under(data());
  Files unstamped = whole;
  unstamped.erase(".book1-book2.sum");
  const std::string book1 = whole.at("book1");
  struct Case {
    Files files;
    std::string err;
  };
  const Case cases[] = {
      {with(whole, {{"book2", ""}}),
       "kestan: error: book1 and book2 are not the pair that tabfill wrote last (book2 "
       "differs); run tabfill to rebuild them\n"},
      {with(unstamped, {{"book1", book1.substr(0, book1.size() / 2)}}),
       "kestan: error: book1 is not a table file: it ends before its " +
           std::to_string(count_forms(book1).last + 1) + " rows are complete.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    TempFolder folder;
    folder.write(c.files);
    SiteRun run = site(folder.path(), dir_);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fs::exists(dir_));
  }
}

// Another run holds the site's folder: this one says that it waits, and
// writes once the folder is free.
TEST_F(SiteCommand, ASecondRunAtOnceWaitsForTheFirst) {
  ASSERT_EQ(site(data(), dir_).status, 0);
  Files first = files_under(dir_);
  // The lock is held by a process of its own: a lock of this one would be
  // shared with the forked run below and never let go.
  ChildRun holder([&](std::ostream& out) {
    FolderLock held = FolderLock::take(dir_, FolderLock::Mode::exclusive);
    out << "held\n" << std::flush;
    char go;
    return read(0, &go, 1) == 1 ? 0 : 1;
  });
  ASSERT_TRUE(holder.wait_for("held\n"));
  ChildRun child([&](std::ostream& out) {
    std::ostringstream answer;
    return run_kestan_command({"site", dir_.string()}, answer, out, data());
  });
  ASSERT_TRUE(child.wait_for("kestan: note: another run is writing the site in " + dir_.string() +
                             "; waiting for it to finish\n"));
  holder.send("x");
  EXPECT_EQ(holder.wait().status, 0);
  ChildRun::End end = child.wait();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(files_under(dir_), first);
}

// Two runs started together, again and again, on a folder that does not
// exist yet: every run writes the whole site.
TEST_F(SiteCommand, TwoRunsAtOnceBothWriteTheSite) {
  ASSERT_EQ(site(data(), dir_).status, 0);
  Files whole = files_under(dir_);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(dir_);
    auto run = [&](std::ostream& out) {
      std::ostringstream answer;
      int status = run_kestan_command({"site", dir_.string()}, answer, out, data());
      return status;
    };
    ChildRun first(run), second(run);
    ChildRun::End first_end = first.wait(), second_end = second.wait();
    EXPECT_EQ(first_end.status, 0) << first_end.output;
    EXPECT_EQ(second_end.status, 0) << second_end.output;
    EXPECT_EQ(files_under(dir_), whole);
  }
}

}  // namespace
