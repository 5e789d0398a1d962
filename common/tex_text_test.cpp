/*
 * Holds the TeX readers to tables of input and expected output, covering search words, readable
 * text, reference keys and case folding, then to inputs of several megabytes whose groups stay
 * open.
 */
#include "common/tex_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(TexText, WordsLeaveOutControlSequencesAndBraces) {
  struct Case {
    std::string tex;
    Words words;
  };
  // Braces and control sequences vanish without ending a word, while other punctuation ends it:
  // "K\H{o}nig's" gives "konig" and "s".
  for (const Case& c : std::vector<Case>{
           {"well-ordered", {"well", "ordered"}},
           {"{\\it well} ordered.", {"well", "ordered"}},
           {"Well-Ordered", {"well", "ordered"}},
           {"K\\H{o}nig's lemma", {"konig", "s", "lemma"}},
           {"$\\aleph_1$-chains, $2^n$", {"1", "chains", "2", "n"}},
           {"100\\% {\\bf K{\\\"o}nig}", {"100", "konig"}},
           {"Stra\xC3\x9F"
            "e \\\\ \\",
            {"stra\xC3\x9F"
             "e"}},
           {"one % two\nthree 5\\%", {"one", "three", "5"}},
           {"", {}},
       }) {
    EXPECT_EQ(tex_words(c.tex), c.words) << c.tex;
  }
}

TEST(TexText, ReadableText) {
  struct Case {
    std::string tex;
    std::string text;
  };
  // A mark is written after its letter, so "\H{o}" becomes "o" then U+030B. A backslash takes a
  // whole multi-byte character with it, which is why the last case keeps only "ab".
  for (const Case& c : std::vector<Case>{
           {"&\\ref{Fenn 1975}; so forms 11 and 12 are equivalent\\cr",
            "Fenn 1975; so forms 11 and 12 are equivalent"},
           {"\\+&&&and a remark\\cr", "and a remark"},
           {"&\\ref{Corrado and Dunn 1971}, pp. 3--7\\cr", "Corrado and Dunn 1971, pp. 3\u20137"},
           {"K\\H{o}nig, G\\\"odel, \\'{E}tienne, Fran\\c cois, Stra\\ss e",
            "Ko\u030Bnig, Go\u0308del, E\u0301tienne, Franc\u0327ois, Stra\u00DFe"},
           {"{\\sl Topology}---a~test \\& 5\\% {\\bf  bold}", "Topology\u2014a test & 5% bold"},
           {"\\ref{A, B/C {x}} and \\ref{unclosed", "A, B/C x and unclosed"},
           {"ends with \\", "ends with"},
           {"100\\% sure % \\ref{Hidden}\nnext", "100% sure next"},
           {"\\\"", ""},
           {"a\\\xC3\xA9" "b \\\xEF\xBF\xBD\\\\", "ab"},
       }) {
    EXPECT_EQ(readable_tex(c.tex), c.text) << c.tex;
  }
}

TEST(TexText, ReferenceKeys) {
  // Blanks may stand before the brace, but "\references" is a longer control word and gives no
  // key.
  EXPECT_EQ(ref_keys("&\\ref{Abel 1958}, see \\ref {x} and \\ref{A, B/C {x}}\\references{no}"),
            (Words{"Abel 1958", "x", "A, B/C {x}"}));
  EXPECT_EQ(ref_keys("\\ref{open and \\ref"), Words{});
  // The inner group closes first, yet keys come in the order their groups open, so the outer one
  // leads.
  EXPECT_EQ(ref_keys("\\ref{a \\ref{b}} \\ref{c"), (Words{"a \\ref{b}", "b"}));
  EXPECT_EQ(ref_keys("\\ref{a}\\% % \\ref{b}\n\\ref{c}"), (Words{"a", "c"}));
  EXPECT_EQ(folded("Fenn ABC \xC3\x84"), "fenn abc \xC3\x84");
}

// A line of 10 MB of groups that never close, or of accents that never
// find their letter, is read in one pass, without recursion.
TEST(TexText, LongLinesOfUnclosedGroups) {
  std::string refs;
  for (int i = 0; i < 2'000'000; ++i) refs += "\\ref{";
  // The single "}" closes only the innermost group, so one key results from two million open ones.
  EXPECT_EQ(ref_keys(refs + "x}"), Words{"x"});
  EXPECT_EQ(readable_tex(refs), "");
  std::string accents;
  for (int i = 0; i < 3'000'000; ++i) accents += "\\\"{";
  EXPECT_EQ(readable_tex(accents), "");
  std::string marked = "o";
  for (int i = 0; i < 3'000'000; ++i) marked += "\u0308";
  // No brace releases the waiting marks, so the one "o" receives three million of them.
  EXPECT_EQ(readable_tex(accents + "o"), marked);
  EXPECT_EQ(tex_words(accents + "o"), Words{"o"});
}

}  // namespace
