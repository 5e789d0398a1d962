/*
 * Creates the entry with one call per kind; a failed mkfifo is a fatal test failure but returns
 * from this function only.
 */
#include "common/testing/not_regular.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

void make_not_regular(const std::filesystem::path& path, NotRegular kind) {
  switch (kind) {
    case NotRegular::folder:
      std::filesystem::create_directory(path);
      return;
    case NotRegular::fifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
      return;
    case NotRegular::device:
      std::filesystem::create_symlink("/dev/zero", path);
      return;
  }
}
