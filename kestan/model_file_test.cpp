/*
 * Runs the model file reader on small TeX texts and compares the entries it delivers with the
 * expected ones. read_models writes the files to a temporary folder, opens a reader on it and lets
 * all_entries turn each ModelEntry into a comparable Entry. The table in cases() goes through the
 * line markers and word rules one text at a time, while separate tests cover the list limit, the
 * choice of file, rewinding and the highest form number.
 */
#include "kestan/model_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/transcript.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

// ModelEntry defines neither comparison nor output; this copy of its three fields has both, so
// that EXPECT_EQ can compare whole lists of entries and print them readably.
struct Entry {
  std::string name;
  std::vector<int16_t> true_forms;
  std::vector<int16_t> false_forms;

  // The lists compare element by element, so a form out of order or a lost duplicate fails the
  // case.
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  // The quotes make a leading blank of the name visible.
  out << "{\"" << entry.name << "\" true";
  for (int16_t form : entry.true_forms) out << ' ' << form;
  out << " false";
  for (int16_t form : entry.false_forms) out << ' ' << form;
  return out << '}';
}

// The duplicates case sits on this edge: 60 is kept and 61 dropped.
constexpr int kLast = 60;

// Reads on from where the reader stands, so a second call on the same reader needs a rewind first.
// An entry cut off by the end of the file ends the list without being added.
std::vector<Entry> all_entries(ModelFile& models) {
  std::vector<Entry> entries;
  while (std::optional<ModelEntry> entry = models.next_entry()) {
    entries.push_back({entry->name, entry->true_forms, entry->false_forms});
  }
  return entries;
}

std::vector<Entry> read_models(const Files& files, int last = kLast) {
  TempFolder folder;
  for (const auto& [name, bytes] : files) folder.write(name, bytes);
  ModelFile models;
  // ADD_FAILURE records the failure but does not return; the unopened reader then has no lines and
  // the result is empty.
  if (!models.open(folder.path(), last)) ADD_FAILURE() << "no model file opened";
  return all_entries(models);
}

constexpr std::string_view kExample = kModelExample;

// A complete entry that follows each case, so that what a case skipped and
// where the reader went on shows.
constexpr std::string_view kLastEntry =
    "\\bigskip\\noindent\n"
    "$\\Cal Z$\n"
    "$\\Cal Z\\models$ 2 but 3 false.\n";
// The name begins right after $\Cal, so it keeps the blank before Z.
const Entry kZ = {" Z", {2}, {3}};

struct Case {
  const char* what;
  std::string text;
  std::vector<Entry> entries;
};

// The text must end with a line end; otherwise the entry start of the tail is glued to the last
// line and no longer opens an entry.
std::string followed(std::string_view text) { return std::string(text) + std::string(kLastEntry); }

// A word of `count` characters with the value 5: at 24 characters it is still a number, at 25 it
// exceeds kMaxWord and is dropped. `count` must be at least 1, as 0 would wrap round in the
// subtraction.
std::string digits(size_t count) { return std::string(count - 1, '0') + "5"; }

