/*
 * Checks the TeX conversions on small inputs, then builds a whole site from a sample database to
 * see that formulas and KaTeX's files reach the pages. The last test makes the site twice, first
 * without KaTeX and then, where it is installed, with it.
 */
#include "site/site_tex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/transcript.h"
#include "kestan/testing/command_fixture.h"
#include "site/site.h"

namespace {

TEST(SiteTex, TextAsReadAndFormulasForKatex) {
  struct Case {
    std::string tex;
    std::string html;
  };
  // The cases cover an escaped dollar, a comment that holds a formula, an unclosed formula, two
  // formulas that touch, and markup that must be escaped.
  for (const Case& c : std::vector<Case>{
           {"Every family $X$ of {\\it nonempty} sets.",
            "Every family <span class=\"math\">X</span> of nonempty sets."},
           {"$$\\sum_{i<n} a_i$$ and K\\H{o}nig's",
            "<span class=\"math display\">\\sum_{i&lt;n} a_i</span> and Ko\u030Bnig&#39;s"},
           {"costs \\$5 and $x$% a comment $y$\nnext",
            "costs $5 and <span class=\"math\">x</span>next"},
           {"an unclosed $x < y", "an unclosed $x &lt; y"},
           {"$a$$b$", "<span class=\"math\">a</span><span class=\"math\">b</span>"},
           {"<script>", "&lt;script&gt;"},
           {"", ""},
       }) {
    EXPECT_EQ(tex_html(c.tex), c.html) << c.tex;
  }
  EXPECT_EQ(math_html("Y38_{long}"), "<span class=\"math\">Y38_{long}</span>");
}

TEST(SiteTex, MacrosOfThePreamble) {
  // Two macros come through. "\open" is left out because its body does not close on its line, "\2"
  // because its name has no letters, "\parindent" because it is no "\def", and "\late" because it
  // follows the first "\form{".
  EXPECT_EQ(preamble_macros("% about\r\n\\def\\restriction{\\mathbin{|}}\r\n"
                            "\\def\\pair#1#2{(#1,#2)} % a pair\n"
                            "\\def\\open#1{\n\\def\\2{x}\n\\parindent=0pt\n"
                            "\\form{0}{}\n\\def\\late{no}\n"),
            (std::vector<std::pair<std::string, std::string>>{{"\\restriction", "\\mathbin{|}"},
                                                              {"\\pair", "(#1,#2)"}}));
}

TEST(SiteTex, ReferenceFileNamesAreSafeAndDistinct) {
  // Only the part before the hash is compared. In the next key the backslash and the quote
  // together give one "-", as do the comma and the blank.
  EXPECT_EQ(reference_file_name("Abel 1958").substr(0, 10), "abel-1958-");
  EXPECT_EQ(reference_file_name("K\\\"onig, D./Lee 1936").substr(0, 18), "k-onig-d-lee-1936-");
  std::set<std::string> names;
  // The first two keys fold to the same text, and "../..", the empty key and "/" all fall back to
  // "ref", so only the hash keeps their names apart.
  for (const std::string& key : std::vector<std::string>{"Abel 1958", "abel 1958", "../..", "", "/",
                                                         std::string(500, 'x')}) {
    std::string name = reference_file_name(key);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);
    // At most 40 characters, a "-" and 8 hex digits make 49; the key of 500 letters reaches that
    // length.
    EXPECT_LE(name.size(), 49u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 6u);
}

// The site carries KaTeX's files when they are installed; without them the
// pages show the formulas as TeX and name no KaTeX file.
TEST(SiteTex, KatexIsCopiedWhereItIsInstalled) {
  TempFolder data;
  for (const auto& [name, bytes] : sample_database()) data.write(name, bytes);
  std::ostringstream err;
  CodeTable table1 = load_database(data.path(), err).value().table1;
  auto page = [](const std::vector<SiteFile>& files, const std::string& path) {
    // A path that is not among the files gives an empty string, and a search for absent text would
    // pass on it.
    std::string bytes;
    for (const SiteFile& file : files) {
      if (file.path == path) file.append(bytes);
    }
    return bytes;
  };
  auto has_file = [](const std::vector<SiteFile>& files, const std::string& path) {
    return std::any_of(files.begin(), files.end(),
                       [&](const SiteFile& file) { return file.path == path; });
  };
  const std::string formula = "<span class=\"math\">X</span>";
  // This folder does not exist, which stands for a machine without KaTeX.
  SiteSource without = site_source(data.path(), table1, nullptr, data.path() / "no-katex");
  std::vector<SiteFile> plain = site_files(without);
  EXPECT_FALSE(has_file(plain, "katex/katex.min.js"));
  EXPECT_EQ(page(plain, "form/1.html").find("katex"), std::string::npos);
  // Finding the formula also shows that the page was made, so the search for "katex" above did not
  // pass on an empty string.
  EXPECT_NE(page(plain, "form/1.html").find(formula), std::string::npos);
  // The checks above need no KaTeX and have run by now; only the rest is skipped.
  if (katex_files(kKatexFolder).empty()) GTEST_SKIP() << "KaTeX is not installed";
  SiteSource with = site_source(data.path(), table1, nullptr);
  std::vector<SiteFile> files = site_files(with);
  EXPECT_TRUE(has_file(files, "katex/katex.min.js"));
  EXPECT_TRUE(has_file(files, "katex/fonts/KaTeX_Main-Regular.woff2"));
  EXPECT_NE(page(files, "katex/katex.min.css").find("KaTeX_Main"), std::string::npos);
  std::string form = page(files, "form/1.html");
  EXPECT_NE(form.find("<link rel=\"stylesheet\" href=\"../katex/katex.min.css\">"),
            std::string::npos);
  EXPECT_NE(form.find("<script src=\"../katex/katex.min.js\"></script>"), std::string::npos);
  EXPECT_NE(form.find(formula), std::string::npos);
}

}  // namespace
