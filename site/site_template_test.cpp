/*
 * Checks the built-in templates against the template folder of the source tree, and the filling of
 * keys with its two ways to fail.
 */
#include "site/site_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/file_io.h"

namespace {

TEST(SiteTemplate, HoldsEveryFileOfTheTemplateFolderByteForByte) {
  std::filesystem::path folder = std::filesystem::path(KESTAN_SOURCE_DIR) / "site" / "templates";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    names.push_back(name);
    EXPECT_EQ(site_template(name), read_file(entry.path()).value()) << name;
  }
  std::vector<std::string> built;
  for (const SiteTemplateFile& file : site_template_files()) built.emplace_back(file.name);
  std::sort(names.begin(), names.end());
  // Only the folder's names are sorted, as a directory is read in no set order, so the built-in
  // list must itself be in name order.
  EXPECT_EQ(built, names);
  EXPECT_THROW(site_template("missing.html"), std::out_of_range);
}

TEST(SiteTemplate, FillsEachKeyOnceAndRefusesHoles) {
  // The value of "name" is itself "{{root}}" and must come out as it stands, both times.
  EXPECT_EQ(fill_template("<a href=\"{{root}}x\">{{name}}</a>{{name}}",
                          {{"root", "../"}, {"name", "{{root}}"}}),
            "<a href=\"../x\">{{root}}</a>{{root}}");
  EXPECT_EQ(fill_template("no keys { } }}", {}), "no keys { } }}");
  EXPECT_THROW(fill_template("{{missing}}", {{"other", ""}}), std::out_of_range);
  EXPECT_THROW(fill_template("open {{key", {{"key", ""}}), std::out_of_range);
}

}  // namespace
