/*
 * Checks that a written manifest reads back unchanged and that lines other than plain relative
 * paths are dropped.
 */
#include "site/site_manifest.h"

#include <gtest/gtest.h>

namespace {

TEST(SiteManifest, ReadsBackWhatItWrites) {
  std::vector<std::string> files{"data.js", "form/0.html", "index.html"};
  EXPECT_EQ(parse_manifest(manifest_text(files)), files);
}

TEST(SiteManifest, PassesOverEveryLineThatCouldLeadOutOfTheFolder) {
  // CRLF, LF and a last line without a line end are mixed to test how lines are cut.
  std::string text =
      "# a comment\r\n"
      "index.html\r\n"
      "\n"
      "/etc/passwd\n"
      "../outside.html\n"
      "form/../../up.html\n"
      "form//0.html\n"
      "./index.html\n"
      "form\\1.html\n"
      ".kestan-site\n"
      "form/1.html";
  EXPECT_EQ(parse_manifest(text), (std::vector<std::string>{"index.html", "form/1.html"}));
}

}  // namespace
