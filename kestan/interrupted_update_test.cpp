// tabfill's replacement of book1 and book2 cut at each of its steps (by a
// test seam, by kill -9, by the interrupt signals), and two runs at once:
// the next kestan start sees the old pair or the new one, whole, and leaves
// no temporary file or record behind.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tabfill/tabfill.h"
#include "common/pair/pair_replacement.h"
#include "common/testing/child_run.h"
#include "kestan/commands.h"
#include "kestan/kestan.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

const std::string kNewReference = "\\+3 1 1\n";
const std::string kWaiting =
    "\nAnother program is reading or updating book1 and book2; waiting for it to finish.\n";
const std::string kUnfinished =
    "\nAn interrupted update of book1 and book2 must be finished by tabfill\n"
    "(or by any program of the toolkit started with write permission here).\n";

int tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  return run_tabfill(in, screen, folder);
}

// The earlier pair of three forms beside a reference file of four.
Files earlier_folder() { return with(example_tables(), {{"rfb1.tex", kNewReference}}); }

// What a whole tabfill run makes of that reference file.
Files replaced_folder() {
  return run_program(&tabfill, "y\n", {{"rfb1.tex", kNewReference}}).files;
}

void lay(const TempFolder& folder, const Files& files) {
  for (const auto& [name, bytes] : files) folder.write(name, bytes);
}

// A cut before the record is synced leaves the earlier pair; from then on
// the record promises the new one.
Files expected_after(ReplacementStep step) {
  return step == ReplacementStep::temporaries_synced ? earlier_folder() : replaced_folder();
}

// The next kestan start: it shows what a fresh folder of `expected` shows
// and leaves the folder as exactly that.
void expect_kestan_sees(const TempFolder& folder, const Files& expected) {
  const std::string input = "n\n8\n";
  RunResult start = run_in(&run_kestan, input, folder);
  EXPECT_EQ(start.screen, run_kestan_on(expected, input).screen);
  EXPECT_EQ(start.files, expected);
}

// A tabfill run whose replacement, at `step`, says so and waits for a byte
// on its standard input, so that the parent can act there.
int tabfill_pausing_at(ReplacementStep step, std::ostream& out,
                       const std::filesystem::path& folder) {
  TabfillOptions options;
  options.stop_after = [step, &out](ReplacementStep reached) {
    if (reached != step) return false;
    out << "\n<paused>\n" << std::flush;
    char go;
    return read(0, &go, 1) < 0;
  };
  std::istringstream in("y\n");
  return run_tabfill(in, out, folder, options);
}

// The earlier pair in `folder`, and a tabfill run on it that stops right
// after `step` of its replacement, as if cut off there.
void cut_update_at(const TempFolder& folder, ReplacementStep step) {
  lay(folder, earlier_folder());
  TabfillOptions options;
  options.stop_after = [step](ReplacementStep reached) { return reached == step; };
  std::istringstream in("y\n");
  std::ostringstream screen;
  run_tabfill(in, screen, folder.path(), options);
}

constexpr ReplacementStep kSteps[] = {
    ReplacementStep::temporaries_synced, ReplacementStep::record_synced,
    ReplacementStep::first_renamed,      ReplacementStep::second_renamed,
    ReplacementStep::renames_synced,     ReplacementStep::record_removed,
};

TEST(InterruptedUpdate, ACutAtEveryStepLeavesTheOldPairOrTheNew) {
  for (ReplacementStep step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step));
    TempFolder folder;
    lay(folder, earlier_folder());
    TabfillOptions options;
    options.stop_after = [step](ReplacementStep reached) { return reached == step; };
    RunResult cut = run_in(
        [&options](std::istream& in, std::ostream& screen, const std::filesystem::path& f) {
          return run_tabfill(in, screen, f, options);
        },
        "y\n", folder);
    // Only the last cut comes after the record is gone.
    EXPECT_EQ(cut.files == expected_after(step), step == ReplacementStep::record_removed);
    expect_kestan_sees(folder, expected_after(step));
  }
}

