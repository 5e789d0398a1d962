// How a reader finishes, undoes or refuses what a replacement left, file by
// file: what the record promises against what the folder holds.

#include "common/pair/pair_replacement.h"

#include <gtest/gtest.h>

#include "common/pair/pair_stamp.h"
#include "common/testing/transcript.h"

using namespace std::string_literals;

namespace {

// Old and new text of each book have the same length, so the case below that puts the new book2
// beside the old pair's stamp can be refused only on its checksum.
const std::string kOld1 = book1_text({"140", "111", "131"});
const std::string kOld2 = book2_text({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}});
const std::string kNew1 = book1_text({"160", "111", "151"});
const std::string kNew2 = book2_text({{0, 1, 0}, {0, 0, 0}, {0, 0, 0}});

// The folder a replacement of the old pair by the new leaves when it is cut
// after `step`, less the files `lost`.
Files cut_after(ReplacementStep step, const std::vector<std::string>& lost) {
  TempFolder folder;
  replace_pair(folder.path(), kOld1, kOld2);
  ReplacementOptions options;
  // True at this one step only, so the second replacement ends there and its leftovers stay in the
  // folder.
  options.stop_after = [step](ReplacementStep reached) { return reached == step; };
  replace_pair(folder.path(), kNew1, kNew2, options);
  Files files = folder.files();
  // erase gives 0 for a file the cut did not leave, so a misspelt name fails here instead of
  // quietly testing another state.
  for (const std::string& name : lost) EXPECT_EQ(files.erase(name), 1u) << name;
  return files;
}

TEST(PairReplacement, ReadersFinishKeepOrRefuseWhatACutLeft) {
  struct Case {
    const char* what;
    Files state;
    PairAccess::Status status;
    std::string file;
    Files left;
  };
  const Files old_pair = table_pair(kOld1, kOld2);
  const Files new_pair = table_pair(kNew1, kNew2);
  // book1 is new by now and book2 still old; with .book2.new gone, neither pair can be completed.
  // The same files are also the expected end, since a refusing reader must change nothing.
  const Files mixed = cut_after(ReplacementStep::first_renamed, {".book2.new"});
  // The earlier format: two renames, no sums, and no stamp beside the pair.
  const Files earlier_pair = {{"book1", kOld1}, {"book2", kOld2}};
  // The s suffix keeps the NULs between the names; a plain literal would be cut at the first one,
  // after .book1.new.
  const std::string earlier_record =
      std::string("book1 and book2 replacement\n") + ".book1.new\0book1\0.book2.new\0book2\0end\n"s;
  // In the earlier-format case .book1.new is absent and so taken as renamed: book1 stays old,
  // book2 becomes new, and with no stamp to contradict them they are readable.
  const Case cases[] = {
      {"every temporary file there: renamed", cut_after(ReplacementStep::record_synced, {}),
       PairAccess::Status::readable, "", new_pair},
      {"book1 renamed, the others there: finished", cut_after(ReplacementStep::first_renamed, {}),
       PairAccess::Status::readable, "", new_pair},
      {"a temporary file lost before any rename: the old pair kept",
       cut_after(ReplacementStep::record_synced, {".book1.new"}), PairAccess::Status::readable, "",
       old_pair},
      {"book2's new text lost after book1 was renamed: refused, left for tabfill", mixed,
       PairAccess::Status::mixed, "book2", mixed},
      {"a record of the earlier format: what is there is renamed",
       with(earlier_pair, {{".book2.new", kNew2}, {kCommitRecord, earlier_record}}),
       PairAccess::Status::readable, "", with(earlier_pair, {{"book2", kNew2}})},
      {"no leftovers, book2 of another pair: refused", with(old_pair, {{"book2", kNew2}}),
       PairAccess::Status::mixed, "book2", with(old_pair, {{"book2", kNew2}})},
      {"no leftovers, a stamp that makes no sense: refused", with(old_pair, {{kPairStamp, "x\n"}}),
       PairAccess::Status::mixed, "book1", with(old_pair, {{kPairStamp, "x\n"}})},
      {"no stamp: read as it is", with(earlier_pair, {{"book2", kNew2}}),
       PairAccess::Status::readable, "", with(earlier_pair, {{"book2", kNew2}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.write(c.state);
    PairAccess access = lock_pair_for_reading(folder.path());
    EXPECT_EQ(access.status, c.status);
    EXPECT_EQ(access.file, c.file);
    access.lock.release();
    // Whole folders are compared, so a record or temporary file left behind fails too.
    EXPECT_EQ(folder.files(), c.left);
  }
}

// tabfill rebuilds a pair that readers refuse.
TEST(PairReplacement, AWriterReplacesAPairThatMustBeRebuilt) {
  TempFolder folder;
  folder.write(cut_after(ReplacementStep::first_renamed, {".book2.new"}));
  // The record here cannot be finished, yet it must not block the writer that repairs the pair.
  EXPECT_EQ(replace_pair(folder.path(), kOld1, kOld2).status, ReplacementOutcome::Status::replaced);
  EXPECT_EQ(folder.files(), table_pair(kOld1, kOld2));
}

}  // namespace
