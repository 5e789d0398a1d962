/*
 * Opens real files in a temporary folder and checks the bytes, or the absence of a result, that
 * MappedFile gives.
 */
#include "common/mapped_file.h"

#include <gtest/gtest.h>

#include "common/testing/transcript.h"

namespace {

TEST(MappedFile, GivesTheBytesOfAnyReadableFile) {
  TempFolder folder;
  folder.write("table", "   1  -1\r\n");
  folder.write("empty", "");
  std::filesystem::create_directory(folder.path() / "folder");
  std::optional<MappedFile> table = MappedFile::open(folder.path() / "table");
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->text(), "   1  -1\r\n");
  // The moved-to object must still reach the mapping after the source gave it up.
  MappedFile moved = std::move(*table);
  EXPECT_EQ(moved.text(), "   1  -1\r\n");
  std::optional<MappedFile> empty = MappedFile::open(folder.path() / "empty");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->text(), "");
  EXPECT_FALSE(MappedFile::open(folder.path() / "missing").has_value());
  // A folder can be opened read-only but is not a regular file, so this depends on read_file
  // failing.
  EXPECT_FALSE(MappedFile::open(folder.path() / "folder").has_value());
}

}  // namespace
