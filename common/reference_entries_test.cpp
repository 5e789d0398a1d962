#include "common/reference_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
  int line, row, col;
  char code;
  std::string rest;
  std::vector<std::string> continuations;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> seen(std::string_view text) {
  std::vector<Seen> out;
  for (const ReferenceEntry& e : reference_entries(text)) {
    out.push_back({e.line_number, e.row, e.col, e.code, std::string(e.rest),
                   std::vector<std::string>(e.continuations.begin(), e.continuations.end())});
  }
  return out;
}

TEST(ReferenceEntries, EntryLinesWithTheirLinesAndReferences) {
  std::string text =
      "\\input macros\r\n"
      "  \\+12&45&37&\\ref{a}\\cr\r\n"
      "\\+&continued\r\n"
      "  \\+& and again\r\n"
      "\t\\+3&4&1&tab\r\n"          // a tab before \+: not an entry line
      "\\+&5&6&1 not an entry\r\n"  // \+& is a continuation, not an entry
      "\\+7&8& no code\n"
      "\\+1234567890&2&3&x\n"
      "\\+2 8 5";  // the last line without a line end
  std::vector<Seen> expected = {
      {2, 12, 45, '3', "7&\\ref{a}\\cr", {"\\+&continued", "  \\+& and again"}},
      {8, -1, 2, '3', "&x", {}},
      {9, 2, 8, '5', "", {}},
  };
  EXPECT_EQ(seen(text), expected);
}

TEST(ReferenceEntries, LongLinesAreReadInPiecesOfNinetyNine) {
  // The code of the first entry stands beyond the first piece, so tabfill
  // reads no code there; the second piece starts with blanks and "\+": an
  // entry of its own, on the same editor line.
  std::string first = "\\+4&5&" + std::string(93, 'x');
  std::string second = "  \\+6&7&1&" + std::string(10, 'y');
  std::string text = "%\n" + first + second + "3\n";
  std::vector<Seen> expected = {{2, 6, 7, '1', "&" + std::string(10, 'y') + "3", {}}};
  EXPECT_EQ(seen(text), expected);

  std::vector<int> offsets;
  for_each_reference_piece(text, [&](const ReferencePiece& piece) {
    if (piece.line_number == 2) offsets.push_back(static_cast<int>(piece.offset));
  });
  EXPECT_EQ(offsets, (std::vector<int>{0, 99}));
}

}  // namespace