// Numbers count only as whole words. In "$\Cal A\models 3, 4$ and 5 but 6, 7$ 8 false." the words
// begin right after \models; "4$" and "7$" are not all digits, which leaves 3 and 5 true, 6 and 8
// false. Where entry A has no statement of its own, the search runs past the start and name lines
// of B, so B's forms come out under the name A and B yields no entry.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"two entries, a models and an In statement",
       std::string(kExample),
       {{" X7", {12, 40}, {1, 7, 19}}, {" Y2", {}, {3, 25}}}},
      {"leading blank before the entry start",
       followed(" \\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 but 6 false.\n"),
       {kZ}},
      {"characters glued to the entry start",
       followed("\\bigskip\\noindentx\n$\\Cal A$\n$\\Cal A\\models$ 5 but 6 false.\n"
                "\\smallskip\\noindent\t\n$\\Cal B$\n$\\Cal B\\models$ 5 but 6 false.\n"),
       {kZ}},
      {"a blank and the name after the entry start: the name is on a later line",
       followed("\\bigskip\\noindent $\\Cal A$\ntext\n  $\\Cal B$ x\n"
                "$\\Cal B\\models$ 5 but 6 false.\n"),
       {{" B", {5}, {6}}, kZ}},
      {"lines before the name line, and a tab before $\\Cal",
       followed("\\bigskip\\noindent\n\n$x$\n\t$\\Cal A$\n $\\Ca\n $\\Calx y$\n$\\Cal C$\n"
                "$\\Cal\\models$ 5 but 6 false.\n"),
       {{"x y", {5}, {6}}, kZ}},
      {"name line without its closing dollar",
       followed("\\bigskip\\noindent\n$\\Cal long name\n$\\Cal\\models$ 5 but false.\n"),
       {{" long name", {5}, {}}, kZ}},
      {"name cut at 29 characters",
       followed("\\bigskip\\noindent\n$\\Cal 123456789012345678901234567890123$\n"
                "$\\Cal\\models$ 5 but false.\n"),
       {{" 1234567890123456789012345678", {5}, {}}, kZ}},
      {"dollar lines that are no models statement",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\n$\\Ca\n$\\Cal A\\models 5 but 6 false.\n"
                "$\\Cal$ 5 but 6 false.\n$abcd A$ 5 but 6 false.\n$\\Cal A\\model$ 5 but 6 false.\n"
                "$\\Cal A\\models\\alpha$ 5 but 6 false.\n$\\Cal A\\mo$dels 5 but 6 false.\n"
                " $\\Cal A\\models$ 5 but 6 false.\n$\\Cal A \\models$ 7 but 8 false.\n"),
       {{" A", {7}, {8}}, kZ}},
      {"In lines that fail, and one whose third character is not a blank",
       followed("\\bigskip\\noindent\n$\\Cal A$\nIn\nIn $\\Cal\nIn $\\Cal A$ forms 5 are false.\n"
                "In$\\Cal A$, forms 5 are false.\nIn $\\Cal$\nIn $\\Cal A$, for\n"
                " In $\\Cal A$, forms 5 are false.\nin $\\Cal A$, forms 5 are false.\n"
                "In:$\\Cal A$, forms 9 but 10 false.\n"),
       {{" A", {}, {9, 10}}, kZ}},
      {"In statement with nothing between $\\Cal and its dollar",
       followed("\\bigskip\\noindent\n$\\Cal A$\nIn $\\Cal$, form\n 5 false.\n"),
       {{" A", {}, {5}}, kZ}},
      {"numbers inside the mathematics lose the last one",
       followed("\\bigskip\\noindent\n$\\Cal A$\n"
                "$\\Cal A\\models 3, 4$ and 5 but 6, 7$ 8 false.\n"),
       {{" A", {3, 5}, {6, 8}}, kZ}},
      {"numbers after an opening parenthesis and glued to a closing one or a full stop",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ (5, 6) (7 8. but (9,10) 11.\n"
                "false.\n"),
       {{" A", {5, 7}, {9}}, kZ}},
      {"statement over several lines with empty lines and key words in other cases",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$\n\n 5\nBut 6 false. 7\n\nbut\n\n"
                "False. 8\nfalse\nfalse., 9\n10 false.\n"),
       {{" A", {5, 6, 7}, {8}}, kZ}},
      {"but twice, and the rest of the false. line ignored",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 but 6 but 7 false. 8 "
                "\\bigskip\\noindent\n"),
       {{" A", {5}, {6, 7}}, kZ}},
      {"entry without its own statement takes the next one's",
       followed("\\bigskip\\noindent\n$\\Cal A$\ntext\n\\smallskip\\noindent\n$\\Cal B$\n"
                "$\\Cal B\\models$ 5 but 6 false.\n"),
       {{" A", {5}, {6}}, kZ}},
      {"two entries of the same name",
       "\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 but 6 false.\n"
       "\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 7 but 8 false.\n",
       {{" A", {5}, {6}}, {" A", {7}, {8}}}},
      {"duplicates kept, numbers above last dropped, long words never numbers",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 5 60 61 99999999 " +
                digits(25) + " " + digits(24) + " but 0 32768 1 false.\n"),
       {{" A", {5, 5, 60, 5}, {0, 1}}, kZ}},
      {"a tab is no delimiter",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5\t6 7 but 8\t9 10 false.\n"),
       {{" A", {7}, {10}}, kZ}},
      {"a line of more than 98 characters is read whole",
       followed("\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ " + std::string(150, ' ') +
                "5 but 6 false.\n"),
       {{" A", {5}, {6}}, kZ}},
      {"file ending after the entry start", "\\bigskip\\noindent\n", {}},
      {"file ending after the name line", "\\bigskip\\noindent\n$\\Cal A$\n", {}},
      {"file ending before but", "\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 6\n", {}},
      {"file ending before false.",
       "\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 but 6 false",
       {}},
      {"last line without its line end",
       "\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ 5 but 6 false.",
       {{" A", {5}, {6}}}},
      {"empty file", "", {}},
  };
  return all;
}

