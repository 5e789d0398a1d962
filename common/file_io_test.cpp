#include "common/file_io.h"

#include <gtest/gtest.h>

#include "common/testing/transcript.h"

namespace {

bool write_and_commit(PendingFile& file, std::string_view text) {
  return file.write(text) && file.finish() && file.commit();
}

// Two runs writing one file never share its temporary file: the second is
// refused while the first writes, and starts afresh once it is done.
TEST(PendingFile, OneWriterAtATime) {
  TempFolder folder;
  folder.write("out", "old");
  PendingFile first(folder.path(), "out");
  PendingFile second(folder.path(), "out");
  ASSERT_TRUE(first.open());
  EXPECT_FALSE(second.open());
  EXPECT_TRUE(write_and_commit(first, "first"));
  ASSERT_TRUE(second.open());
  EXPECT_EQ(folder.files(), (Files{{"out", "first"}, {".out.new", ""}}));
  EXPECT_TRUE(write_and_commit(second, "second"));
  EXPECT_EQ(folder.files(), (Files{{"out", "second"}}));
}

// What a run that was cut off left under the temporary name is taken over,
// emptied first; what is not committed goes.
TEST(PendingFile, TakesOverALeftTemporaryFile) {
  TempFolder folder;
  folder.write(".out.new", "the start of an earlier run's text");
  {
    PendingFile file(folder.path(), "out");
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(write_and_commit(file, "new"));
  }
  EXPECT_EQ(folder.files(), (Files{{"out", "new"}}));
  {
    PendingFile file(folder.path(), "out");
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.write("not kept"));
  }
  EXPECT_EQ(folder.files(), (Files{{"out", "new"}}));
}

}  // namespace
