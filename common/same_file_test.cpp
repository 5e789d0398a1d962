/*
 * Checks same_file on real files, links and absent names in a temporary folder.
 */
#include "common/same_file.h"

#include <gtest/gtest.h>

#include "common/testing/transcript.h"

namespace {

TEST(SameFile, ComparesFilesNotNames) {
  TempFolder folder;
  const std::filesystem::path& f = folder.path();
  folder.write("book1", "1");
  // The same content as book1, so comparing contents would fail the book1 and book2 case.
  folder.write("book2", "1");
  std::filesystem::create_directory(f / "sub");
  std::filesystem::create_hard_link(f / "book1", f / "hard");
  std::filesystem::create_symlink(f / "book1", f / "soft");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // In the last case nodir is absent, so exists fails and the resolved paths decide, with
  // "nodir/.." dropped by name.
  const Case cases[] = {
      {"book1", "book1", true},        {"book1", "./book1", true},
      {"book1", "sub/../book1", true}, {"book1", "hard", true},
      {"book1", "soft", true},         {"book1", "book2", false},
      {"book1", "out.tex", false},     {"nosuch", "./nosuch", true},
      {"nosuch", "other", false},      {"book1", "nodir/../book1", true},
  };
  for (const Case& c : cases) EXPECT_EQ(same_file(f / c.a, f / c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
