/*
 * Compares the full set of folder states from crash_states() with the expected one, for short runs
 * of operations on a folder with one durable file. Each expected set also holds the states of the
 * shorter runs, since the power may fail after any operation.
 */
#include "common/testing/crash_states.h"

#include <gtest/gtest.h>

namespace {

using Kind = FileOperation::Kind;

TEST(CrashStates, UnsyncedOperationsMayEachBeLostOrKept) {
  struct Case {
    const char* what;
    std::vector<FileOperation> done;
    std::set<Files> states;
  };
  const Files before = {{"a", "old"}};
  // Syncing t in the second case removes no state: a stop just before the sync still leaves t
  // absent or with 0, 2 or 4 of its 4 bytes.
  const std::vector<Case> cases = {
      {"a file made and written: absent, or its data dropped, cut or whole",
       {{Kind::create, "t"}, {Kind::write, "t", "", "abcd"}},
       {before,
        {{"a", "old"}, {"t", ""}},
        {{"a", "old"}, {"t", "ab"}},
        {{"a", "old"}, {"t", "abcd"}}}},
      {"its data synced: absent or whole",
       {{Kind::create, "t"}, {Kind::write, "t", "", "abcd"}, {Kind::sync_file, "t"}},
       {before,
        {{"a", "old"}, {"t", ""}},
        {{"a", "old"}, {"t", "ab"}},
        {{"a", "old"}, {"t", "abcd"}}}},
      {"then the folder: the rename lost, done, or both names left",
       {{Kind::create, "t"},
        {Kind::write, "t", "", "abcd"},
        {Kind::sync_file, "t"},
        {Kind::sync_folder, ""},
        {Kind::rename, "t", "a"}},
       {before,
        {{"a", "old"}, {"t", ""}},
        {{"a", "old"}, {"t", "ab"}},
        {{"a", "old"}, {"t", "abcd"}},
        {{"a", "abcd"}},
        {{"a", "abcd"}, {"t", "abcd"}}}},
      {"a removal lost or done", {{Kind::remove, "a"}}, {before, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(crash_states(before, c.done), c.states);
  }
}

}  // namespace
