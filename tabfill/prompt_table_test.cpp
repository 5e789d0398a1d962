// tabfill's one prompt, "Do you want to continue? (y/n)", met first and met
// again after an attempt that failed, given each kind of answer: the end of
// the input, a word, a lone "-", a number of 30 digits, an empty line with a
// CR LF line end, and "y" with a CR LF line end. Every case shows its whole
// screen, leaves its files as shown, ends with status 1, and makes no more
// than a read or two after its input has ended.

#include <gtest/gtest.h>

#include <string>

#include "tabfill/tabfill.h"
#include "common/testing/watched_input.h"

namespace {

const std::string kOpening =
    "\n"
    "This program creates the data files book1 and book2 which\n"
    "are used by other programs in the Kestan project.  The file\n"
    "rfb1.tex must be present and if the files book1 and book2\n"
    "are present they will be overwritten.\n";
const std::string kPrompt = "\n\nDo you want to continue? (y/n)\n";
const std::string kCantOpen = "\nCan't open rfb1.tex\n";

// One referenced implication among four forms: nothing is derived.
const Files kReference = {{"rfb1.tex", "\\+2 3 1\\cr\r\n"}};
const std::string kRun =
    "\nThe largest form number in rfb1.tex is 3\n"
    "\nCalculating book1 and book2\nThis will take a while\n"
    "\nCaluclation complete - now writing to book1 and book2\n"
    "\nDone\n";
const Files kWritten = table_pair(
    "   1   0   0   0  -1\r\n   1   1   1   1  -1\r\n   1   0   1   1  -1\r\n   1   0   0   1  "
    "-1\r\n",
    "   0   0   0   0  -1\r\n   0   0   0   0  -1\r\n   0   0   0   0  -1\r\n   0   0   0   0  "
    "-1\r\n");

struct Case {
  const char* what;
  Files fixtures;
  std::string input;
  std::string screen;
  Files written;  // files added or replaced
};

int tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  return run_tabfill(in, screen, folder);
}

TEST(TabfillPromptTable, EveryAnswerAtEveryPrompt) {
  const std::string digits30 = "123456789012345678901234567890";
  const std::string first = kOpening + kPrompt;
  // The second showing of the prompt follows an attempt without rfb1.tex.
  const std::string again = kOpening + kPrompt + kCantOpen + kPrompt;
  const Case cases[] = {
      {"first: end of input", kReference, "", first, {}},
      {"first: a word", kReference, "abc\n", first, {}},
      {"first: a lone -", kReference, "-\n", first, {}},
      {"first: 30 digits", kReference, digits30 + "\n", first, {}},
      {"first: CR LF", kReference, "\r\n", first, {}},
      {"first: y with CR LF", kReference, "y\r\n", first + kRun, kWritten},
      {"again: end of input", {}, "y\n", again, {}},
      {"again: a word", {}, "y\nabc\n", again, {}},
      {"again: a lone -", {}, "y\n-\n", again, {}},
      {"again: 30 digits", {}, "y\n" + digits30 + "\n", again, {}},
      {"again: CR LF", {}, "y\n\r\n", again, {}},
      {"again: y with CR LF", {}, "y\ny\r\n", again + kCantOpen + kPrompt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedRun watched = run_watched(tabfill, c.input, c.fixtures);
    EXPECT_EQ(watched.run.screen, c.screen);
    EXPECT_EQ(watched.run.files, with(c.fixtures, c.written));
    EXPECT_EQ(watched.run.status, 1);
    EXPECT_LE(watched.reads_past_end, kMostReadsPastEnd);
  }
}

}  // namespace
