#include "common/folder_lock.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "common/testing/transcript.h"

namespace {

using Mode = FolderLock::Mode;

// Whether taking `second` waits while `first` is held: the second taker
// runs in a thread and says when it starts to wait; the first lock is let
// go only then, or at once when it never waits.
bool waits(Mode first, Mode second) {
  TempFolder folder;
  FolderLock held = FolderLock::take(folder.path(), first);
  EXPECT_TRUE(held.held());
  std::promise<void> waiting;
  std::future<void> started_waiting = waiting.get_future();
  bool waited = false;
  std::thread taker([&] {
    FolderLock taken = FolderLock::take(folder.path(), second, [&] {
      waited = true;
      waiting.set_value();
    });
    EXPECT_TRUE(taken.held());
    if (!waited) waiting.set_value();
  });
  started_waiting.wait();
  held.release();
  taker.join();
  return waited;
}

TEST(FolderLock, WritersWaitForEveryoneReadersOnlyForWriters) {
  EXPECT_FALSE(waits(Mode::shared, Mode::shared));
  EXPECT_TRUE(waits(Mode::shared, Mode::exclusive));
  EXPECT_TRUE(waits(Mode::exclusive, Mode::shared));
  EXPECT_TRUE(waits(Mode::exclusive, Mode::exclusive));
}

TEST(FolderLock, AFolderThatCannotBeOpenedHoldsNothing) {
  TempFolder folder;
  folder.write("file", "x");
  EXPECT_FALSE(FolderLock::take(folder.path() / "missing", Mode::shared).held());
  EXPECT_FALSE(FolderLock::take(folder.path() / "file", Mode::exclusive).held());
}

}  // namespace