TEST(InterruptedUpdate, AKilledOrInterruptedRunLeavesTheOldPairOrTheNew) {
  struct Case {
    ReplacementStep step;
    int signal;
  };
  std::vector<Case> cases;
  for (ReplacementStep step : kSteps) cases.push_back({step, SIGKILL});
  // Before the record's sync an interrupt removes the temporary files; from
  // it on, the replacement is finished first and the signal then ends it.
  cases.push_back({ReplacementStep::temporaries_synced, SIGINT});
  cases.push_back({ReplacementStep::temporaries_synced, SIGHUP});
  cases.push_back({ReplacementStep::record_synced, SIGTERM});
  cases.push_back({ReplacementStep::second_renamed, SIGINT});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + " " + strsignal(c.signal));
    TempFolder folder;
    lay(folder, earlier_folder());
    ChildRun child(
        [&](std::ostream& out) { return tabfill_pausing_at(c.step, out, folder.path()); });
    ASSERT_TRUE(child.wait_for("<paused>"));
    child.signal(c.signal);
    child.send("g");
    ChildRun::End end = child.wait();
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(end.signal, c.signal);
    if (c.signal != SIGKILL) {
      // An interrupt leaves nothing for the next program to do.
      EXPECT_EQ(folder.files(), expected_after(c.step));
    }
    expect_kestan_sees(folder, expected_after(c.step));
  }
}

// kill -9 at moments nobody chose: a child runs tabfill again and again on
// two reference files by turns; after each kill the next kestan start sees
// one of the two pairs, whole.
TEST(InterruptedUpdate, KillsAtRandomMomentsLeaveAWholePair) {
  std::string references[2];
  Files pairs[2];
  for (int which = 0; which < 2; ++which) {
    for (int form = 2; form < 150 + which; ++form) {
      references[which] += "\\+" + std::to_string(form) + " " + std::to_string(form + 1) + " 1\n";
    }
    pairs[which] = run_program(&tabfill, "y\n", {{"rfb1.tex", references[which]}}).files;
    pairs[which].erase("rfb1.tex");
  }
  TempFolder folder;
  lay(folder, pairs[0]);
  std::mt19937 random(11);
  for (int round = 0; round < 12; ++round) {
    ChildRun child([&](std::ostream&) {
      for (int run = 0;; ++run) {
        folder.write("rfb1.tex", references[run % 2]);
        std::istringstream in("y\n");
        std::ostringstream screen;
        run_tabfill(in, screen, folder.path());
      }
      return 0;
    });
    usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
    child.signal(SIGKILL);
    child.wait();
    RunResult start = run_in(&run_kestan, "n\n8\n", folder);
    Files pair = start.files;
    pair.erase("rfb1.tex");
    EXPECT_TRUE(pair == pairs[0] || pair == pairs[1]) << "round " << round;
  }
}

// A record cut off before its end mark was never synced, so nothing was
// renamed: the temporary files go, with the record, and the old pair stays.
TEST(InterruptedUpdate, ARecordCutOffPromisesNothing) {
  TempFolder folder;
  cut_update_at(folder, ReplacementStep::record_synced);
  std::string record = folder.files().at(kCommitRecord);
  for (size_t cut : {size_t{1}, size_t{5}, record.size() - 1}) {
    SCOPED_TRACE(cut);
    TempFolder again;
    lay(again, with(folder.files(), {{kCommitRecord, record.substr(0, record.size() - cut)}}));
    expect_kestan_sees(again, earlier_folder());
  }
}

// The first run holds the folder while the second has read another
// reference file: the second waits, says so, and its pair is the one left.
TEST(InterruptedUpdate, TwoRunsAtOnceEndInOneWholePair) {
  const std::string second_reference = "\\+2 1 3\n";
  TempFolder folder;
  lay(folder, earlier_folder());
  ChildRun first([&](std::ostream& out) {
    return tabfill_pausing_at(ReplacementStep::temporaries_synced, out, folder.path());
  });
  ASSERT_TRUE(first.wait_for("<paused>"));
  folder.write("rfb1.tex", second_reference);
  ChildRun second([&](std::ostream& out) {
    std::istringstream in("y\n");
    return run_tabfill(in, out, folder.path());
  });
  ASSERT_TRUE(second.wait_for(kWaiting));
  first.send("g");
  ChildRun::End first_end = first.wait();
  ChildRun::End second_end = second.wait();

  RunResult alone = run_program(&tabfill, "y\n", {{"rfb1.tex", second_reference}});
  std::string waited = alone.screen;
  waited.insert(waited.rfind("\nDone\n"), kWaiting);
  EXPECT_EQ(first_end.status, 1);
  EXPECT_TRUE(first_end.output.ends_with("\nDone\n"));
  EXPECT_EQ(second_end.status, 1);
  EXPECT_EQ(second_end.output, waited);
  expect_kestan_sees(folder, alone.files);
}