TEST(ModelFile, ReadsEntriesByTheGrammar) {
  for (const Case& c : cases()) {
    EXPECT_EQ(read_models({{"models.tex", c.text}}), c.entries) << c.what;
    // A CR left on the line would stick to its last word: "false." would not close the statement
    // and an entry start would not be recognised.
    EXPECT_EQ(read_models({{"models.tex", crlf(c.text)}}), c.entries) << c.what << " (CR LF)";
  }
}

// The 120 words run through 0 to 49 twice and then 0 to 19, all below kLast, so only the list
// limit can drop any. Words beyond the hundredth are still read, which is how "but" and "false."
// are found after them.
TEST(ModelFile, TheListsKeepOneHundredForms) {
  std::string many;
  for (int i = 0; i < 120; ++i) many += std::to_string(i % 50) + " ";
  std::vector<int16_t> first100;
  for (int i = 0; i < 100; ++i) first100.push_back(static_cast<int16_t>(i % 50));
  std::string text =
      "\\bigskip\\noindent\n$\\Cal A$\n$\\Cal A\\models$ " + many + "\nbut " + many + " false.\n";
  EXPECT_EQ(read_models({{"models.tex", text}}), (std::vector<Entry>{{" A", first100, first100}}));
}

TEST(ModelFile, OpensModelsTexElseModelsDat) {
  std::string tex = "\\bigskip\\noindent\n$\\Cal T$\n$\\Cal T\\models$ 5 but 6 false.\n";
  std::string dat = "\\bigskip\\noindent\n$\\Cal D$\n$\\Cal D\\models$ 5 but 6 false.\n";
  // With both files present only the entry of models.tex appears; models.dat is not added to it.
  EXPECT_EQ(read_models({{"models.tex", tex}, {"models.dat", dat}}),
            (std::vector<Entry>{{" T", {5}, {6}}}));
  EXPECT_EQ(read_models({{"models.dat", dat}}), (std::vector<Entry>{{" D", {5}, {6}}}));

  TempFolder empty;
  ModelFile models;
  EXPECT_FALSE(models.open(empty.path(), kLast));
}

TEST(ModelFile, RewindReadsFromTheFirstLineAgain) {
  TempFolder folder;
  folder.write("models.tex", kExample);
  ModelFile models;
  ASSERT_TRUE(models.open(folder.path(), kLast));
  ASSERT_TRUE(models.next_entry().has_value());
  // One entry is already taken here, so without the rewind only the second would be left.
  models.rewind();
  EXPECT_EQ(all_entries(models).size(), 2u);
  // This rewind starts at the end of the file, where the stream is in a failed state; it works
  // only because the state is cleared before seeking.
  models.rewind();
  EXPECT_EQ(all_entries(models).size(), 2u);
  models.close();
}

// The limit is inclusive: with 19 as the last form, 19 itself stays while 40 and 25 go.
TEST(ModelFile, FormsAboveLastAreDropped) {
  EXPECT_EQ(read_models({{"models.tex", std::string(kExample)}}, 19),
            (std::vector<Entry>{{" X7", {12}, {1, 7, 19}}, {" Y2", {}, {3}}}));
}

}  // namespace
