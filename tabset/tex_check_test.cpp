// Compiles documents that tabset writes with plain TeX, to show that TeX
// takes them without an error and puts one block on each page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/file_io.h"
#include "common/testing/transcript.h"
#include "tabset/tabset.h"
#include "tabset/testing/sample_tables.h"

namespace {

bool tex_installed() { return std::system("command -v tex >/dev/null 2>&1") == 0; }

void expect_pages(const std::string& name, const std::string& table, int pages) {
  TempFolder folder;
  folder.write(name, table);
  RunResult run = run_in(&run_tabset, name + "\ntable.tex\n5 May 1997\n1\n", folder);
  ASSERT_TRUE(run.files.contains("table.tex")) << run.screen;
  std::string command = "cd '" + folder.path().string() +
                        "' && tex -interaction=batchmode table.tex </dev/null >/dev/null 2>&1";
  int status = std::system(command.c_str());
  std::string log = read_file(folder.path() / "table.log").value_or("<no log>");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("\n!"), std::string::npos) << log;
  // An unclosed group or conditional is no error to TeX, only a remark.
  EXPECT_EQ(log.find("\\end occurred"), std::string::npos) << log;
  std::string written = "Output written on table.dvi (" + std::to_string(pages) + " pages";
  EXPECT_NE(log.find(written), std::string::npos) << log;
}

TEST(TexCheck, SixtyOneFormsMakeSixPages) {
  if (!tex_installed()) GTEST_SKIP() << "plain TeX (the tex command) is not installed";
  expect_pages("book1", sample_book1(60), 6);
}

TEST(TexCheck, AThousandFormsMakeEightHundredFortyPages) {
  if (!tex_installed()) GTEST_SKIP() << "plain TeX (the tex command) is not installed";
  expect_pages("book2", sample_book2(999), 840);
}

}  // namespace