// kestan's command mode reads the tables too: it finishes the replacement
// first, and answers as on the new pair.
TEST(InterruptedUpdate, TheCommandModeFinishesTheReplacementFirst) {
  TempFolder folder;
  cut_update_at(folder, ReplacementStep::first_renamed);
  std::ostringstream out, err;
  EXPECT_EQ(run_kestan_command({"form", "3"}, out, err, folder.path()), 0);
  TempFolder fresh;
  lay(fresh, replaced_folder());
  std::ostringstream fresh_out, fresh_err;
  run_kestan_command({"form", "3"}, fresh_out, fresh_err, fresh.path());
  EXPECT_EQ(out.str(), fresh_out.str());
  EXPECT_EQ(err.str(), fresh_err.str());
  EXPECT_EQ(folder.files(), replaced_folder());
}

// book1 was renamed and book2's new text is lost: neither pair can be had.
// The command modes refuse with status 1, the menu says so and reads what
// is there, and tabfill goes on and rebuilds the pair.
TEST(InterruptedUpdate, APairThatMustBeRebuiltIsRefusedUntilTabfillRebuildsIt) {
  TempFolder folder;
  cut_update_at(folder, ReplacementStep::first_renamed);
  std::filesystem::remove(folder.path() / ".book2.new");
  const Files cut = folder.files();
  const std::string refusal =
      "book1 and book2 are not the pair that tabfill wrote last (book2 differs); run tabfill to "
      "rebuild them";
  std::ostringstream out, err;
  EXPECT_EQ(run_kestan_command({"form", "3"}, out, err, folder.path()), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "kestan: error: " + refusal + "\n");
  EXPECT_EQ(folder.files(), cut);
  RunResult menu = run_in(&run_kestan, "n\n8\n", folder);
  EXPECT_TRUE(menu.screen.starts_with("\n" + refusal + "\n\n\n")) << menu.screen;
  EXPECT_EQ(menu.files, cut);
  RunResult rebuilt = run_in(&tabfill, "y\n", folder);
  EXPECT_EQ(rebuilt.files, replaced_folder());
  expect_kestan_sees(folder, replaced_folder());
}

// A record that this program may not carry out: kestan says so and ends;
// started with write permission, it finishes the replacement and reads.
TEST(InterruptedUpdate, WithoutWritePermissionKestanLeavesTheRecordForTabfill) {
  TempFolder folder;
  cut_update_at(folder, ReplacementStep::first_renamed);
  Files cut = folder.files();

  chmod(folder.path().c_str(), 0555);
  // As root, as another user; the folder is not theirs to write.
  auto as_reader = [] { return geteuid() != 0 || setuid(65534) == 0; };
  ChildRun reader([&](std::ostream& out) {
    if (!as_reader()) return 99;
    std::istringstream answers("n\n8\n");
    return run_kestan(answers, out, folder.path());
  });
  ChildRun::End end = reader.wait();
  // The command mode says it on one line of its error stream.
  ChildRun command([&](std::ostream& out) {
    if (!as_reader()) return 99;
    std::ostringstream answers;
    return run_kestan_command({"why", "0", "1"}, answers, out, folder.path());
  });
  ChildRun::End command_end = command.wait();
  chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, kUnfinished);
  EXPECT_EQ(command_end.status, 1);
  EXPECT_EQ(command_end.output,
            "kestan: error: An interrupted update of book1 and book2 must be finished by tabfill "
            "(or by any program of the toolkit started with write permission here).\n");
  EXPECT_EQ(folder.files(), cut);
  expect_kestan_sees(folder, replaced_folder());
}

}  // namespace
